/*
 * Keeps the bar's scene colour and sprite at creation, then picks the look anew after every frame
 * from the bar's x-scale.
 */
#include "gameflow/hurry_look.hpp"

#include <cmath>
#include <numbers>

#include "runtime/runtime.hpp"

namespace game {

void HurryLook::onCreate() {
    if (const runtime::Image* image = bar.get()) {
        calm_ = image->colour;
        calmSprite_ = image->sprite;
    }
}

runtime::Colour HurryLook::hurryColour(float pulses) {
    const float bright = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * pulses);
    const auto mix = [bright](float a, float b) { return a + (b - a) * bright; };
    return {mix(kWarm.r, kWarmBright.r), mix(kWarm.g, kWarmBright.g), mix(kWarm.b, kWarmBright.b),
            mix(kWarm.a, kWarmBright.a)};
}

void HurryLook::onLateFrame() {
    runtime::Image* image = bar.get();
    runtime::GameObject* shown = bar.object();
    if (image == nullptr || shown == nullptr) return;
    const float scale = shown->localScale.x;
    // The countdown moves the bar only while the turn runs.
    const bool running = scale != lastScale_;
    lastScale_ = scale;
    // Negated so that a NaN scale counts as calm too; exactly 0.3 is still calm. Zeroing the
    // seconds makes the next hurry start from kWarm.
    if (!(scale < kHurryBelow)) {
        image->colour = calm_;
        image->sprite = calmSprite_;
        hurrySeconds_ = 0.0f;
        return;
    }
    if (!hurrySprite.name.empty()) image->sprite = hurrySprite;
    if (running) hurrySeconds_ += runtime().clock().deltaTime();
    image->colour = hurryColour(hurrySeconds_ * pulsesPerSecond);
}

void HurryLook::describe(runtime::ClassBuilder<HurryLook>& c) {
    c.field("bar", &HurryLook::bar)
        .field("pulsesPerSecond", &HurryLook::pulsesPerSecond)
        .field("hurrySprite", &HurryLook::hurrySprite);
}

}  // namespace game
