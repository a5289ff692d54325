#include "presentation/audio_script.hpp"

#include "platform/runtime.hpp"
#include "scene/playback.hpp"

namespace game {

void AudioScript::onFirstFrame() {
    if (platform::AudioSource* source = MusicSource.get()) source->clip = clip1.name;
}

void AudioScript::onFrame() {
    if (!runtime().input().keyPressed(platform::Key::Space)) return;
    playSound(MusicSource);
}

void AudioScript::describe(platform::ClassBuilder<AudioScript>& c) {
    c.field("clip1", &AudioScript::clip1).field("MusicSource", &AudioScript::MusicSource);
}

}  // namespace game
