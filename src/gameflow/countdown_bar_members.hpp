// The member table of the countdown bar family.
#pragma once

#include "roster/class_names.hpp"

namespace game {

// Compile-time settings, one struct for each pairing of a level with a play or a revive scene; a
// template that takes one as its Traits gets the guide and piece classes and the constants without
// any lookup at run time. Each revive struct repeats the two constants of its level's play struct
// and differs only in the two classes.
struct EasyPlayTimerTraits {
    using Guide = NewBehaviourScript;
    using PlayerPiece = Character;
    static constexpr float kTimeFactor = 2.0f;
    // Easy cuts the warning when the round is handed back, not on refills.
    static constexpr bool kCutWarningOnRefill = false;
};
struct HardPlayTimerTraits {
    using Guide = NewBehaviourScript2;
    using PlayerPiece = Character2;
    static constexpr float kTimeFactor = 1.5f;
    static constexpr bool kCutWarningOnRefill = true;
};
struct CrazyPlayTimerTraits {
    using Guide = NewBehaviourScript3;
    using PlayerPiece = Character3;
    static constexpr float kTimeFactor = 1.2f;
    static constexpr bool kCutWarningOnRefill = true;
};
// The factor and flag are written out again, not taken from EasyPlayTimerTraits, so a change to
// one alone makes the two scenes differ.
struct EasyReviveTimerTraits {
    using Guide = RNewBehaviourScript;
    using PlayerPiece = RCharacter;
    static constexpr float kTimeFactor = 2.0f;
    static constexpr bool kCutWarningOnRefill = false;
};
struct HardReviveTimerTraits {
    using Guide = RRNewBehaviourScript2;
    using PlayerPiece = RRCharacter2;
    static constexpr float kTimeFactor = 1.5f;
    static constexpr bool kCutWarningOnRefill = true;
};
struct CrazyReviveTimerTraits {
    using Guide = RRRNewBehaviourScript3;
    using PlayerPiece = RRRCharacter3;
    static constexpr float kTimeFactor = 1.2f;
    static constexpr bool kCutWarningOnRefill = true;
};

}  // namespace game
