// A triangle wave for the scoreboard's pulsing images: 0 at v = 0, rising to `length` at
// v = length, back to 0 at v = 2 x length, and so on.
#pragma once

#include <cmath>

namespace game {

inline float pingPong(float v, float length) {
    const float period = 2.0f * length;
    float phase = std::fmod(v, period);
    if (phase < 0.0f) phase += period;
    return length - std::fabs(phase - length);
}

}  // namespace game
