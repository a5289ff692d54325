// The cover a scene change fades through: when a scene loads, its first frames are drawn under a
// full-screen wash of the colour of the level being entered (its sky's top colour; on the menu,
// the selected level's), which then clears. It is only a picture over the scene: the new scene
// runs and takes taps from its first frame, whatever the cover shows. The host session counts
// the seconds since the load; this says how the cover looks at that age and writes it into a
// screen layer the renderer draws over the scene.
//
// Also the colours along the picture's top and bottom edges, taken from that backdrop picture's
// texels as the sprites are drawn, so a host can colour what lies around the picture (a page's
// bands under a notch) without reading the picture back from the GPU.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/screen_layer.hpp"
#include "runtime/math.hpp"

namespace render::art {
struct SpriteAtlas;
struct SpritePixels;
}  // namespace render::art

namespace runtime {
class Runtime;
}

namespace render {

// The first frames stay fully covered (the scene's very first picture never flashes through),
// then the cover clears with an ease in and out; gone before 0.3 s.
inline constexpr float kCoverHoldSeconds = 0.035f;
inline constexpr float kCoverClearSeconds = 0.24f;
inline constexpr float kCoverGoneSeconds = kCoverHoldSeconds + kCoverClearSeconds;
static_assert(kCoverGoneSeconds < 0.3f, "a scene change is through its fade within 0.3 s");

// 1 just after a load, 0 from kCoverGoneSeconds on.
float coverAlpha(float secondsSinceLoad);

// The top colour of the sky the scene draws behind everything (its backdrop canvas's level
// picture); a scene without one takes the calm morning's.
runtime::Colour coverColour(const runtime::Runtime& runtime);

// The sprite of the full-screen picture the scene draws behind everything (its backdrop canvas's
// level picture); empty for a scene without one.
std::string_view backdropSprite(const runtime::Runtime& runtime);

// The middle column of every full-screen picture (art::SpriteFit::Cover) of an atlas, kept as
// 0xRRGGBB from top to bottom: a screen of any shape shows the picture cropped to its middle, so
// its top and bottom edges show two of these texels.
class BackdropEdges {
public:
    void take(const art::SpriteAtlas& atlas);
    // The same a sprite at a time for an atlas drawn as it is needed: room for every picture's
    // column first (after which nothing is allocated), then each one's texels once it is drawn.
    void prepare(const art::SpriteAtlas& atlas);
    void add(std::string_view sprite, const art::SpritePixels& pixels);

    struct Edges {
        std::uint32_t top = 0, bottom = 0;
        bool operator==(const Edges&) const = default;
    };
    // The edge colours of `sprite` covering a `screen`-sized picture; false for a sprite not kept.
    bool find(std::string_view sprite, runtime::Vec2 screen, Edges& edges) const;

private:
    struct Column {
        std::vector<std::uint32_t> texels;
        float aspect = 1.0f;  // the picture's width over its height
    };
    std::vector<std::pair<std::string, Column>> columns_;  // a few: a search allocates nothing
};

// Writes the cover into `layer` (one full-screen rectangle; nothing once it has cleared).
void describeCover(const runtime::Runtime& runtime, float secondsSinceLoad,
                   runtime::Vec2 screenSize, ScreenLayer& layer);

}  // namespace render
