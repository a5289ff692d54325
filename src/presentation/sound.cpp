#include "presentation/sound.hpp"

#include "roster/roster.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace {

constexpr float kOnAlpha = 1.0f;
constexpr float kOffAlpha = 0.4f;

}  // namespace

// Any stored value but 0.0 counts as on.
void Sound::onFirstFrame() {
    volume = runtime().settings().getFloat(keys::kVolume, 1.0f);
    isMute = volume == 0.0f;
    showLook(volume != 0.0f ? kOnAlpha : kOffAlpha);
}

void Sound::PlaySound() {
    const bool wasMute = isMute;
    isMute = !isMute;
    const float newVolume = wasMute ? 1.0f : 0.0f;
    runtime().setListenerVolume(newVolume);
    runtime().settings().setFloat(keys::kVolume, newVolume);
    showLook(wasMute ? kOnAlpha : kOffAlpha);
}

void Sound::showLook(float alpha) {
    if (runtime::Text* label = object().firstTextInTree())
        label->colour = {1.0f, 1.0f, 1.0f, alpha};
    if (runtime::Image* icon = image.get()) icon->colour.a = alpha;
}

void Sound::describe(runtime::ClassBuilder<Sound>& c) {
    c.field("image", &Sound::image)
        .field("isMute", &Sound::isMute)
        .operation("PlaySound", &Sound::PlaySound);
}

}  // namespace game
