// Vector, rotation and colour types of the runtime.
// Positions are 32-bit floats; the game compares them exactly, so nothing here rounds them.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace runtime {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

// Colour with channels from 0 to 1.
struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Colour&, const Colour&) = default;
};

// Colour from four 8-bit channels, each divided by 255.
constexpr Colour colourFromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Rotation from angles in degrees about x, then y, then z (the order scene data uses).
Quat rotationFromEulerDegrees(Vec3 degrees);
// The same angles back, in degrees.
Vec3 eulerDegreesFromRotation(Quat rotation);

}  // namespace runtime
