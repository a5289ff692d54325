// A look over everything a frame leaves for the renderer and the mixer: every object's transform,
// renderer, light, image, text and layout numbers, the listener volume and the clock. Scenario
// tests call it after each frame to show that no frame time or input puts NaN or an infinity
// on screen.
#pragma once

#include <optional>
#include <string>

#include "runtime/runtime.hpp"

namespace scenarios {

// The first value that is not a finite number, as "object "Sphere": localPosition.x = nan".
std::optional<std::string> firstNonFiniteValue(runtime::Runtime& runtime);

}  // namespace scenarios
