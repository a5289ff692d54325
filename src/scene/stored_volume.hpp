// The player's sound choice, stored as "volume" (1 on, 0 off; on when never chosen), applied to
// the listener. Every behaviour that plays sounds at its start applies it (player piece,
// countdown bar, game-over controller, restart, play, unlock, music player), so a scene started
// without the menu still honours the choice.
#pragma once

#include "platform/runtime.hpp"
#include "scene/roster.hpp"

namespace game {

inline void applyStoredVolume(platform::Runtime& runtime) {
    runtime.setListenerVolume(runtime.settings().getFloat(keys::kVolume, 1.0f));
}

}  // namespace game
