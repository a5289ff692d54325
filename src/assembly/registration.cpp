/*
 * Gathers the subsystems' registration functions into one call and keeps a single filled registry
 * for the whole program. The first use of gameRegistry() builds it, and later calls return the
 * same object.
 */
#include "assembly/registration.hpp"

namespace game {

// Each subsystem registers its own classes.
void registerRoundBehaviours(runtime::BehaviourRegistry& registry);
void registerPlayerBehaviours(runtime::BehaviourRegistry& registry);
void registerGameflowBehaviours(runtime::BehaviourRegistry& registry);
void registerMenuBehaviours(runtime::BehaviourRegistry& registry);
void registerPresentationBehaviours(runtime::BehaviourRegistry& registry);

// A subsystem left out here still compiles, but its classes would be absent from gameRegistry().
void registerAllBehaviours(runtime::BehaviourRegistry& registry) {
    registerRoundBehaviours(registry);
    registerPlayerBehaviours(registry);
    registerGameflowBehaviours(registry);
    registerMenuBehaviours(registry);
    registerPresentationBehaviours(registry);
}

const runtime::BehaviourRegistry& gameRegistry() {
    // C++ runs this initialiser once, even if several threads arrive together. The lambda fills a
    // mutable local, since registration needs a non-const reference, and the result is const from
    // then on.
    static const runtime::BehaviourRegistry registry = [] {
        runtime::BehaviourRegistry r;
        registerAllBehaviours(r);
        return r;
    }();
    return registry;
}

}  // namespace game
