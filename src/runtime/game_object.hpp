// A named scene object: hierarchy, transform, its components (at most one of each kind) and
// the behaviours attached to it. Objects live in a Scene, which creates, copies and destroys them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/component_types.hpp"
#include "runtime/math.hpp"
#include "runtime/object_id.hpp"

namespace runtime {

class Behaviour;
class Scene;

class GameObject {
public:
    GameObject(Scene& scene, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    ObjectId id() const { return id_; }
    Scene& scene() const { return *scene_; }

    // ---- active flag and hierarchy
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active) { active_ = active; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    bool destroyed() const { return destroyed_; }
    // Marked objects move over to the next scene when one is loaded (roots only).
    bool keptAcrossLoads() const { return kept_; }
    void keepAcrossLoads() { kept_ = true; }

    // ---- transform: local values, and world values through the parent chain
    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};

    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 position);
    Quat worldRotation() const;
    void setWorldRotation(Quat rotation);
    glm::mat4 worldMatrix() const;
    // Turns the object about the world's vertical axis by the given degrees.
    void turnAboutWorldVertical(float degrees);

    // ---- components
    template <class C>
    C* get();
    template <class C>
    const C* get() const {
        return const_cast<GameObject*>(this)->get<C>();
    }
    template <class C>
    C& add(C component = {}) {
        auto& slot = components_.slot<C>();
        slot = std::move(component);
        return *slot;
    }
    const ComponentSet& components() const { return components_; }

    // ---- behaviours
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    template <class T>
    T* behaviour() const;
    // First text on this object or among its descendants, depth first.
    Text* firstTextInTree();

private:
    friend class Scene;

    Scene* scene_;
    ObjectId id_;
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool kept_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;

    ComponentSet components_;

    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

template <class C>
C* GameObject::get() {
    auto& slot = components_.slot<C>();
    return slot ? &*slot : nullptr;
}

}  // namespace runtime
