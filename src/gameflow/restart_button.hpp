// The restart button: RestartGame, bound to a click by scene data, plays its sound and starts
// the level's play scene afresh (score 0, the guide's start values), from a play or a revive
// scene alike.
#pragma once

#include "gameflow/restart_members.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

template <class Traits>
class RestartButton : public runtime::Behaviour {
public:
    runtime::ComponentRef<runtime::AudioSource> MusicSource9;  // played as the restart is asked

    void RestartGame();

    static void describe(runtime::ClassBuilder<RestartButton>& c);
};

using Restart = RestartButton<EasyRestartTraits>;
using Restart2 = RestartButton<HardRestartTraits>;
using Restart3 = RestartButton<CrazyRestartTraits>;

}  // namespace game
