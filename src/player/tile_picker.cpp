// Placeholder bodies: the family is being built; see the header for what it owns.
#include "player/tile_picker.hpp"
#include "round/guide.hpp"
#include "player/player_piece.hpp"

namespace game {

template <class Traits>
void TilePicker<Traits>::onFirstFrame() {}

template <class Traits>
void TilePicker<Traits>::onFrame() {}

template <class Traits>
void TilePicker<Traits>::describe(platform::ClassBuilder<TilePicker>&) {}

template class TilePicker<EasyPlayPickerTraits>;
template class TilePicker<HardPlayPickerTraits>;
template class TilePicker<CrazyPlayPickerTraits>;
template class TilePicker<EasyRevivePickerTraits>;
template class TilePicker<HardRevivePickerTraits>;
template class TilePicker<CrazyRevivePickerTraits>;

}  // namespace game
