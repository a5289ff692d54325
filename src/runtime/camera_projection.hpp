// The one camera projection: the view and projection of a camera for a screen size. Picking
// (screen rays, world to screen) and the renderer both use it, so a tap and the pixels drawn
// under it always agree. Cameras look down their local -z axis; the field of view spans the
// width of a portrait screen of the reference shape (9:16) or taller, and a wider screen sees
// what that shape would at its height, widened. A camera with a landscape framing frames a
// screen wider than tall by it instead: its field of view spans the height of a 16:9 landscape
// screen or a wider one, and the view's centre moves off the screen's centre by its shift.
// Matrices follow GL conventions (depth -1 to 1).
#pragma once

#include "runtime/game_object.hpp"
#include "runtime/math.hpp"

namespace runtime {

struct CameraProjection {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Half-extents of the view at distance 1 along the view axis.
    Vec2 halfExtents{1.0f};
    // Where the view axis meets the screen, in normalised device coordinates (y up).
    Vec2 axisOnScreen{0.0f};
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    glm::mat4 view{1.0f};        // world to camera
    glm::mat4 projection{1.0f};  // camera to clip
    glm::mat4 viewProjection{1.0f};
};

CameraProjection cameraProjection(const GameObject& camera, Vec2 screenSize);

}  // namespace runtime
