// A named scene object: hierarchy, transform, its components (at most one of each kind) and
// the behaviours attached to it. Objects live in a Scene, which creates, copies and destroys them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/components.hpp"
#include "platform/math.hpp"
#include "platform/object_id.hpp"

namespace platform {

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
        auto& slot = slotOf<C>();
        slot = std::move(component);
        return *slot;
    }

    // ---- behaviours
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    template <class T>
    T* behaviour() const;
    // First text on this object or among its descendants, depth first.
    Text* firstTextInTree();

private:
    friend class Scene;
    template <class C>
    std::optional<C>& slotOf();

    Scene* scene_;
    ObjectId id_;
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool kept_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;

    std::optional<Renderer> renderer_;
    std::optional<Light> light_;
    std::optional<BoxCollider> collider_;
    std::optional<ParticleEffect> particles_;
    std::optional<AudioSource> audio_;
    std::optional<Camera> camera_;
    std::optional<Canvas> canvas_;
    std::optional<RectLayout> rect_;
    std::optional<Text> text_;
    std::optional<Image> image_;
    std::optional<Button> button_;

    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

template <class C>
std::optional<C>& GameObject::slotOf() {
    if constexpr (std::is_same_v<C, Renderer>)
        return renderer_;
    else if constexpr (std::is_same_v<C, Light>)
        return light_;
    else if constexpr (std::is_same_v<C, BoxCollider>)
        return collider_;
    else if constexpr (std::is_same_v<C, ParticleEffect>)
        return particles_;
    else if constexpr (std::is_same_v<C, AudioSource>)
        return audio_;
    else if constexpr (std::is_same_v<C, Camera>)
        return camera_;
    else if constexpr (std::is_same_v<C, Canvas>)
        return canvas_;
    else if constexpr (std::is_same_v<C, RectLayout>)
        return rect_;
    else if constexpr (std::is_same_v<C, Text>)
        return text_;
    else if constexpr (std::is_same_v<C, Image>)
        return image_;
    else {
        static_assert(std::is_same_v<C, Button>, "not a component kind");
        return button_;
    }
}

template <class C>
C* GameObject::get() {
    auto& slot = slotOf<C>();
    return slot ? &*slot : nullptr;
}

}  // namespace platform
