#include "menu/reset.hpp"

#include "menu/difficulty.hpp"
#include "menu/starscount.hpp"
#include "menu/unlock_level.hpp"
#include "roster/roster.hpp"
#include "runtime/runtime.hpp"

namespace game {

void reset::Reset() {
    runtime().settings().deleteAll();
    starscount::score = 0;
    UnlockLevel::score = 0;
    UnlockLevel2::score = 0;
    Difficulty::unlock = 1;
    Difficulty::unlock2 = 1;
    runtime().requestSceneLoad(scenes::kMenu);
}

void reset::describe(runtime::ClassBuilder<reset>& c) {
    c.operation("Reset", &reset::Reset);
}

}  // namespace game
