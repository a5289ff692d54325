/*
 * Registers Play by name as an operation, so click lists in scene data depend on that string.
 */
#include "presentation/button_sound.hpp"

#include "roster/playback.hpp"

namespace game {

void ButtonSound::Play() {
    playSound(source);
}

void ButtonSound::describe(runtime::ClassBuilder<ButtonSound>& c) {
    c.field("source", &ButtonSound::source).operation("Play", &ButtonSound::Play);
}

}  // namespace game
