// The member table of the tile picker family: board size and partner classes.
#pragma once

#include "roster/class_names.hpp"

namespace game {

struct EasyPlayPickerTraits {
    using PlayerPiece = Character;
    using Guide = NewBehaviourScript;
    static constexpr int kTileRows = 9;  // 3x3 board: rows 1 to 9 of the tile table
};
struct HardPlayPickerTraits {
    using PlayerPiece = Character2;
    using Guide = NewBehaviourScript2;
    static constexpr int kTileRows = 16;
};
struct CrazyPlayPickerTraits {
    using PlayerPiece = Character3;
    using Guide = NewBehaviourScript3;
    static constexpr int kTileRows = 16;
};
struct EasyRevivePickerTraits {
    using PlayerPiece = RCharacter;
    using Guide = RNewBehaviourScript;
    static constexpr int kTileRows = 9;
};
struct HardRevivePickerTraits {
    using PlayerPiece = RRCharacter2;
    using Guide = RRNewBehaviourScript2;
    static constexpr int kTileRows = 16;
};
struct CrazyRevivePickerTraits {
    using PlayerPiece = RRRCharacter3;
    using Guide = RRRNewBehaviourScript3;
    static constexpr int kTileRows = 16;
};

}  // namespace game
