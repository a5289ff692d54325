// The countdown bar's hurry look, on "Timer" beside the countdown bar. Through the last 30 % of a
// turn (the bar's x-scale below 0.3, where the warning sound plays) the bar turns warm and, while
// it still runs down, pulses in brightness twice a second, from orange to a light amber and back:
// and, when the scene names one, wears `hurrySprite` (the art's banded face), so the hurry reads in
// shape as well as in colour. A bar that stops (a cleared round, a wrong tile) keeps its warm
// look and stops pulsing; a refilled bar takes the colour and sprite the scene gave it again.
// It reads the bar's scale after every frame and writes only the bar's look, so the countdown's
// own rules (its timing, the warning, isOver) are untouched.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/math.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class HurryLook : public runtime::Behaviour {
public:
    static constexpr float kHurryBelow = 0.3f;
    // The two ends of the pulse; both stand at 3:1 or more against every level's track
    // (tests/render_art/palette_test.cpp).
    static constexpr runtime::Colour kWarm = runtime::colourFromBytes(0xFF, 0x8A, 0x3D, 0xFF);
    static constexpr runtime::Colour kWarmBright = runtime::colourFromBytes(0xFF, 0xD9, 0x8A, 0xFF);

    runtime::ComponentRef<runtime::Image> bar;
    float pulsesPerSecond = 2.0f;  // at most 3: a pulse, never a flashing
    runtime::Sprite hurrySprite;   // none: the bar keeps its own sprite

    void onCreate() override;
    void onLateFrame() override;

    // The bar's colour `pulses` pulses into the hurry: kWarm at whole numbers, kWarmBright
    // half-way between.
    static runtime::Colour hurryColour(float pulses);
    static void describe(runtime::ClassBuilder<HurryLook>& c);

private:
    runtime::Colour calm_{};
    runtime::Sprite calmSprite_;
    float lastScale_ = 1.0f;
    float hurrySeconds_ = 0.0f;  // of running bar in the hurry
};

}  // namespace game
