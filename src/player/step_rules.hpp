// The player piece's rules for a step: whether the round has room for one more, whether the round
// is complete, and whether a step is right. The round's length is floor(moves123); both tests
// compare in 32-bit floats, as the guide's difficulty is a float.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "runtime/math.hpp"

namespace game {

// A step may be taken while the right steps of the round are below its length.
inline bool roundHasRoom(float moves123, std::int32_t clearMeter) {
    return std::floor(moves123) > static_cast<float>(clearMeter);
}

// The round is complete when the right steps have reached its length. At least one right step is
// needed: a length below 1 (moves123 under 1, from scene data) would otherwise "clear" the round
// again in every frame and raise the scores without end.
inline bool roundComplete(float moves123, std::int32_t clearMeter) {
    return clearMeter > 0 && std::floor(moves123 - 1.0f) < static_cast<float>(clearMeter);
}

// Entry `index` of the piece's positions against entry `index` of the expected path, by exact
// equality of x, y and z. An entry missing on either side (counters given odd values by scene
// data) can never be right.
inline bool isRightStep(const std::vector<runtime::Vec3>& placed,
                        const std::vector<runtime::Vec3>& expected, std::int32_t index) {
    if (index < 0) return false;
    const auto at = static_cast<std::size_t>(index);
    if (at >= placed.size() || at >= expected.size()) return false;
    const runtime::Vec3 p = placed[at];
    const runtime::Vec3 e = expected[at];
    return p.x == e.x && p.y == e.y && p.z == e.z;
}

// One more, stopping at the largest value rather than overflowing.
inline std::int32_t raisedByOne(std::int32_t value) {
    return value < std::numeric_limits<std::int32_t>::max() ? value + 1 : value;
}

}  // namespace game
