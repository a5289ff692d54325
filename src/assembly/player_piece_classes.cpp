// The six player piece classes of the game, over the real guides, pickers, score counters and
// star counter.
#include "player/player_piece.hpp"

#include "gameflow/game_over_control.hpp"
#include "gameflow/score_display.hpp"
#include "gameflow/scoreboard.hpp"
#include "menu/starscount.hpp"
#include "player/player_piece_impl.hpp"
#include "player/tile_picker.hpp"
#include "round/guide.hpp"

namespace game {

template class PlayerPiece<EasyPlayPieceTraits>;
template class PlayerPiece<HardPlayPieceTraits>;
template class PlayerPiece<CrazyPlayPieceTraits>;
template class PlayerPiece<EasyRevivePieceTraits>;
template class PlayerPiece<HardRevivePieceTraits>;
template class PlayerPiece<CrazyRevivePieceTraits>;

}  // namespace game
