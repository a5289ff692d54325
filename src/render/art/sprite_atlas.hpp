// The sprite atlas: every sprite the scenes name, drawn by our own code into one RGBA texture.
// The renderer draws images as (9-sliced) quads out of it. The layout of every sprite is packed up
// front; the pixels can be drawn all at once (buildSpriteAtlas) or a sprite at a time, as they
// are needed (SpriteAtlasDrawing), so a start need not wait for pictures it does not show yet.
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
#include <memory>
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

// One sprite's texels as drawn: premultiplied RGBA rows from the top, `stride` texels apart.
struct SpritePixels {
    const std::uint8_t* rgba = nullptr;  // the sprite's top left texel, inside its gutter
    int width = 0, height = 0, stride = 0;

    const std::uint8_t* at(int x, int y) const {
        return rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
                       static_cast<std::size_t>(x)) *
                          4;
    }
};

struct SpriteAtlas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, premultiplied alpha, rows from the top
    std::unordered_map<std::string, SpriteRegion> sprites;

    const SpriteRegion* find(std::string_view name) const {
        auto it = sprites.find(std::string(name));
        return it == sprites.end() ? nullptr : &it->second;
    }
    // The texels of `region` (one of this atlas's) in rgba.
    SpritePixels pixelsOf(const SpriteRegion& region) const;
};

// An atlas whose sprites are drawn one at a time: every sprite's place is packed when it is made
// (so every region is known before its pixels are), and a sprite's rows can be drawn a band at a
// time, so a large picture can be spread over several frames. Whatever order the sprites and
// bands are drawn in, the pixels come out the same as buildSpriteAtlas's. A finished sprite's
// texels stay only until the next one is drawn: they go straight to the texture, so no picture of
// the whole atlas is kept (megabytes at a phone's scale). Nothing is allocated after it is made.
class SpriteAtlasDrawing {
public:
    explicit SpriteAtlasDrawing(float pixelScale);

    // The size and regions of every sprite; its rgba stays empty.
    const SpriteAtlas& atlas() const { return atlas_; }
    // By the sprite's id, its place in spriteNames().
    bool drawn(std::size_t id) const { return id < drawn_.size() && drawn_[id] != 0; }
    // Sprite `id`'s region in atlas().sprites, found without building its name.
    const SpriteRegion& region(std::size_t id) const { return *regions_[id]; }
    bool complete() const { return left_ == 0; }
    std::size_t drawnCount() const { return drawn_.size() - left_; }
    // Draws sprite `id` whole now, if it is not yet (the rest of its rows, if it was begun).
    void draw(std::size_t id);
    // Draws up to `rows` rows of the sprite begun, or of the first not yet drawn; the id of a
    // sprite this finished, or -1.
    int drawRows(int rows);

    // Once complete and uploaded, the pixels are in the texture only: the drawing canvas goes;
    // the regions stay.
    void releasePixels();

    // The atlas pixels of sprite `id` with its gutter (what changes when it is drawn).
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Rect rectWithGutter(std::size_t id) const;
    // The texels of the sprite draw() or drawRows() finished last, with its gutter, rows of
    // rectWithGutter(id).width texels; until the next one is finished.
    const std::uint8_t* finishedTexels() const { return texels_.get(); }
    // The same inside the gutter.
    SpritePixels finishedPixels(std::size_t id) const;

private:
    struct Placed {
        int width = 0, height = 0;  // pixels
        int x = 0, y = 0;           // top left in the atlas, inside the gutter
    };
    void begin(std::size_t id);
    void finish();

    SpriteAtlas atlas_;
    std::vector<Placed> placed_;                // by id
    std::vector<const SpriteRegion*> regions_;  // by id, into atlas_.sprites
    std::vector<std::uint8_t> drawn_;           // by id
    std::size_t left_ = 0;                      // sprites not yet drawn
    std::unique_ptr<float[]> canvas_;           // the sprite begun, sized for the largest
    std::unique_ptr<std::uint8_t[]> texels_;    // the one finished last, with its gutter
    int begun_ = -1, rowsDone_ = 0;  // the sprite begun and how many of its rows are drawn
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
