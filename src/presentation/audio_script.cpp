/*
 * Hands the clip's name to the audio source in the first frame, then polls the space key in each
 * later frame hook to start playback.
 */
#include "presentation/audio_script.hpp"

#include "roster/playback.hpp"
#include "runtime/runtime.hpp"

namespace game {

void AudioScript::onFirstFrame() {
    // With no source set, the clip assignment is skipped.
    if (runtime::AudioSource* source = MusicSource.get()) source->clip = clip1.name;
}

void AudioScript::onFrame() {
    if (!runtime().input().keyPressed(runtime::Key::Space)) return;
    playSound(MusicSource);
}

void AudioScript::describe(runtime::ClassBuilder<AudioScript>& c) {
    c.field("clip1", &AudioScript::clip1).field("MusicSource", &AudioScript::MusicSource);
}

}  // namespace game
