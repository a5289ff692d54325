// The one place that registers every behaviour class of the game with the runtime's registry.
#pragma once

#include "platform/registry.hpp"

namespace game {

void registerAllBehaviours(platform::BehaviourRegistry& registry);
// A registry with every game class, made once.
const platform::BehaviourRegistry& gameRegistry();

}  // namespace game
