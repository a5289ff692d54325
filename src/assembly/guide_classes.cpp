// The six guide classes of the game, over the real player pieces.
#include "round/guide.hpp"

#include "player/player_piece.hpp"
#include "round/guide_impl.hpp"

namespace game {

template class Guide<EasyPlayGuideTraits>;
template class Guide<HardPlayGuideTraits>;
template class Guide<CrazyPlayGuideTraits>;
template class Guide<EasyReviveGuideTraits>;
template class Guide<HardReviveGuideTraits>;
template class Guide<CrazyReviveGuideTraits>;

}  // namespace game
