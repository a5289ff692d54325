// The easing of the guide's hops: 6t^5 - 15t^4 + 10t^3 in single precision, grouped exactly as
// the hop uses it, so that t = 0.5 lands midway bit for bit. Just past t = 1 it may round below 1:
// the hop's last pass does not use it (round/hop_ease.hpp).
#pragma once

namespace game {

constexpr float smootherstep(float t) {
    return (t * (t * t)) * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace game
