// Placeholder bodies: the family is being built; see the header for what it owns.
#include "gameflow/score_display.hpp"

namespace game {

template <class Traits>
void ScoreDisplay<Traits>::onCreate() {}

template <class Traits>
void ScoreDisplay<Traits>::onFrame() {}

template <class Traits>
void ScoreDisplay<Traits>::describe(platform::ClassBuilder<ScoreDisplay>&) {}

template class ScoreDisplay<PlayScoreDisplayTraits>;
template class ScoreDisplay<EasyReviveScoreDisplayTraits>;
template class ScoreDisplay<HardReviveScoreDisplayTraits>;
template class ScoreDisplay<CrazyReviveScoreDisplayTraits>;

}  // namespace game
