// The six tile picker classes of the game, over the real player pieces and guides.
#include "player/tile_picker.hpp"

#include "player/player_piece.hpp"
#include "player/tile_picker_impl.hpp"
#include "round/guide.hpp"

namespace game {

template class TilePicker<EasyPlayPickerTraits>;
template class TilePicker<HardPlayPickerTraits>;
template class TilePicker<CrazyPlayPickerTraits>;
template class TilePicker<EasyRevivePickerTraits>;
template class TilePicker<HardRevivePickerTraits>;
template class TilePicker<CrazyRevivePickerTraits>;

}  // namespace game
