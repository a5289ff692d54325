#include "gameflow/restart_button.hpp"

#include "roster/playback.hpp"
#include "roster/stored_volume.hpp"
#include "runtime/runtime.hpp"

namespace game {

template <class Traits>
void RestartButton<Traits>::RestartGame() {
    // Before the sound, so that it plays at the stored volume.
    applyStoredVolume(runtime());
    playSound(MusicSource9);
    runtime().requestSceneLoad(Traits::kPlayScene);
}

template <class Traits>
void RestartButton<Traits>::describe(runtime::ClassBuilder<RestartButton>& c) {
    c.field("MusicSource9", &RestartButton::MusicSource9)
        .operation("RestartGame", &RestartButton::RestartGame);
}

// The member bodies are visible only in this file, so each level's class must be instantiated here
// or its users fail to link.
template class RestartButton<EasyRestartTraits>;
template class RestartButton<HardRestartTraits>;
template class RestartButton<CrazyRestartTraits>;

}  // namespace game
