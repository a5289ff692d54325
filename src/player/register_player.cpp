/*
 * Accepts the behaviour registry and leaves it unchanged; the cast to void marks the parameter as
 * deliberately unused.
 */
#include "platform/registry.hpp"

namespace game {

void registerPlayerBehaviours(platform::BehaviourRegistry& registry) {
    (void)registry;
}

}  // namespace game
