/*
 * Converts between Euler degrees and quaternions; glm itself works in radians.
 */
#include "runtime/math.hpp"

namespace runtime {

Quat rotationFromEulerDegrees(Vec3 degrees) {
    return Quat(glm::radians(degrees));
}

Vec3 eulerDegreesFromRotation(Quat rotation) {
    return glm::degrees(glm::eulerAngles(rotation));
}

}  // namespace runtime
