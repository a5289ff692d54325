/*
 * Leaves the registry it is given unchanged and registers nothing.
 */
#include "platform/registry.hpp"

namespace game {

void registerMenuBehaviours(platform::BehaviourRegistry& registry) {
    (void)registry;
}

}  // namespace game
