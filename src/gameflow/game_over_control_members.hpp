// The member table of the game-over controller family.
#pragma once

#include "roster/class_names.hpp"

namespace game {

struct EasyPlayGameOverTraits {
    using PlayerPiece = Character;
    using CountdownBar = TimerEasy;
};
struct HardPlayGameOverTraits {
    using PlayerPiece = Character2;
    using CountdownBar = TimerHard;
};
struct CrazyPlayGameOverTraits {
    using PlayerPiece = Character3;
    using CountdownBar = TimerCrazy;
};
struct EasyReviveGameOverTraits {
    using PlayerPiece = RCharacter;
    using CountdownBar = RTimerEasy;
};
struct HardReviveGameOverTraits {
    using PlayerPiece = RRCharacter2;
    using CountdownBar = RRTimerHard;
};
struct CrazyReviveGameOverTraits {
    using PlayerPiece = RRRCharacter3;
    using CountdownBar = RRRTimerCrazy;
};

}  // namespace game
