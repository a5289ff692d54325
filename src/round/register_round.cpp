/*
 * Accepts the behaviour registry and leaves it unchanged, registering nothing.
 */
#include "platform/registry.hpp"

namespace game {

void registerRoundBehaviours(platform::BehaviourRegistry& registry) {
    (void)registry;
}

}  // namespace game
