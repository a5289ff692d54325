// The objects on show: creation, lookup by name and by handle, the hierarchy, and deferred
// destruction. Objects are freed at one point of the frame (flushDestroyed), so a pointer taken
// during a frame stays valid until that frame ends; a handle to a destroyed object reads as missing
// at once. The scene also keeps every behaviour in creation order for the runtime's hook phases.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/game_object.hpp"

namespace runtime {

class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& create(std::string name, GameObject* parent = nullptr);
    void setParent(GameObject& child, GameObject* parent);
    // Attaches a behaviour; the runtime calls its hooks.
    Behaviour& attach(GameObject& object, std::unique_ptr<Behaviour> behaviour,
                      std::string_view className);

    // First object, in creation order, that is active in the hierarchy and has this exact name.
    GameObject* find(std::string_view name) const;
    // The live object behind a handle, or nullptr once it is destroyed.
    GameObject* get(ObjectId id) const;

    // Marks the object and its descendants destroyed now; they are freed at the next flush.
    void destroy(GameObject& object);
    // Destroys the object once `delay` seconds of runtime time have passed after `now`.
    void destroyLater(GameObject& object, double now, float delay);
    // Destroys every object that is not kept across scene loads.
    void destroyAllButKept();
    // Applies due delayed destructions, then frees every destroyed object. `onFree` sees each
    // behaviour before it is deleted.
    void flushDestroyed(double now, const std::function<void(Behaviour&)>& onFree);

    // Objects in creation order (destroyed ones included until the flush).
    const std::vector<GameObject*>& objects() const { return order_; }
    // Behaviours in creation order (of destroyed objects too, until the flush).
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    std::size_t liveObjectCount() const;

private:
    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    struct DelayedDestroy {
        ObjectId id;
        double at;
    };
    void markDestroyed(GameObject& object);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<GameObject*> order_;
    std::vector<Behaviour*> behaviours_;
    std::vector<DelayedDestroy> delayed_;
    bool anyDestroyed_ = false;

    // Objects by name, each list in creation order: find() is a hash lookup, not a walk.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
};

}  // namespace runtime
