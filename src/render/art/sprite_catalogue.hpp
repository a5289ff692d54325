// The catalogue of sprites: for each name its reference size (units of the 1080-wide layout),
// its 9-slice borders, how finely it is worth drawing, and the function that draws it.
#pragma once

#include <string_view>
#include <vector>

#include "render/art/canvas.hpp"
#include "render/art/sprite_atlas.hpp"

namespace render::art {

struct SpriteRecipe {
    std::string_view name;
    float width = 0.0f, height = 0.0f;           // reference units
    float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // left, top, right, bottom, in reference units
    float maxPixelsPerUnit = 2.0f;               // smooth pictures are drawn coarser and scaled up
    void (*draw)(Canvas&) = nullptr;
    SpriteFit fit = SpriteFit::Stretch;
};

const std::vector<SpriteRecipe>& spriteCatalogue();

}  // namespace render::art
