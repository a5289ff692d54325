// The clips the game picks by name in code rather than from scene data: the guide's hop tones.
// The synthesizer makes the same names (audio/effect_recipes.hpp); a test holds the two alike.
#pragma once

#include <algorithm>
#include <string>

namespace game::clips {

// One tone per tile of the shown path, rising; a path longer than the tones holds the highest.
inline constexpr int kHopTones = 12;

inline std::string hopClip(int step) {
    return "hop_" + std::to_string(std::clamp(step, 0, kHopTones - 1));
}

}  // namespace game::clips
