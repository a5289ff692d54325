/*
 * Adds the menu's classes to the registry it is given, among them the difficulty choice, the star
 * count, level unlocking and the tutorial. Each type must be complete here and have a static
 * describe that accepts the builder, because registerClass calls it straight after adding the
 * type.
 */
#include "assembly/register_class.hpp"
#include "menu/difficulty.hpp"
#include "menu/exit_tutorial.hpp"
#include "menu/level_best.hpp"
#include "menu/play.hpp"
#include "menu/reset.hpp"
#include "menu/starscount.hpp"
#include "menu/tut_manager.hpp"
#include "menu/tutorial_cards.hpp"
#include "menu/unlock_level.hpp"
#include "runtime/registry.hpp"

namespace game {

void registerMenuBehaviours(runtime::BehaviourRegistry& registry) {
    registerClass<Difficulty>(registry, "Difficulty");
    registerClass<Play>(registry, "Play");
    // This name and "reset" begin in lower case in both type and string, unlike their neighbours.
    registerClass<starscount>(registry, "starscount");
    registerClass<UnlockLevel>(registry, "UnlockLevel");
    registerClass<UnlockLevel2>(registry, "UnlockLevel2");
    registerClass<reset>(registry, "reset");
    registerClass<TutManager>(registry, "TutManager");
    registerClass<ExitTutorial>(registry, "ExitTutorial");
    registerClass<LevelBest>(registry, "LevelBest");
    registerClass<TutorialCards>(registry, "TutorialCards");
}

}  // namespace game
