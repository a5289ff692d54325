#include "runtime/camera_projection.hpp"

#include <cmath>

#include "runtime/ui_layout.hpp"

namespace runtime {

CameraProjection cameraProjection(const GameObject& camera, Vec2 screenSize) {
    const Camera* found = camera.get<Camera>();
    const Camera cam = found != nullptr ? *found : Camera{};
    CameraProjection p;
    p.position = camera.worldPosition();
    p.rotation = camera.worldRotation();
    const float aspect = screenSize.x / screenSize.y;
    if (cam.landscape && landscapeScreen(screenSize)) {
        // The landscape mirror of the portrait rule below: the height of a 16:9 screen or a
        // wider one; a less wide screen sees what 16:9 would at its width, and more above and
        // below, as the landscape layout fits its reference to the width.
        const float narrow = std::tan(glm::radians(cam.landscape->fieldOfView) * 0.5f);
        const float reference = kLandscapeReferenceScreen.x / kLandscapeReferenceScreen.y;
        p.halfExtents = aspect >= reference ? Vec2(narrow * aspect, narrow)
                                            : Vec2(narrow * reference, narrow * reference / aspect);
        p.axisOnScreen = Vec2(2.0f, -2.0f) * cam.landscape->shift;
    } else {
        // The field of view spans the width of a portrait screen as tall as the reference layout
        // or taller. A wider screen (a tablet, a desktop window) sees what the reference shape
        // would at its height, and more at the sides, as the user interface fits the reference
        // to its height.
        const float narrow = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
        const float reference = kReferenceScreen.x / kReferenceScreen.y;
        p.halfExtents = aspect <= reference ? Vec2(narrow, narrow / aspect)
                                            : Vec2(narrow / reference * aspect, narrow / reference);
    }
    p.nearPlane = cam.nearPlane;
    p.farPlane = cam.farPlane;

    const glm::mat4 toWorld =
        glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation);
    p.view = glm::inverse(toWorld);
    const float n = p.nearPlane;
    const float f = p.farPlane;
    p.projection = glm::mat4(0.0f);
    p.projection[0][0] = 1.0f / p.halfExtents.x;
    p.projection[1][1] = 1.0f / p.halfExtents.y;
    // The view axis lands on axisOnScreen: a lens shift, which keeps straight lines straight.
    p.projection[2][0] = -p.axisOnScreen.x;
    p.projection[2][1] = -p.axisOnScreen.y;
    p.projection[2][2] = -(f + n) / (f - n);
    p.projection[2][3] = -1.0f;
    p.projection[3][2] = -2.0f * f * n / (f - n);
    p.viewProjection = p.projection * p.view;
    return p;
}

}  // namespace runtime
