// Where user-interface elements land on the screen, and which one a touch hits.
// Canvases lay out on a 1080 x 1920 portrait reference, scaled by the smaller of the two screen
// ratios so that the whole layout fits; anchors place elements against the screen's edges, so
// 9:16 to 9:21 phones and tablets all work. Draw order: canvases by sort order (then creation),
// each tree depth first; the last drawn element under a point is the one touched.
#pragma once

#include <optional>
#include <vector>

#include "runtime/math.hpp"
#include "runtime/scene.hpp"

namespace runtime {

inline constexpr Vec2 kReferenceScreen{1080.0f, 1920.0f};

struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    Vec2 centre() const { return min + size * 0.5f; }
};

float canvasScale(Vec2 screenSize);
// The element's rectangle on screen (its local scale applied about its pivot), or nothing when
// it has no layout or no canvas above it.
std::optional<ScreenRect> screenRect(const GameObject& object, Vec2 screenSize);
// Active, and every canvas on the way up to the root is enabled.
bool shownOnScreen(const GameObject& object);
// User-interface elements in draw order.
std::vector<GameObject*> drawOrder(const Scene& scene);
// The topmost shown interactable button, or enabled image that blocks touches, under the point.
GameObject* touchTargetAt(const Scene& scene, Vec2 point, Vec2 screenSize);

}  // namespace runtime
