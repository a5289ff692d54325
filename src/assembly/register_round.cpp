/*
 * Adds the six classes behind a round to the given registry, each a distinct C++ type with its own
 * name, so each call runs describe for that type alone.
 */
#include "assembly/register_class.hpp"
#include "round/guide.hpp"
#include "runtime/registry.hpp"

namespace game {

void registerRoundBehaviours(runtime::BehaviourRegistry& registry) {
    registerClass<NewBehaviourScript>(registry, "NewBehaviourScript");
    registerClass<NewBehaviourScript2>(registry, "NewBehaviourScript2");
    registerClass<NewBehaviourScript3>(registry, "NewBehaviourScript3");
    registerClass<RNewBehaviourScript>(registry, "RNewBehaviourScript");
    registerClass<RRNewBehaviourScript2>(registry, "RRNewBehaviourScript2");
    registerClass<RRRNewBehaviourScript3>(registry, "RRRNewBehaviourScript3");
}

}  // namespace game
