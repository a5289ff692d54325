// The play button's behaviour: a tap starts the level that the selector on "DifficultyButton"
// shows, with the play sound. The runtime only calls it while the button can be pressed, which
// the selector switches off for a locked level.
#pragma once

#include "menu/difficulty.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class Play : public runtime::Behaviour {
public:
    runtime::AudioClip clip5;  // the play sound
    runtime::ComponentRef<runtime::AudioSource> MusicSource5;

    void PlayGame();

    static void describe(runtime::ClassBuilder<Play>& c);

private:
    runtime::BehaviourRef<Difficulty> scriptInstance9;  // looked up on every tap
};

}  // namespace game
