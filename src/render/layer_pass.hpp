// Turns a screen layer (render/screen_layer.hpp) into quads: flat rectangles, atlas sprites
// 9-sliced like the UI's, and text through the same distance-field layout.
#pragma once

#include "render/art/font_atlas.hpp"
#include "render/screen_layer.hpp"
#include "render/sprite_lookup.hpp"
#include "render/vertex_batch.hpp"

namespace render {

struct LayerFrame {
    runtime::Vec2 screen{1080.0f, 1920.0f};
    const SpriteLookup* sprites = nullptr;
    const art::FontAtlas* font = nullptr;
    // Where the font sits in the texture drawn from (see TextStyle).
    runtime::Vec2 fontUvScale{1.0f}, fontUvOffset{0.0f};
};

void buildLayerQuads(const ScreenLayer& layer, const LayerFrame& frame, QuadBatch& batch);

}  // namespace render
