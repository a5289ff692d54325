#include "platform/registry.hpp"

namespace game {

// Leaves the registry untouched; the cast only quiets the unused-parameter warning.
void registerGameflowBehaviours(platform::BehaviourRegistry& registry) {
    (void)registry;
}

}  // namespace game
