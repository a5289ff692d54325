/*
 * Derives the height afresh from the clock each frame instead of adding to the old position, so it
 * stays within -1 to 1.
 */
#include "presentation/floatingsphere.hpp"

#include <cmath>

#include "runtime/runtime.hpp"

namespace game {

void floatingsphere::onFrame() {
    const float height = runtime().reducedMotion() ? 0.0f : std::cos(runtime().clock().time());
    object().setWorldPosition({0.0f, height, 0.0f});
}

void floatingsphere::describe(runtime::ClassBuilder<floatingsphere>&) {}

}  // namespace game
