// Placeholder bodies: the family is being built; see the header for what it owns.
#include "gameflow/scoreboard.hpp"

namespace game {

template <class Traits>
void Scoreboard<Traits>::onCreate() {}

template <class Traits>
void Scoreboard<Traits>::onFrame() {}

template <class Traits>
void Scoreboard<Traits>::describe(platform::ClassBuilder<Scoreboard>&) {}

template class Scoreboard<EasyPlayScoreboardTraits>;
template class Scoreboard<HardPlayScoreboardTraits>;
template class Scoreboard<CrazyPlayScoreboardTraits>;
template class Scoreboard<EasyReviveScoreboardTraits>;
template class Scoreboard<HardReviveScoreboardTraits>;
template class Scoreboard<CrazyReviveScoreboardTraits>;

}  // namespace game
