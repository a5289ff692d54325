// The play button's behaviour: a tap starts the level that the selector on "DifficultyButton"
// shows, with the play sound. The runtime only calls it while the button can be pressed, which
// the selector switches off for a locked level.
#pragma once

#include "menu/difficulty.hpp"
#include "platform/behaviour.hpp"
#include "platform/refs.hpp"
#include "platform/registry.hpp"

namespace game {

class Play : public platform::Behaviour {
public:
    platform::AudioClip clip5;  // the play sound
    platform::ComponentRef<platform::AudioSource> MusicSource5;

    void PlayGame();

    static void describe(platform::ClassBuilder<Play>& c);

private:
    platform::BehaviourRef<Difficulty> scriptInstance9;  // looked up on every tap
};

}  // namespace game
