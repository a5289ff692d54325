// Names the game shares across its scenes: scene names, the objects behaviours find each other
// by, and the keys of the stored settings. Scene files use the same strings.
#pragma once

#include <string_view>

#include "runtime/settings_text.hpp"

namespace game {

namespace scenes {
inline constexpr std::string_view kMenu = "Menu";
inline constexpr std::string_view kEasyPlay = "SampleScene";
inline constexpr std::string_view kHardPlay = "HardScene";
inline constexpr std::string_view kCrazyPlay = "CrazyScene";
inline constexpr std::string_view kEasyRevive = "ReviveScene";
inline constexpr std::string_view kHardRevive = "HardReviveScene";
inline constexpr std::string_view kCrazyRevive = "CrazyReviveScene";
}  // namespace scenes

namespace objects {
inline constexpr std::string_view kGuide = "Sphere";
inline constexpr std::string_view kPlayerPiece = "Character";
inline constexpr std::string_view kMainCamera = "Main Camera";
inline constexpr std::string_view kTimer = "Timer";
inline constexpr std::string_view kCanvas = "Canvas";
inline constexpr std::string_view kPlane = "Plane";
inline constexpr std::string_view kMedalImage = "MedalImage";
inline constexpr std::string_view kBackground = "Background";
inline constexpr std::string_view kPlayButton = "PlayButton";
inline constexpr std::string_view kDifficultyButton = "DifficultyButton";
inline constexpr std::string_view kStarCount = "StarCount";        // the menu's stars
inline constexpr std::string_view kReviveButton = "ReviveButton";  // a play scene's game over
inline constexpr std::string_view kResetPanel = "ResetPanel";      // the question RESET asks
inline constexpr std::string_view kResetNotice = "ResetNotice";    // the menu after a reset
// The menu's HELP: a picture, or cards of words.
inline constexpr std::string_view kTutorialPanel = "TutorialPanel";
inline constexpr std::string_view kTutorialRule = "TutorialRule";  // its first card: the rule
inline constexpr std::string_view kTutorialTurn = "TutorialTurn";  // its second: the line turns
}  // namespace objects

namespace keys {
inline constexpr std::string_view kMoves123 = "moves123";
inline constexpr std::string_view kMovementDuration = "movementDuration";
inline constexpr std::string_view kVolume = "volume";
inline constexpr std::string_view kHighscoreEasy = "highscore";
inline constexpr std::string_view kHighscoreHard = "highscore2";
inline constexpr std::string_view kHighscoreCrazy = "highscore3";
inline constexpr std::string_view kContScore = "ContScore";
inline constexpr std::string_view kStarsScore = "starsscore";
inline constexpr std::string_view kUnlocked = "unlocked";
inline constexpr std::string_view kUnlocked2 = "unlocked2";

// The type the game reads and writes each key as: a settings file that files one under the other
// type is read as this one when the number converts exactly. The best scores, the score a revive
// continues from and the stars are counts, which the game never stores below 0: a stored one
// below 0 is refused on its own and the rest of the file read. The lock flags stay plain ints:
// the menu already copes with a flag other than 0 and 1.
inline runtime::SettingTypes storedTypes() {
    using runtime::SettingType;
    return {{std::string(kMoves123), SettingType::Float},
            {std::string(kMovementDuration), SettingType::Float},
            {std::string(kVolume), SettingType::Float},
            {std::string(kHighscoreEasy), SettingType::Count},
            {std::string(kHighscoreHard), SettingType::Count},
            {std::string(kHighscoreCrazy), SettingType::Count},
            {std::string(kContScore), SettingType::Count},
            {std::string(kStarsScore), SettingType::Count},
            {std::string(kUnlocked), SettingType::Int},
            {std::string(kUnlocked2), SettingType::Int}};
}
}  // namespace keys

namespace placements {
inline constexpr std::string_view kRewardedVideo = "rewardedVideo";
inline constexpr std::string_view kBanner = "bannerPlacement";
}  // namespace placements

// The advertising service's game identifier, a build setting (MIRRORSTEP_AD_GAME_ID).
inline constexpr std::string_view kAdGameId = MIRRORSTEP_AD_GAME_ID;

}  // namespace game
