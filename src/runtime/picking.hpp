// Camera rays and ray casts: the main camera's ray through a screen point, the nearest box
// collider it hits, and the way back from a world point to the screen (for the autoplayer and
// tests). The main camera is the first active object with a Camera component.
#pragma once

#include <optional>

#include "runtime/math.hpp"
#include "runtime/scene.hpp"

namespace runtime {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
};

struct RayHit {
    GameObject* object = nullptr;
    float distance = 0.0f;
};

GameObject* mainCamera(const Scene& scene);
// Ray from the camera through a screen point (pixels from the top left). Cameras look down their
// local -z axis; the view is the one camera_projection.hpp computes for drawing too.
Ray screenRay(const GameObject& camera, Vec2 screenPoint, Vec2 screenSize);
// Screen point of a world position, or nothing when it lies behind the camera.
std::optional<Vec2> worldToScreen(const GameObject& camera, Vec3 world, Vec2 screenSize);
// Nearest box collider hit by the ray, of any length, skipping colliders that ignore rays and
// inactive objects.
std::optional<RayHit> raycast(const Scene& scene, const Ray& ray);

}  // namespace runtime
