/*
 * Works out an object's active state and world transform by walking up its parents at each call.
 * Nothing is cached, so a moved ancestor shows in the next call. The world setters write only
 * local values, converted through the parent's current transform.
 */
#include "runtime/game_object.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/behaviour.hpp"

namespace runtime {

GameObject::GameObject(Scene& scene, ObjectId id, std::string name)
    : scene_(&scene), id_(id), name_(std::move(name)) {}

// Defaulted here because unique_ptr needs the complete Behaviour to delete it, and the header only
// forward-declares it.
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

glm::mat4 GameObject::worldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                      glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
    return parent_ != nullptr ? parent_->worldMatrix() * local : local;
}

Vec3 GameObject::worldPosition() const {
    // A root object's world position is its local position, bit for bit.
    if (parent_ == nullptr) return localPosition;
    return Vec3(parent_->worldMatrix() * glm::vec4(localPosition, 1.0f));
}

void GameObject::setWorldPosition(Vec3 position) {
    if (parent_ == nullptr) {
        localPosition = position;
        return;
    }
    // Under an unrotated parent at x = 2 with scale 2, world x = 6 becomes local x = 2. A zero
    // scale up the chain has no inverse.
    localPosition = Vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(position, 1.0f));
}

Quat GameObject::worldRotation() const {
    return parent_ != nullptr ? parent_->worldRotation() * localRotation : localRotation;
}

void GameObject::setWorldRotation(Quat rotation) {
    localRotation =
        parent_ != nullptr ? glm::inverse(parent_->worldRotation()) * rotation : rotation;
}

void GameObject::turnAboutWorldVertical(float degrees) {
    // The turn multiplies from the left; from the right it would go about the object's own axis.
    setWorldRotation(glm::angleAxis(glm::radians(degrees), kWorldUp) * worldRotation());
}

Text* GameObject::firstTextInTree() {
    if (Text* text = get<Text>()) return text;
    for (GameObject* child : children_) {
        if (Text* t = child->firstTextInTree()) return t;
    }
    return nullptr;
}

}  // namespace runtime
