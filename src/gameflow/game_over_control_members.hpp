// The member table of the game-over controller family: the guide (whose path names the right
// tile), the player piece and the countdown bar each member reads.
#pragma once

#include "roster/class_names.hpp"

namespace game {

struct EasyPlayGameOverTraits {
    using Guide = NewBehaviourScript;
    using PlayerPiece = Character;
    using CountdownBar = TimerEasy;
};
struct HardPlayGameOverTraits {
    using Guide = NewBehaviourScript2;
    using PlayerPiece = Character2;
    using CountdownBar = TimerHard;
};
struct CrazyPlayGameOverTraits {
    using Guide = NewBehaviourScript3;
    using PlayerPiece = Character3;
    using CountdownBar = TimerCrazy;
};
struct EasyReviveGameOverTraits {
    using Guide = RNewBehaviourScript;
    using PlayerPiece = RCharacter;
    using CountdownBar = RTimerEasy;
};
struct HardReviveGameOverTraits {
    using Guide = RRNewBehaviourScript2;
    using PlayerPiece = RRCharacter2;
    using CountdownBar = RRTimerHard;
};
struct CrazyReviveGameOverTraits {
    using Guide = RRRNewBehaviourScript3;
    using PlayerPiece = RRRCharacter3;
    using CountdownBar = RRRTimerCrazy;
};

}  // namespace game
