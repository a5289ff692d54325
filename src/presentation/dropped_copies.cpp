/*
 * Polls the space key and, on a press, places a copy of the scene's chosen object unrotated at
 * whole-number coordinates, then schedules its removal.
 */
#include "presentation/dropped_copies.hpp"

#include "runtime/runtime.hpp"

namespace game {

void Test::onFrame() {
    if (!runtime().input().keyPressed(runtime::Key::Space)) return;
    runtime::Random& random = runtime().random();
    // All three draws come before the null check, so a press advances the random sequence even
    // when no object is set.
    const int a = random.range(-20, 20);
    const int b = random.range(-15, 15);
    const int c = random.range(0, 30);
    const runtime::GameObject* original = testObject.get();
    if (original == nullptr) return;
    runtime::GameObject& copy = runtime().instantiate(
        *original, {static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)},
        runtime::Quat{1.0f, 0.0f, 0.0f, 0.0f});
    runtime().destroyLater(copy, 5.0f);
}

void Test::describe(runtime::ClassBuilder<Test>& c) {
    c.field("testObject", &Test::testObject);
}

}  // namespace game
