// The player's sound choice, stored as "volume" (1 on, 0 off; on when never chosen), applied to
// the listener. The countdown bar, the game-over controller and the restart button apply it
// before they play their sounds, so a scene started without the menu still honours the choice.
#pragma once

#include "platform/runtime.hpp"
#include "scene/roster.hpp"

namespace game {

inline void applyStoredVolume(platform::Runtime& runtime) {
    runtime.setListenerVolume(runtime.settings().getFloat(keys::kVolume, 1.0f));
}

}  // namespace game
