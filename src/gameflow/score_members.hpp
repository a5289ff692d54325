// The member tables of the score display and scoreboard families.
#pragma once

#include <string_view>

#include "roster/class_names.hpp"
#include "roster/roster.hpp"

namespace game {

// Score displays: play scenes start at 0, revive scenes from the carried "ContScore".
struct PlayScoreDisplayTraits {
    static constexpr bool kRevive = false;
};
struct EasyReviveScoreDisplayTraits {
    static constexpr bool kRevive = true;
};
struct HardReviveScoreDisplayTraits {
    static constexpr bool kRevive = true;
};
struct CrazyReviveScoreDisplayTraits {
    static constexpr bool kRevive = true;
};

// Scoreboards: the level's best key; play scenes store "ContScore" every frame.
struct EasyPlayScoreboardTraits {
    static constexpr std::string_view kBestKey = keys::kHighscoreEasy;
    static constexpr bool kRevive = false;
};
struct HardPlayScoreboardTraits {
    static constexpr std::string_view kBestKey = keys::kHighscoreHard;
    static constexpr bool kRevive = false;
};
struct CrazyPlayScoreboardTraits {
    static constexpr std::string_view kBestKey = keys::kHighscoreCrazy;
    static constexpr bool kRevive = false;
};
struct EasyReviveScoreboardTraits {
    static constexpr std::string_view kBestKey = keys::kHighscoreEasy;
    static constexpr bool kRevive = true;
};
struct HardReviveScoreboardTraits {
    static constexpr std::string_view kBestKey = keys::kHighscoreHard;
    static constexpr bool kRevive = true;
};
struct CrazyReviveScoreboardTraits {
    static constexpr std::string_view kBestKey = keys::kHighscoreCrazy;
    static constexpr bool kRevive = true;
};

}  // namespace game
