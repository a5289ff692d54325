/*
 * Registers nothing: the registry is accepted and left untouched.
 */
#include "platform/registry.hpp"

namespace game {

void registerPresentationBehaviours(platform::BehaviourRegistry& registry) {
    (void)registry;
}

}  // namespace game
