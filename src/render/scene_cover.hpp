// The cover a scene change fades through: when a scene loads, its first frames are drawn under a
// full-screen wash of the colour of the level being entered (its sky's top colour; on the menu,
// the selected level's), which then clears. It is only a picture over the scene: the new scene
// runs and takes taps from its first frame, whatever the cover shows. The host session counts
// the seconds since the load; this says how the cover looks at that age and writes it into a
// screen layer the renderer draws over the scene.
#pragma once

#include "render/screen_layer.hpp"
#include "runtime/math.hpp"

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

// Writes the cover into `layer` (one full-screen rectangle; nothing once it has cleared).
void describeCover(const runtime::Runtime& runtime, float secondsSinceLoad,
                   runtime::Vec2 screenSize, ScreenLayer& layer);

}  // namespace render
