/*
 * Restores the toggle from the stored volume at the first frame, then flips it on each press. Both
 * paths end in showLook, which derives label and icon from the mute flag and from whether an off
 * picture exists. A press sets the listener volume and the stored value together, so the next
 * start reads back the last choice.
 */
#include "presentation/sound.hpp"

#include "roster/roster.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace {

constexpr float kDimmedAlpha = 0.4f;  // only for a toggle without an off picture

}  // namespace

// Any stored value but 0.0 counts as on.
void Sound::onFirstFrame() {
    volume = runtime().settings().getFloat(keys::kVolume, 1.0f);
    isMute = volume == 0.0f;
    // Taken before showLook runs, which may overwrite the icon's sprite with the off picture.
    if (const runtime::Image* icon = image.get()) onSprite_ = icon->sprite;
    showLook(isMute);
}

void Sound::PlaySound() {
    const bool wasMute = isMute;
    isMute = !isMute;
    const float newVolume = wasMute ? 1.0f : 0.0f;
    runtime().setListenerVolume(newVolume);
    runtime().settings().setFloat(keys::kVolume, newVolume);
    showLook(isMute);
}

void Sound::showLook(bool muted) {
    const bool pictured = !offSprite.name.empty();
    const float alpha = muted && !pictured ? kDimmedAlpha : 1.0f;
    if (runtime::Text* label = object().firstTextInTree())
        label->colour = {1.0f, 1.0f, 1.0f, alpha};
    runtime::Image* icon = image.get();
    if (icon == nullptr) return;
    icon->colour.a = alpha;
    if (pictured) icon->sprite = muted ? offSprite : onSprite_;
}

void Sound::describe(runtime::ClassBuilder<Sound>& c) {
    c.field("image", &Sound::image)
        .field("offSprite", &Sound::offSprite)
        .field("isMute", &Sound::isMute)
        .operation("PlaySound", &Sound::PlaySound);
}

}  // namespace game
