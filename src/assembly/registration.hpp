// The one place that registers every behaviour class of the game with the runtime's registry.
#pragma once

#include "runtime/registry.hpp"

namespace game {

void registerAllBehaviours(runtime::BehaviourRegistry& registry);
// A registry with every game class, made once.
const runtime::BehaviourRegistry& gameRegistry();

}  // namespace game
