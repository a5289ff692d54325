// The player's sound choice, stored as "volume" (1 on, 0 off; on when never chosen), applied to
// the listener. Every behaviour that plays sounds at its start applies it (player piece,
// countdown bar, game-over controller, restart, play, unlock, music player), so a scene started
// without the menu still honours the choice.
#pragma once

#include "roster/roster.hpp"
#include "runtime/runtime.hpp"

namespace game {

inline void applyStoredVolume(runtime::Runtime& runtime) {
    runtime.setListenerVolume(runtime.settings().getFloat(keys::kVolume, 1.0f));
}

}  // namespace game
