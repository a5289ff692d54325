// Checked references that may outlive a frame: to an object, a component on an object, or a
// behaviour. A reference to something destroyed reads as missing (nullptr), never as freed memory.
// Asset names: audio clips, given their sound by the hosts (sprites: art_names.hpp).
#pragma once

#include <string>

#include "runtime/art_names.hpp"
#include "runtime/scene.hpp"

namespace runtime {

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object)  // NOLINT: a found object converts to a reference
        : scene_(object != nullptr ? &object->scene() : nullptr),
          id_(object != nullptr ? object->id() : ObjectId{}) {}

    GameObject* get() const { return scene_ != nullptr ? scene_->get(id_) : nullptr; }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }

private:
    Scene* scene_ = nullptr;
    ObjectId id_;
};

template <class C>
class ComponentRef {
public:
    ComponentRef() = default;
    explicit ComponentRef(GameObject* object) : object_(object) {}

    C* get() const {
        GameObject* object = object_.get();
        return object != nullptr ? object->get<C>() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* object() const { return object_.get(); }

private:
    ObjectRef object_;
};

template <class T>
class BehaviourRef {
public:
    BehaviourRef() = default;
    explicit BehaviourRef(T* behaviour);

    T* get() const {
        return behaviour_ != nullptr && object_.get() != nullptr ? behaviour_ : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    ObjectRef object_;
    T* behaviour_ = nullptr;
};

template <class T>
BehaviourRef<T>::BehaviourRef(T* behaviour)
    : object_(behaviour != nullptr ? &behaviour->object() : nullptr), behaviour_(behaviour) {}

struct AudioClip {
    std::string name;
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace runtime
