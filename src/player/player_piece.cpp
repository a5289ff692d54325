// Placeholder bodies: the family is being built; see the header for what it owns.
#include "player/player_piece.hpp"
#include "gameflow/scoreboard.hpp"
#include "gameflow/score_display.hpp"
#include "gameflow/game_over_control.hpp"
#include "player/tile_picker.hpp"
#include "round/guide.hpp"

namespace game {

template <class Traits>
void PlayerPiece<Traits>::onFirstFrame() {}

template <class Traits>
void PlayerPiece<Traits>::onFrame() {}

template <class Traits>
void PlayerPiece<Traits>::onLateFrame() {}

template <class Traits>
void PlayerPiece<Traits>::describe(platform::ClassBuilder<PlayerPiece>&) {}

template <class Traits>
platform::Routine PlayerPiece<Traits>::Example() {
    // The co_return makes this body a coroutine, so a call yields a Routine; without it, control
    // would run off the end of a function that must return a value.
    co_return;
}

// Explicit instantiation emits the members for each traits type here, so other sources can link to
// them without seeing these template bodies.
template class PlayerPiece<EasyPlayPieceTraits>;
template class PlayerPiece<HardPlayPieceTraits>;
template class PlayerPiece<CrazyPlayPieceTraits>;
template class PlayerPiece<EasyRevivePieceTraits>;
template class PlayerPiece<HardRevivePieceTraits>;
template class PlayerPiece<CrazyRevivePieceTraits>;

}  // namespace game
