/*
 * Adds twelve player classes to the caller's registry, in two families of six, each described by
 * its own static describe as it is added. The function keeps no state of its own; its whole effect
 * is on the registry passed in.
 */
#include "assembly/register_class.hpp"
#include "player/player_piece.hpp"
#include "player/tile_picker.hpp"
#include "runtime/registry.hpp"

namespace game {

void registerPlayerBehaviours(runtime::BehaviourRegistry& registry) {
    registerClass<CameraPerspective>(registry, "CameraPerspective");
    registerClass<CameraPerspective2>(registry, "CameraPerspective2");
    registerClass<CameraPerspective3>(registry, "CameraPerspective3");
    // The number of leading R's follows the digit: one R with no digit, two with 2, three with 3.
    registerClass<RCameraPerspective>(registry, "RCameraPerspective");
    registerClass<RRCameraPerspective2>(registry, "RRCameraPerspective2");
    registerClass<RRRCameraPerspective3>(registry, "RRRCameraPerspective3");
    registerClass<Character>(registry, "Character");
    registerClass<Character2>(registry, "Character2");
    registerClass<Character3>(registry, "Character3");
    registerClass<RCharacter>(registry, "RCharacter");
    registerClass<RRCharacter2>(registry, "RRCharacter2");
    registerClass<RRRCharacter3>(registry, "RRRCharacter3");
}

}  // namespace game
