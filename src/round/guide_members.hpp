// The member table of the guide family: what differs between the six guide classes.
#pragma once

#include "roster/class_names.hpp"

namespace game {

// Each struct here gives the guide template its board's constants at compile time. The flags
// kPlayScene and kHasLight pick branches through if constexpr, so every struct must declare them,
// including where they are false.
struct EasyPlayGuideTraits {
    using PlayerPiece = Character;
    // recordMirror has the landing point's x or z subtracted from this: on this board 0 becomes 2,
    // 1 stays 1 and 2 becomes 0.
    static constexpr float kMirror = 2.0f;  // K: 3x3 board
    static constexpr float kStartDuration = 1.4f;
    static constexpr float kDurationFloor = 1.1f;
    static constexpr float kRotationThreshold = 5.0f;
    static constexpr bool kPlayScene = true;  // writes the difficulty; revive scenes read it
    static constexpr bool kHasLight = false;
    static constexpr bool kLogsFloorClamp = false;
};

struct HardPlayGuideTraits {
    using PlayerPiece = Character2;
    // Tiles are drawn from 0 to 2 here too, so their mirrored coordinate runs from 3 down to 1 and
    // a tile never mirrors onto itself.
    static constexpr float kMirror = 3.0f;  // 4x4 board
    static constexpr float kStartDuration = 1.1f;
    static constexpr float kDurationFloor = 0.9f;
    static constexpr float kRotationThreshold = 1.0f;
    static constexpr bool kPlayScene = true;
    static constexpr bool kHasLight = false;
    static constexpr bool kLogsFloorClamp = false;
};

struct CrazyPlayGuideTraits {
    using PlayerPiece = Character3;
    static constexpr float kMirror = 3.0f;
    static constexpr float kStartDuration = 0.9f;
    static constexpr float kDurationFloor = 0.6f;
    static constexpr float kRotationThreshold = 1.0f;
    static constexpr bool kPlayScene = true;
    // setShown then switches the object's light, if it has one, together with its renderer.
    static constexpr bool kHasLight = true;
    static constexpr bool kLogsFloorClamp = false;
};

struct EasyReviveGuideTraits {
    using PlayerPiece = RCharacter;
    static constexpr float kMirror = 2.0f;
    static constexpr float kStartDuration = 1.5f;
    static constexpr float kDurationFloor = 1.1f;
    static constexpr float kRotationThreshold = 5.0f;
    // With false, the first frame reads the stored path length and hop time instead of writing
    // them; each stored value above 0 replaces the guide's own.
    static constexpr bool kPlayScene = false;
    static constexpr bool kHasLight = false;
    static constexpr bool kLogsFloorClamp = false;
};

struct HardReviveGuideTraits {
    using PlayerPiece = RRCharacter2;
    static constexpr float kMirror = 3.0f;
    static constexpr float kStartDuration = 1.1f;
    static constexpr float kDurationFloor = 0.9f;
    static constexpr float kRotationThreshold = 1.0f;
    static constexpr bool kPlayScene = false;
    static constexpr bool kHasLight = false;
    static constexpr bool kLogsFloorClamp = true;  // logs the lowered hop time when it clamps
};

struct CrazyReviveGuideTraits {
    using PlayerPiece = RRRCharacter3;
    static constexpr float kMirror = 3.0f;
    static constexpr float kStartDuration = 0.9f;
    static constexpr float kDurationFloor = 0.6f;
    static constexpr float kRotationThreshold = 1.0f;
    static constexpr bool kPlayScene = false;
    static constexpr bool kHasLight = true;
    static constexpr bool kLogsFloorClamp = false;
};

}  // namespace game
