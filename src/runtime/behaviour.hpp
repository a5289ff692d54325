// Base of every game behaviour: a plain class attached to a scene object, called by the
// runtime through four hooks in the frame order that Runtime::frame writes down:
//   onCreate      when the object is created (scene load, copy)
//   onFirstFrame  once, before the behaviour's first onFrame
//   onFrame       every frame
//   onLateFrame   every frame, after all onFrame hooks and the resumed timed routines
// Behaviours of inactive objects get no hooks. A behaviour reaches the runtime's services only
// through the accessors below.
#pragma once

#include <string_view>

#include "runtime/game_object.hpp"
#include "runtime/refs.hpp"
#include "runtime/routine.hpp"

namespace runtime {

class Runtime;

// One address per class: names the exact class a behaviour was made as, for builds without RTTI.
template <class T>
const void* behaviourTypeTag() {
    static char tag;  // written never; its address is the tag (a writable one is never merged)
    return &tag;
}

class Behaviour {
public:
    virtual ~Behaviour() = default;

    virtual void onCreate() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}

    GameObject& object() const { return *object_; }
    bool isDestroyed() const { return object_ == nullptr || object_->destroyed(); }
    // Class name as registered; empty for behaviours created in code.
    std::string_view className() const { return className_; }
    // The exact class the registry made this behaviour as (null for one made in code).
    const void* typeTag() const { return typeTag_; }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;  // copies are made by the registry's clone

    Runtime& runtime() const { return *runtime_; }
    // Begins a timed routine owned by this behaviour (it has already run to its first pause).
    void begin(Routine routine);
    // First active object of the current scene with this exact name, or nullptr.
    GameObject* find(std::string_view name) const;
    // The behaviour of class T on the first active object named `name`, as a checked handle.
    template <class T>
    BehaviourRef<T> findBehaviour(std::string_view name) const {
        GameObject* found = find(name);
        return found != nullptr ? BehaviourRef<T>(found->behaviour<T>()) : BehaviourRef<T>();
    }

private:
    friend class Runtime;
    friend class Scene;
    friend class BehaviourRegistry;
    const void* typeTag_ = nullptr;
    Runtime* runtime_ = nullptr;
    GameObject* object_ = nullptr;
    std::string_view className_;
    bool created_ = false;
    bool started_ = false;
};

// With RTTI any behaviour of class T or one derived from it answers; the browser build has no
// RTTI (it would ship a name for every class) and matches the exact class the registry made.
template <class T>
T* GameObject::behaviour() const {
    for (const auto& b : behaviours_) {
#if defined(__GXX_RTTI) || defined(__cpp_rtti)
        if (auto* typed = dynamic_cast<T*>(b.get())) return typed;
#else
        if (b->typeTag() == behaviourTypeTag<T>()) return static_cast<T*>(b.get());
#endif
    }
    return nullptr;
}

}  // namespace runtime
