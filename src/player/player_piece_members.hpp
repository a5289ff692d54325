// The member table of the player piece family: partner classes, the score and star counters a
// round clear raises, whether a light follows the piece, and whether the class declares the two
// unused weather effects (Rain, Snow) that scene data of the easy members may set.
#pragma once

#include "roster/class_names.hpp"

namespace game {

struct EasyPlayPieceTraits {
    using Guide = NewBehaviourScript;
    using TilePicker = CameraPerspective;
    using GameOver = GameoverManager;
    using ScoreDisplayClass = ScoreManager;
    using StarCounter = starscount;
    using ScoreboardClass = ScoreboardManager;
    static constexpr bool kHasLight = false;
    static constexpr bool kHasWeather = true;
};
struct HardPlayPieceTraits {
    using Guide = NewBehaviourScript2;
    using TilePicker = CameraPerspective2;
    using GameOver = GameoverManager2;
    using ScoreDisplayClass = ScoreManager;
    using StarCounter = starscount;
    using ScoreboardClass = ScoreboardManager2;
    static constexpr bool kHasLight = false;
    static constexpr bool kHasWeather = false;
};
struct CrazyPlayPieceTraits {
    using Guide = NewBehaviourScript3;
    using TilePicker = CameraPerspective3;
    using GameOver = GameoverManager3;
    using ScoreDisplayClass = ScoreManager;
    using StarCounter = starscount;
    using ScoreboardClass = ScoreboardManager3;
    static constexpr bool kHasLight = true;
    static constexpr bool kHasWeather = false;
};
struct EasyRevivePieceTraits {
    using Guide = RNewBehaviourScript;
    using TilePicker = RCameraPerspective;
    using GameOver = RGameoverManager;
    using ScoreDisplayClass = RScoreManager;
    using StarCounter = starscount;
    using ScoreboardClass = RScoreboardManager;
    static constexpr bool kHasLight = false;
    static constexpr bool kHasWeather = true;
};
struct HardRevivePieceTraits {
    using Guide = RRNewBehaviourScript2;
    using TilePicker = RRCameraPerspective2;
    using GameOver = RRGameoverManager2;
    using ScoreDisplayClass = RRScoreManager2;
    using StarCounter = starscount;
    using ScoreboardClass = RRScoreboardManager2;
    static constexpr bool kHasLight = false;
    static constexpr bool kHasWeather = false;
};
struct CrazyRevivePieceTraits {
    using Guide = RRRNewBehaviourScript3;
    using TilePicker = RRRCameraPerspective3;
    using GameOver = RRRGameoverManager3;
    using ScoreDisplayClass = RRRScoreManager3;
    using StarCounter = starscount;
    using ScoreboardClass = RRRScoreboardManager3;
    static constexpr bool kHasLight = true;
    static constexpr bool kHasWeather = false;
};

}  // namespace game
