/*
 * Works out where interface elements lie on the screen, in what order they are drawn and which one
 * a touch hits. Rectangles are computed afresh at each call by walking up the parents to the
 * outermost canvas, which covers the whole screen; an element's scale and rotation come after
 * layout and do not change the rectangle its children lay out in. Hit testing takes the draw order
 * backwards and carries the touch point back through the turns, so it can test upright rectangles.
 */
#include "runtime/ui_layout.hpp"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

const GameObject* canvasRoot(const GameObject& object) {
    const GameObject* root = nullptr;
    // Keeps climbing past the first canvas found, so a canvas nested in another belongs to the
    // outermost one.
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o->get<Canvas>() != nullptr) root = o;
    }
    return root;
}

// Rectangle before the element's own scale is applied (children lay out in it).
std::optional<ScreenRect> layoutRect(const GameObject& object, Vec2 screenSize) {
    const GameObject* parent = object.parent();
    const bool isRoot =
        object.get<Canvas>() != nullptr && (parent == nullptr || canvasRoot(*parent) == nullptr);
    if (isRoot) return ScreenRect{Vec2(0.0f), screenSize};
    const RectLayout* layout = object.get<RectLayout>();
    if (layout == nullptr || parent == nullptr) return std::nullopt;
    auto parentRect = layoutRect(*parent, screenSize);
    if (!parentRect) return std::nullopt;
    const float scale = canvasScale(screenSize);
    const Placement place = placementOn(*layout, screenSize);
    const Vec2 anchorLo = parentRect->min + place.anchorMin * parentRect->size;
    const Vec2 anchorHi = parentRect->min + place.anchorMax * parentRect->size;
    // The element's size adds to the span between its anchors. With both anchors at 0.5 the span
    // is 0, and a width of 400 is 200 pixels at scale 0.5; with anchors 0 and 1, a size of 0 fills
    // the parent.
    const Vec2 size = (anchorHi - anchorLo) + place.size * scale;
    const Vec2 reference = anchorLo + (anchorHi - anchorLo) * place.pivot;
    const Vec2 pivotPoint = reference + place.position * scale;
    return ScreenRect{pivotPoint - place.pivot * size, size};
}

void collect(GameObject* object, std::vector<GameObject*>& out) {
    // Returning here leaves out the whole subtree, not just this element.
    if (object->destroyed() || !object->activeSelf()) return;
    if (const Canvas* c = object->get<Canvas>(); c != nullptr && !c->enabled) return;
    out.push_back(object);
    for (GameObject* child : object->children()) collect(child, out);
}

}  // namespace

Vec2 referenceScreen(Vec2 screenSize) {
    return landscapeScreen(screenSize) ? kLandscapeReferenceScreen : kReferenceScreen;
}

Placement placementOn(const RectLayout& layout, Vec2 screenSize) {
    Placement p{layout.anchorMin, layout.anchorMax, layout.pivot, layout.position, layout.size};
    if (!layout.landscape || !landscapeScreen(screenSize)) return p;
    const LandscapePlacement& l = *layout.landscape;
    return {l.anchorMin.value_or(p.anchorMin), l.anchorMax.value_or(p.anchorMax),
            l.pivot.value_or(p.pivot), l.position.value_or(p.position), l.size.value_or(p.size)};
}

float ScreenMap::lengthScale() const {
    return std::sqrt(std::abs(x.x * y.y - x.y * y.x));
}

std::optional<Vec2> ScreenMap::inverse(Vec2 p) const {
    const float det = x.x * y.y - x.y * y.x;
    // Written as a negation so that a NaN determinant is refused too.
    if (!(std::abs(det) > 1e-6f)) return std::nullopt;
    const Vec2 d = p - offset;
    return Vec2((d.x * y.y - d.y * y.x) / det, (x.x * d.y - x.y * d.x) / det);
}

ScreenMap scaleAbout(Vec2 centre, float scale) {
    // The offset holds the centre still: centre 100 and scale 2 give offset -100, and 2 * 100 -
    // 100 = 100.
    return {Vec2(scale, 0.0f), Vec2(0.0f, scale), centre * (1.0f - scale)};
}

