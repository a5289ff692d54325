// The six countdown bar classes of the game, over the real guides and player pieces.
#include "gameflow/countdown_bar.hpp"

#include "gameflow/countdown_bar_impl.hpp"
#include "player/player_piece.hpp"
#include "round/guide.hpp"

namespace game {

template class CountdownBar<EasyPlayTimerTraits>;
template class CountdownBar<HardPlayTimerTraits>;
template class CountdownBar<CrazyPlayTimerTraits>;
template class CountdownBar<EasyReviveTimerTraits>;
template class CountdownBar<HardReviveTimerTraits>;
template class CountdownBar<CrazyReviveTimerTraits>;

}  // namespace game
