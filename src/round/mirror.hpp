// The board's mirror rule: the orientation (1: mirror x, 0: mirror z) and the board's mirror
// constant K (2 on 3x3, 3 on 4x4) turn a tile point into the point the player must take.
#pragma once

#include <vector>

#include "runtime/math.hpp"

namespace game {

// Appends the mirror of p to `path`. The orientation is read once per axis, as the guide always
// has, so exactly one point is appended when it holds 0 or 1.
inline void appendMirror(std::vector<runtime::Vec3>& path, runtime::Vec3 p, float orientation,
                         float k) {
    if (orientation == 0.0f) {
        p.z = k - p.z;
        path.push_back(p);
    }
    if (orientation == 1.0f) {
        p.x = k - p.x;
        path.push_back(p);
    }
}

}  // namespace game
