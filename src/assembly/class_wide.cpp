/*
 * Puts static values of the game's classes back to fixed starting values in one call, so a later
 * run in the same process does not inherit them. Two templates zero a same-named member across a
 * list of classes; the rest are set one by one.
 */
#include "assembly/class_wide.hpp"

#include "gameflow/score_display.hpp"
#include "gameflow/scoreboard.hpp"
#include "menu/difficulty.hpp"
#include "menu/reset.hpp"
#include "menu/starscount.hpp"
#include "menu/unlock_level.hpp"
#include "presentation/sound.hpp"
#include "round/guide.hpp"

namespace game {

namespace {

template <class... Classes>
void zeroM() {
    ((Classes::m = 0), ...);
}

template <class... Classes>
void zeroScore() {
    ((Classes::score = 0), ...);
}

}  // namespace

void resetClassWideValues() {
    // A class missing from these lists keeps its old value, and the compiler does not complain.
    zeroM<NewBehaviourScript, NewBehaviourScript2, NewBehaviourScript3, RNewBehaviourScript,
          RRNewBehaviourScript2, RRRNewBehaviourScript3>();
    zeroScore<ScoreManager, RScoreManager, RRScoreManager2, RRRScoreManager3, ScoreboardManager,
              ScoreboardManager2, ScoreboardManager3, RScoreboardManager, RRScoreboardManager2,
              RRRScoreboardManager3, starscount, UnlockLevel, UnlockLevel2>();
    Difficulty::unlock = 1;
    Difficulty::unlock2 = 1;
    Sound::volume = 1.0f;
    reset::justReset = false;
}

}  // namespace game
