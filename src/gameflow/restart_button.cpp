#include "gameflow/restart_button.hpp"

#include "platform/runtime.hpp"
#include "scene/playback.hpp"
#include "scene/stored_volume.hpp"

namespace game {

template <class Traits>
void RestartButton<Traits>::RestartGame() {
    applyStoredVolume(runtime());
    playSound(MusicSource9);
    runtime().requestSceneLoad(Traits::kPlayScene);
}

template <class Traits>
void RestartButton<Traits>::describe(platform::ClassBuilder<RestartButton>& c) {
    c.field("MusicSource9", &RestartButton::MusicSource9)
        .operation("RestartGame", &RestartButton::RestartGame);
}

template class RestartButton<EasyRestartTraits>;
template class RestartButton<HardRestartTraits>;
template class RestartButton<CrazyRestartTraits>;

}  // namespace game
