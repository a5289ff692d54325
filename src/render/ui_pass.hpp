// The user-interface pass: canvases in layout order (runtime/ui_layout.hpp), each tree depth
// first, as quads: images (9-sliced where the sprite has borders) with their colour and alpha,
// texts, particle effects placed on the screen, and the button states: a held button 4% smaller
// and a shade darker, one that cannot be pressed at 40% opacity, the others with a soft shadow.
// Rotation turns an element and its children about its pivot (9-sliced faces, glyphs and shadows
// alike): each element's quads are laid out upright in its rectangle and then moved, in the same
// batch, so a turn costs no draw call and no allocation.
#pragma once

#include <vector>

#include "render/art/font_atlas.hpp"
#include "render/particle_looks.hpp"
#include "render/sprite_lookup.hpp"
#include "render/vertex_batch.hpp"
#include "runtime/game_object.hpp"
#include "runtime/math.hpp"
#include "runtime/ui_layout.hpp"

namespace runtime {
class Runtime;
}

namespace render {

// A sprite in a screen rectangle, 9-sliced where it has borders.
void drawSprite(const runtime::ScreenRect& rect, const art::SpriteRegion& region, float canvasScale,
                const SpriteLookup& lookup, Premultiplied colour, QuadBatch& batch);

struct UiFrame {
    const runtime::Runtime* runtime = nullptr;
    runtime::Vec2 screen{1080.0f, 1920.0f};
    double time = 0.0;
    const SpriteLookup* sprites = nullptr;
    const art::FontAtlas* font = nullptr;
    runtime::Vec2 fontUvScale{1.0f}, fontUvOffset{0.0f};
    const EffectSprites* effects = nullptr;
};

class UiPass {
public:
    UiPass() { roots_.reserve(16); }
    // Canvases drawn behind the 3D scene (sort order below zero) or in front of it.
    void draw(const UiFrame& frame, bool behindScene, QuadBatch& batch);

private:
    struct Inherited {
        float alpha = 1.0f;
        float shade = 1.0f;
        // Where a point of the element's screen rectangle is drawn: the turns of the element and
        // its ancestors about their pivots, and held buttons shrunk with their children.
        runtime::ScreenMap toScreen;
    };
    void visit(const runtime::GameObject& object, Inherited state, runtime::Vec2 effectCentre,
               const UiFrame& frame, QuadBatch& batch);
    std::vector<const runtime::GameObject*> roots_;
};

}  // namespace render
