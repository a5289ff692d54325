// The sprite atlas: every sprite the scenes name, drawn by our own code into one RGBA texture
// at start. The renderer uploads it once and draws images as (9-sliced) quads out of it.
// Sprites are drawn at `pixelScale` times their reference size, so they stay crisp at any
// pixel ratio; the renderer asks for the scale of the screen it draws on. Each sprite has a
// two-texel gutter copied from its edge, so bilinear sampling at its border stays inside it.
//
// The particle looks' sprites are named "particle_" + look (the renderer's table of looks,
// render/particle_looks.hpp, names each look's sprite); "shadow" is the soft blob under the guide
// and the piece. Light sprites are white (the renderer colours and adds them); confetti is white
// paper to tint; the sparks streak has its bright head at the top (v0), to be turned along its
// flight.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace render::art {

// How a sprite wants to meet a rectangle of another shape. Full-screen pictures are drawn for a
// 1080×1920 portrait screen; on a wider or squatter one, stretching would squash them.
enum class SpriteFit {
    Stretch,  // fill the rectangle (buttons, icons: their rectangles have their shape)
    Cover,    // keep the aspect and fill, cropping what falls outside (the level backgrounds)
    Contain,  // keep the aspect inside the rectangle; fill the rest with the sprite's corner texel,
              // which is uniform all along its edge (the tutorial's cards: clear around them)
    RepeatMiddle,  // a 9-slice whose middle column repeats at its own width instead of stretching
                   // (a patterned face: the hurry's banded bar)
};

struct SpriteRegion {
    // Texture coordinates of the sprite's rectangle in the atlas, from the top left.
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    // Size of the sprite in atlas pixels.
    int width = 0, height = 0;
    // 9-slice borders in atlas pixels (left, top, right, bottom); all zero: stretch the whole.
    float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The border drawn on screen in reference pixels (1080-wide layout) per atlas pixel border.
    float referencePixelsPerAtlasPixel = 1.0f;
    // The size the sprite was drawn for, in reference pixels (its natural aspect).
    float referenceWidth = 0.0f, referenceHeight = 0.0f;
    SpriteFit fit = SpriteFit::Stretch;
};

struct SpriteAtlas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, premultiplied alpha, rows from the top
    std::unordered_map<std::string, SpriteRegion> sprites;

    const SpriteRegion* find(std::string_view name) const {
        auto it = sprites.find(std::string(name));
        return it == sprites.end() ? nullptr : &it->second;
    }
};

// Draws every sprite of the game. `pixelScale` is screen pixels per reference pixel, clamped to
// a sensible range inside.
SpriteAtlas buildSpriteAtlas(float pixelScale);

// The names buildSpriteAtlas draws, in catalogue order: a sprite's id is its place here (the
// renderer hands these to the scene loader, which checks every name and gives it its id).
const std::vector<std::string>& spriteNames();

// The range buildSpriteAtlas clamps `pixelScale` to.
inline constexpr float kMinPixelScale = 0.25f, kMaxPixelScale = 2.0f;

}  // namespace render::art
