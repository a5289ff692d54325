// Placeholder bodies: the family is being built; see the header for what it owns.
#include "round/guide.hpp"
#include "player/player_piece.hpp"

namespace game {

template <class Traits>
void Guide<Traits>::onFirstFrame() {}

template <class Traits>
void Guide<Traits>::onFrame() {}

template <class Traits>
void Guide<Traits>::describe(platform::ClassBuilder<Guide>&) {}

template <class Traits>
platform::Routine Guide<Traits>::Wait() {
    co_return;
}

template <class Traits>
platform::Routine Guide<Traits>::MoveToPoint(platform::Vec3) {
    co_return;
}

template class Guide<EasyPlayGuideTraits>;
template class Guide<HardPlayGuideTraits>;
template class Guide<CrazyPlayGuideTraits>;
template class Guide<EasyReviveGuideTraits>;
template class Guide<HardReviveGuideTraits>;
template class Guide<CrazyReviveGuideTraits>;

}  // namespace game
