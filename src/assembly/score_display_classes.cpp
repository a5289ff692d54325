// The four score display classes of the game.
#include "gameflow/score_display.hpp"

#include "gameflow/score_display_impl.hpp"

namespace game {

template class ScoreDisplay<PlayScoreDisplayTraits>;
template class ScoreDisplay<EasyReviveScoreDisplayTraits>;
template class ScoreDisplay<HardReviveScoreDisplayTraits>;
template class ScoreDisplay<CrazyReviveScoreDisplayTraits>;

}  // namespace game
