/*
 * Owns the objects in numbered slots, with side lists of bare pointers by creation order and by
 * name, and one of the behaviours. Destruction has two halves: marking hides an object from find()
 * and get() at once, and flushDestroyed later takes it out of the lists and frees it. Freeing
 * raises the slot's generation, so an old ObjectId no longer matches when the slot is used again.
 */
#include "runtime/scene.hpp"

#include <algorithm>

#include "runtime/behaviour.hpp"

namespace runtime {

Scene::~Scene() {
    // Behaviours go first, while every object they might look at still exists.
    for (auto& slot : slots_) {
        if (slot.object) slot.object->behaviours_.clear();
    }
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken after emplace_back, which may move the slots. The objects are allocated separately, so
    // pointers to them survive that growth.
    Slot& slot = slots_[index];
    slot.object =
        std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    GameObject& object = *slot.object;
    order_.push_back(&object);
    byName_[object.name_].push_back(&object);
    if (parent != nullptr) setParent(object, parent);
    return object;
}

// Keeps both ends of the link in step. The new parent must not be the child or one of its
// descendants, or the walk to the root in destroyAllButKept would not end.
void Scene::setParent(GameObject& child, GameObject* parent) {
    if (child.parent_ != nullptr) std::erase(child.parent_->children_, &child);
    child.parent_ = parent;
    if (parent != nullptr) parent->children_.push_back(&child);
}

Behaviour& Scene::attach(GameObject& object, std::unique_ptr<Behaviour> behaviour,
                         std::string_view className) {
    Behaviour& b = *behaviour;
    b.object_ = &object;
    b.className_ = className;
    object.behaviours_.push_back(std::move(behaviour));
    behaviours_.push_back(&b);
    return b;
}

GameObject* Scene::find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* object : it->second) {
        if (!object->destroyed_ && object->activeInHierarchy()) return object;
    }
    return nullptr;
}

GameObject* Scene::get(ObjectId id) const {
    if (!id.valid() || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    // When the object in slot 3 with generation 1 is freed, the slot moves to generation 2; the
    // handle {3, 1} then fails here even with a new object in the slot.
    if (slot.generation != id.generation || !slot.object || slot.object->destroyed_) return nullptr;
    return slot.object.get();
}

void Scene::markDestroyed(GameObject& object) {
    object.destroyed_ = true;
    anyDestroyed_ = true;
    for (GameObject* child : object.children_) markDestroyed(*child);
}

void Scene::destroy(GameObject& object) {
    markDestroyed(object);
}

void Scene::destroyLater(GameObject& object, double now, float delay) {
    // Keeps the id, not a pointer: if the object is freed earlier by other means, get() finds
    // nothing and the entry simply lapses.
    delayed_.push_back({object.id(), now + static_cast<double>(delay)});
}

void Scene::destroyAllButKept() {
    for (GameObject* object : order_) {
        const GameObject* root = object;
        while (root->parent_ != nullptr) root = root->parent_;
        // The root decides: a kept child under an unkept root goes, and an unkept child under a
        // kept root stays.
        if (!root->kept_) markDestroyed(*object);
    }
    // Delays pending on kept objects are dropped as well.
    delayed_.clear();
}

void Scene::flushDestroyed(double now, const std::function<void(Behaviour&)>& onFree) {
    std::erase_if(delayed_, [&](const DelayedDestroy& d) {
        if (d.at > now) return false;
        if (GameObject* object = get(d.id)) markDestroyed(*object);
        return true;
    });
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;

    // Must come before the loop below deletes behaviours, because the test reads each one through
    // its pointer.
    std::erase_if(behaviours_, [](Behaviour* b) { return b->object().destroyed(); });
    for (GameObject* object : order_) {
        if (!object->destroyed_) continue;
        for (auto& b : object->behaviours_) onFree(*b);
        object->behaviours_.clear();
    }
    std::vector<GameObject*> dead;
    std::erase_if(order_, [&](GameObject* object) {
        if (!object->destroyed_) return false;
        dead.push_back(object);
        return true;
    });
    for (GameObject* object : dead) {
        // Only a surviving parent needs its child list mended. The pointers can still be read
        // here, since objects are freed in the last loop.
        if (object->parent_ != nullptr && !object->parent_->destroyed_) {
            std::erase(object->parent_->children_, object);
        }
    }
    for (GameObject* object : dead) {
        auto named = byName_.find(object->name_);
        std::erase(named->second, object);
        if (named->second.empty()) byName_.erase(named);
    }
    for (GameObject* object : dead) {
        const std::uint32_t index = object->id_.index;  // the object is freed below
        Slot& slot = slots_[index];
        ++slot.generation;
        // After 4294967295 the count wraps to 0 and goes on from 1, so no handle is issued with
        // generation 0.
        if (slot.generation == 0) slot.generation = 1;
        slot.object.reset();
        freeSlots_.push_back(index);
    }
}

std::size_t Scene::liveObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(order_.begin(), order_.end(), [](GameObject* o) { return !o->destroyed_; }));
}

}  // namespace runtime