ScreenMap ownTurn(const GameObject& object, const ScreenRect& rect, Vec2 screenSize) {
    const Quat& q = object.localRotation;
    if (q == Quat(1.0f, 0.0f, 0.0f, 0.0f)) return {};
    const RectLayout* layout = object.get<RectLayout>();
    const Vec2 pivot =
        rect.min +
        (layout != nullptr ? placementOn(*layout, screenSize).pivot : Vec2(0.5f)) * rect.size;
    // The turned screen axes seen along the view; the screen's y runs down, the world's up.
    const Vec3 across = q * Vec3(1.0f, 0.0f, 0.0f);
    const Vec3 down = q * Vec3(0.0f, -1.0f, 0.0f);
    // Dropping z foreshortens a tilt, and negating y goes back to screen axes. A quarter turn
    // about z makes across (0, 1, 0), so the map's x is (0, -1): right turns to up.
    ScreenMap turn{Vec2(across.x, -across.y), Vec2(down.x, -down.y), Vec2(0.0f)};
    // Must be computed while the offset is still zero; it makes the pivot map to itself.
    turn.offset = pivot - turn(pivot);
    return turn;
}

ScreenMap drawnMap(const GameObject& object, Vec2 screenSize) {
    ScreenMap map;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o->get<RectLayout>() == nullptr || o->localRotation == Quat(1.0f, 0.0f, 0.0f, 0.0f))
            continue;
        if (const auto rect = screenRect(*o, screenSize))
            map = ownTurn(*o, *rect, screenSize).after(map);
    }
    return map;
}

float canvasScale(Vec2 screenSize) {
    const Vec2 reference = referenceScreen(screenSize);
    // A 540 x 1170 screen gives min(0.5, 0.61) = 0.5, so the width decides and height is left
    // over.
    return std::min(screenSize.x / reference.x, screenSize.y / reference.y);
}

std::optional<ScreenRect> screenRect(const GameObject& object, Vec2 screenSize) {
    auto rect = layoutRect(object, screenSize);
    if (!rect || object.get<RectLayout>() == nullptr) return rect;
    const Vec2 scale(object.localScale.x, object.localScale.y);
    const Vec2 pivot = placementOn(*object.get<RectLayout>(), screenSize).pivot;
    const Vec2 pivotPoint = rect->min + pivot * rect->size;
    // The absolute value keeps a mirrored element's size positive; with a negative one, contains
    // could not hold for any point.
    const Vec2 size = rect->size * glm::abs(scale);
    return ScreenRect{pivotPoint - pivot * size, size};
}

bool shownOnScreen(const GameObject& object) {
    if (object.destroyed() || !object.activeInHierarchy()) return false;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (const Canvas* c = o->get<Canvas>(); c != nullptr && !c->enabled) return false;
    }
    return canvasRoot(object) != nullptr;
}

std::vector<GameObject*> drawOrder(const Scene& scene) {
    std::vector<GameObject*> roots;
    for (GameObject* object : scene.objects()) {
        if (object->get<Canvas>() != nullptr &&
            (object->parent() == nullptr || canvasRoot(*object->parent()) == nullptr)) {
            roots.push_back(object);
        }
    }
    // Stable, so canvases with equal sortOrder keep the scene's order. Only outermost canvases are
    // sorted; a nested one comes at its place in the tree, whatever its sortOrder.
    std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
        return a->get<Canvas>()->sortOrder < b->get<Canvas>()->sortOrder;
    });
    std::vector<GameObject*> out;
    for (GameObject* root : roots) {
        // collect checks activeSelf alone, so an inactive parent above the canvas has to be caught
        // here.
        if (root->activeInHierarchy()) collect(root, out);
    }
    return out;
}

GameObject* touchTargetAt(const Scene& scene, Vec2 point, Vec2 screenSize) {
    const auto order = drawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* object = *it;
        const Image* image = object->get<Image>();
        const Button* button = object->get<Button>();
        // A button that cannot be pressed lets touches through to what lies under it, so two
        // buttons can share a place and take turns.
        const bool target = (button != nullptr && button->interactable) ||
                            (image != nullptr && image->enabled && image->blocksTouches);
        if (!target) continue;
        auto rect = screenRect(*object, screenSize);
        if (!rect) continue;
        // An element turned edge-on has no inverse and cannot be hit; the search goes on to what
        // was drawn before it.
        const auto local = drawnMap(*object, screenSize).inverse(point);
        if (local && rect->contains(*local)) return object;
    }
    return nullptr;
}

}  // namespace runtime
