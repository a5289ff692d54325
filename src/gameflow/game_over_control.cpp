// Placeholder bodies: the family is being built; see the header for what it owns.
#include "gameflow/game_over_control.hpp"
#include "gameflow/countdown_bar.hpp"
#include "player/player_piece.hpp"

namespace game {

template <class Traits>
void GameOverControl<Traits>::onFirstFrame() {}

template <class Traits>
void GameOverControl<Traits>::onFrame() {}

template <class Traits>
void GameOverControl<Traits>::describe(platform::ClassBuilder<GameOverControl>&) {}

template class GameOverControl<EasyPlayGameOverTraits>;
template class GameOverControl<HardPlayGameOverTraits>;
template class GameOverControl<CrazyPlayGameOverTraits>;
template class GameOverControl<EasyReviveGameOverTraits>;
template class GameOverControl<HardReviveGameOverTraits>;
template class GameOverControl<CrazyReviveGameOverTraits>;

}  // namespace game
