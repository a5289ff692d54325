// Placeholder bodies: the family is being built; see the header for what it owns.
#include "gameflow/countdown_bar.hpp"
#include "player/player_piece.hpp"
#include "round/guide.hpp"

namespace game {

template <class Traits>
void CountdownBar<Traits>::onFirstFrame() {}

template <class Traits>
void CountdownBar<Traits>::onFrame() {}

template <class Traits>
void CountdownBar<Traits>::describe(platform::ClassBuilder<CountdownBar>&) {}

template class CountdownBar<EasyPlayTimerTraits>;
template class CountdownBar<HardPlayTimerTraits>;
template class CountdownBar<CrazyPlayTimerTraits>;
template class CountdownBar<EasyReviveTimerTraits>;
template class CountdownBar<HardReviveTimerTraits>;
template class CountdownBar<CrazyReviveTimerTraits>;

}  // namespace game
