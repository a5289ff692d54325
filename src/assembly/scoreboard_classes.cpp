// The six scoreboard classes of the game.
#include "gameflow/scoreboard.hpp"

#include "gameflow/scoreboard_impl.hpp"

namespace game {

template class Scoreboard<EasyPlayScoreboardTraits>;
template class Scoreboard<HardPlayScoreboardTraits>;
template class Scoreboard<CrazyPlayScoreboardTraits>;
template class Scoreboard<EasyReviveScoreboardTraits>;
template class Scoreboard<HardReviveScoreboardTraits>;
template class Scoreboard<CrazyReviveScoreboardTraits>;

}  // namespace game
