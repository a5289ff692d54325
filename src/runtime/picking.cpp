/*
 * Turns screen points into world rays, world points into screen points, and finds the nearest box
 * collider along a ray. screenRay and worldToScreen both start from cameraProjection, so they
 * agree with each other as long as they get the same camera and screen size. A ray from screenRay
 * can go straight into raycast, which reports the distance from the ray's origin.
 */
#include "runtime/picking.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/camera_projection.hpp"

namespace runtime {

GameObject* mainCamera(const Scene& scene) {
    for (GameObject* object : scene.objects()) {
        if (!object->destroyed() && object->get<Camera>() != nullptr &&
            object->activeInHierarchy()) {
            return object;
        }
    }
    return nullptr;
}

Ray screenRay(const GameObject& camera, Vec2 screenPoint, Vec2 screenSize) {
    const CameraProjection p = cameraProjection(camera, screenSize);
    // Pixels to the range -1 to 1, with y flipped because pixel rows grow downwards: on an 800 by
    // 600 screen, (600, 150) gives 0.5 and 0.5.
    const float ndcX = 2.0f * screenPoint.x / screenSize.x - 1.0f;
    const float ndcY = 1.0f - 2.0f * screenPoint.y / screenSize.y;
    // A point at axisOnScreen gives (0, 0, -1), straight ahead; halfExtents scales other offsets
    // on the plane one unit in front.
    const Vec3 local((ndcX - p.axisOnScreen.x) * p.halfExtents.x,
                     (ndcY - p.axisOnScreen.y) * p.halfExtents.y, -1.0f);
    return {p.position, glm::normalize(p.rotation * local)};
}

std::optional<Vec2> worldToScreen(const GameObject& camera, Vec3 world, Vec2 screenSize) {
    const CameraProjection p = cameraProjection(camera, screenSize);
    const glm::vec4 clip = p.viewProjection * glm::vec4(world, 1.0f);
    // Must come before the division: w of zero has no quotient, and a negative w would mirror a
    // point behind the camera into view.
    if (clip.w <= 0.0f) return std::nullopt;
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    return Vec2((ndcX + 1.0f) * 0.5f * screenSize.x, (1.0f - ndcY) * 0.5f * screenSize.y);
}

std::optional<RayHit> raycast(const Scene& scene, const Ray& ray) {
    std::optional<RayHit> best;
    for (GameObject* object : scene.objects()) {
        const BoxCollider* box = object->get<BoxCollider>();
        if (box == nullptr || box->ignoreRays || object->destroyed() ||
            !object->activeInHierarchy()) {
            continue;
        }
        // Slab test in the collider's own space; the ray parameter is the same in both spaces.
        const glm::mat4 toLocal = glm::inverse(object->worldMatrix());
        const Vec3 origin = Vec3(toLocal * glm::vec4(ray.origin, 1.0f));
        // The w of 0 leaves out translation. The result is not normalised, as that would change
        // the ray parameter and make distances incomparable between scaled objects.
        const Vec3 direction = Vec3(toLocal * glm::vec4(ray.direction, 0.0f));
        const Vec3 lo = box->centre - box->size * 0.5f;
        const Vec3 hi = box->centre + box->size * 0.5f;
        // Starting at 0 rules out boxes wholly behind the origin and gives an origin inside a box
        // distance 0.
        float tNear = 0.0f;
        float tFar = std::numeric_limits<float>::max();
        bool miss = false;
        for (int axis = 0; axis < 3 && !miss; ++axis) {
            // Parallel to this pair of faces: dividing would blow up, and the ray misses only if
            // it starts outside them.
            if (std::abs(direction[axis]) < 1e-12f) {
                miss = origin[axis] < lo[axis] || origin[axis] > hi[axis];
                continue;
            }
            float t1 = (lo[axis] - origin[axis]) / direction[axis];
            float t2 = (hi[axis] - origin[axis]) / direction[axis];
            // A ray going the negative way enters through hi: faces at -1 and 1, origin 5 and
            // direction -1 give 6 and 4, swapped to 4 and 6.
            if (t1 > t2) std::swap(t1, t2);
            tNear = std::max(tNear, t1);
            tFar = std::min(tFar, t2);
            miss = tNear > tFar;
        }
        if (miss) continue;
        // On equal distances the object earlier in the scene's list wins.
        if (!best || tNear < best->distance) best = RayHit{object, tNear};
    }
    return best;
}

}  // namespace runtime
