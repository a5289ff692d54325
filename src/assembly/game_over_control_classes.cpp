// The six game-over controller classes of the game, over the real guides, player pieces and bars.
#include "gameflow/game_over_control.hpp"

#include "gameflow/countdown_bar.hpp"
#include "gameflow/game_over_control_impl.hpp"
#include "player/player_piece.hpp"
#include "round/guide.hpp"

namespace game {

template class GameOverControl<EasyPlayGameOverTraits>;
template class GameOverControl<HardPlayGameOverTraits>;
template class GameOverControl<CrazyPlayGameOverTraits>;
template class GameOverControl<EasyReviveGameOverTraits>;
template class GameOverControl<HardReviveGameOverTraits>;
template class GameOverControl<CrazyReviveGameOverTraits>;

}  // namespace game
