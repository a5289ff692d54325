/*
 * Fills the given registry with the classes that run a game's flow: timers, game-over control,
 * score displays, scoreboards and the revive, restart and menu buttons. Each call goes through
 * registerClass, which adds the type under the given string and at once hands the new builder to
 * the type's own static describe. The fields and operations are therefore listed by each class,
 * and this function settles just which types take part and under which names.
 */
#include "assembly/register_class.hpp"
#include "gameflow/countdown_bar.hpp"
#include "gameflow/game_over_control.hpp"
#include "gameflow/hurry_look.hpp"
#include "gameflow/menu_button.hpp"
#include "gameflow/restart_button.hpp"
#include "gameflow/revive_button.hpp"
#include "gameflow/score_display.hpp"
#include "gameflow/scoreboard.hpp"
#include "runtime/registry.hpp"

namespace game {

void registerGameflowBehaviours(runtime::BehaviourRegistry& registry) {
    // The name is a separate literal, not derived from the type, so renaming a C++ class leaves
    // its registered name as it was. A mismatched pair would still compile.
    registerClass<TimerEasy>(registry, "TimerEasy");
    registerClass<TimerHard>(registry, "TimerHard");
    registerClass<TimerCrazy>(registry, "TimerCrazy");
    registerClass<RTimerEasy>(registry, "RTimerEasy");
    registerClass<RRTimerHard>(registry, "RRTimerHard");
    registerClass<RRRTimerCrazy>(registry, "RRRTimerCrazy");
    registerClass<HurryLook>(registry, "HurryLook");

    registerClass<GameoverManager>(registry, "GameoverManager");
    registerClass<GameoverManager2>(registry, "GameoverManager2");
    registerClass<GameoverManager3>(registry, "GameoverManager3");
    registerClass<RGameoverManager>(registry, "RGameoverManager");
    registerClass<RRGameoverManager2>(registry, "RRGameoverManager2");
    registerClass<RRRGameoverManager3>(registry, "RRRGameoverManager3");

    // Four names where the game-over and scoreboard groups have six: the one without a prefix has
    // no 2 or 3 form.
    registerClass<ScoreManager>(registry, "ScoreManager");
    registerClass<RScoreManager>(registry, "RScoreManager");
    registerClass<RRScoreManager2>(registry, "RRScoreManager2");
    registerClass<RRRScoreManager3>(registry, "RRRScoreManager3");

    registerClass<ScoreboardManager>(registry, "ScoreboardManager");
    registerClass<ScoreboardManager2>(registry, "ScoreboardManager2");
    registerClass<ScoreboardManager3>(registry, "ScoreboardManager3");
    registerClass<RScoreboardManager>(registry, "RScoreboardManager");
    registerClass<RRScoreboardManager2>(registry, "RRScoreboardManager2");
    registerClass<RRRScoreboardManager3>(registry, "RRRScoreboardManager3");

    registerClass<Revive>(registry, "Revive");
    registerClass<Revive2>(registry, "Revive2");
    registerClass<Revive3>(registry, "Revive3");

    registerClass<Restart>(registry, "Restart");
    registerClass<Restart2>(registry, "Restart2");
    registerClass<Restart3>(registry, "Restart3");

    registerClass<Menu>(registry, "Menu");
}

}  // namespace game
