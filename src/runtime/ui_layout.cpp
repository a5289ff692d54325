#include "runtime/ui_layout.hpp"

#include <algorithm>

namespace runtime {

namespace {

const GameObject* canvasRoot(const GameObject& object) {
    const GameObject* root = nullptr;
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
    const Vec2 anchorLo = parentRect->min + layout->anchorMin * parentRect->size;
    const Vec2 anchorHi = parentRect->min + layout->anchorMax * parentRect->size;
    const Vec2 size = (anchorHi - anchorLo) + layout->size * scale;
    const Vec2 reference = anchorLo + (anchorHi - anchorLo) * layout->pivot;
    const Vec2 pivotPoint = reference + layout->position * scale;
    return ScreenRect{pivotPoint - layout->pivot * size, size};
}

void collect(GameObject* object, std::vector<GameObject*>& out) {
    if (object->destroyed() || !object->activeSelf()) return;
    if (const Canvas* c = object->get<Canvas>(); c != nullptr && !c->enabled) return;
    out.push_back(object);
    for (GameObject* child : object->children()) collect(child, out);
}

}  // namespace

float canvasScale(Vec2 screenSize) {
    return std::min(screenSize.x / kReferenceScreen.x, screenSize.y / kReferenceScreen.y);
}

std::optional<ScreenRect> screenRect(const GameObject& object, Vec2 screenSize) {
    auto rect = layoutRect(object, screenSize);
    if (!rect || object.get<RectLayout>() == nullptr) return rect;
    const Vec2 scale(object.localScale.x, object.localScale.y);
    const Vec2 pivot = object.get<RectLayout>()->pivot;
    const Vec2 pivotPoint = rect->min + pivot * rect->size;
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
    std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
        return a->get<Canvas>()->sortOrder < b->get<Canvas>()->sortOrder;
    });
    std::vector<GameObject*> out;
    for (GameObject* root : roots) {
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
        if (rect && rect->contains(point)) return object;
    }
    return nullptr;
}

}  // namespace runtime
