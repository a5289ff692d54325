// The game's class-wide values (the guides' m, the score counters, the star count, the lock
// flags, the toggle's volume, whether a reset just happened) live for a whole run of the program.
// resetClassWideValues puts them back to their program-start values, for tests that play several
// runs in one process.
#pragma once

namespace game {

void resetClassWideValues();

}  // namespace game
