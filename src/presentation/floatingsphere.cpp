#include "presentation/floatingsphere.hpp"

#include <cmath>

#include "runtime/runtime.hpp"

namespace game {

void floatingsphere::onFrame() {
    object().setWorldPosition({0.0f, std::cos(runtime().clock().time()), 0.0f});
}

void floatingsphere::describe(runtime::ClassBuilder<floatingsphere>&) {}

}  // namespace game
