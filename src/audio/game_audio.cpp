#include "audio/game_audio.hpp"

namespace audio {

GameAudio::GameAudio(runtime::Runtime& runtime, ClipBank& clips)
    : runtime_(runtime), clips_(clips), mixer_(clips_), sync_(mixer_, clips_, runtime.log()) {
    // The last look at a scene before it goes: sounds played in the frame of a load are caught
    // here, while their sources still exist.
    runtime_.setSceneEndingListener([this] { update(); });
}

GameAudio::~GameAudio() {
    runtime_.setSceneEndingListener({});
}

}  // namespace audio
