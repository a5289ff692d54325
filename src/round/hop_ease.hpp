// Where the guide stands at the fraction t of a hop: eased by the smootherstep from the start
// point towards the target while the hop runs (t < 1), and exactly on the target once its time is
// up (t >= 1). The polynomial alone rounds a hair below 1 for many t just above 1 (1.0000006
// gives 0.99999988), which would leave the guide short of its tile and its recorded mirror off
// every whole-number point.
#pragma once

#include <algorithm>

#include "round/smootherstep.hpp"
#include "runtime/math.hpp"

namespace game {

inline runtime::Vec3 hopPosition(runtime::Vec3 start, runtime::Vec3 target, float t) {
    if (t >= 1.0f) return target;
    const float c = std::clamp(smootherstep(t), 0.0f, 1.0f);
    return start + (target - start) * c;
}

}  // namespace game
