#include "assembly/registration.hpp"

namespace game {

// Each subsystem registers its own classes.
void registerRoundBehaviours(platform::BehaviourRegistry& registry);
void registerPlayerBehaviours(platform::BehaviourRegistry& registry);
void registerGameflowBehaviours(platform::BehaviourRegistry& registry);
void registerMenuBehaviours(platform::BehaviourRegistry& registry);
void registerPresentationBehaviours(platform::BehaviourRegistry& registry);

void registerAllBehaviours(platform::BehaviourRegistry& registry) {
    registerRoundBehaviours(registry);
    registerPlayerBehaviours(registry);
    registerGameflowBehaviours(registry);
    registerMenuBehaviours(registry);
    registerPresentationBehaviours(registry);
}

const platform::BehaviourRegistry& gameRegistry() {
    static const platform::BehaviourRegistry registry = [] {
        platform::BehaviourRegistry r;
        registerAllBehaviours(r);
        return r;
    }();
    return registry;
}

}  // namespace game
