// A button's own sound, for buttons whose behaviour has none: scene data puts `Play` first in
// the button's click list, so the sound starts in the frame of the click even when a later
// handler loads another scene (a one-shot plays on across the load). Heard only as loud as the
// listener volume says: a click that mutes the game is silent, one that unmutes it is heard.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class ButtonSound : public runtime::Behaviour {
public:
    runtime::ComponentRef<runtime::AudioSource> source;

    void Play();

    static void describe(runtime::ClassBuilder<ButtonSound>& c);
};

}  // namespace game
