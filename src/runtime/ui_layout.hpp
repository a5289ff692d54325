// Where user-interface elements land on the screen, and which one a touch hits.
// Canvases lay out on a 1080 x 1920 portrait reference, or on a 1920 x 1080 landscape one when
// the screen is wider than tall, scaled by the smaller of the two screen ratios so that the
// whole layout fits; anchors place elements against the screen's edges, so 9:16 to 9:21 phones,
// tablets and desktop windows all work. On a landscape screen an element that carries a
// landscape placement lays out by it instead (components.hpp), so a scene can put its parts
// side by side rather than in a column; one without keeps its portrait placement. Draw order:
// canvases by sort order (then creation), each tree depth first; the last drawn element under a
// point is the one touched. An element's rotation turns it and its children about its pivot on the
// screen (as seen along the view: a turn about z is a turn in the screen's plane, a tilt about x or
// y foreshortens); a touch is tested against the element as drawn.
#pragma once

#include <optional>
#include <vector>

#include "runtime/math.hpp"
#include "runtime/scene.hpp"

namespace runtime {

inline constexpr Vec2 kReferenceScreen{1080.0f, 1920.0f};
inline constexpr Vec2 kLandscapeReferenceScreen{1920.0f, 1080.0f};

// Wider than tall: lays out on the landscape reference, by landscape placements.
inline bool landscapeScreen(Vec2 screenSize) {
    return screenSize.x > screenSize.y;
}
Vec2 referenceScreen(Vec2 screenSize);

// The placement an element lays out by on this screen: its portrait one, with the parts its
// landscape placement gives replacing it on a landscape screen.
struct Placement {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};
    Vec2 size{0.0f};
};
Placement placementOn(const RectLayout& layout, Vec2 screenSize);

struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    Vec2 centre() const { return min + size * 0.5f; }
};

// A map of the screen plane onto itself: p goes to x * p.x + y * p.y + offset.
struct ScreenMap {
    Vec2 x{1.0f, 0.0f};
    Vec2 y{0.0f, 1.0f};
    Vec2 offset{0.0f};
    Vec2 operator()(Vec2 p) const { return x * p.x + y * p.y + offset; }
    // This map after `inner`: p goes to (*this)(inner(p)).
    ScreenMap after(const ScreenMap& inner) const {
        return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y,
                (*this)(inner.offset)};
    }
    bool identity() const {
        return x == Vec2(1.0f, 0.0f) && y == Vec2(0.0f, 1.0f) && offset == Vec2(0.0f);
    }
    // How much it scales areas, as a length: 1 for turns, the factor for uniform scales.
    float lengthScale() const;
    // The point that maps to p, or nothing when the map flattens the plane (an edge-on tilt).
    std::optional<Vec2> inverse(Vec2 p) const;
};
// Scaling about a point.
ScreenMap scaleAbout(Vec2 centre, float scale);

float canvasScale(Vec2 screenSize);
// The element's rectangle on screen (its local scale applied about its pivot), or nothing when
// it has no layout or no canvas above it.
std::optional<ScreenRect> screenRect(const GameObject& object, Vec2 screenSize);
// The element's own rotation about its pivot point, in the space of its screen rectangle
// (positive turns about z go anticlockwise on the screen, as in the y-up world).
ScreenMap ownTurn(const GameObject& object, const ScreenRect& rect, Vec2 screenSize);
// Its screen rectangle to where it is drawn: its own and every ancestor's turn.
ScreenMap drawnMap(const GameObject& object, Vec2 screenSize);
// Active, and every canvas on the way up to the root is enabled.
bool shownOnScreen(const GameObject& object);
// User-interface elements in draw order.
std::vector<GameObject*> drawOrder(const Scene& scene);
// The topmost shown interactable button, or enabled image that blocks touches, under the point.
GameObject* touchTargetAt(const Scene& scene, Vec2 point, Vec2 screenSize);

}  // namespace runtime
