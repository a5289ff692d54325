// The member table of the revive button family: the revive scene each level continues in.
// The placement, the game identifier and test mode are the same for all three.
#pragma once

#include <string_view>

#include "roster/roster.hpp"

namespace game {

// Rewarded videos are requested in test mode.
inline constexpr bool kAdTestMode = true;

struct EasyReviveButtonTraits {
    static constexpr std::string_view kReviveScene = scenes::kEasyRevive;
};
struct HardReviveButtonTraits {
    static constexpr std::string_view kReviveScene = scenes::kHardRevive;
};
struct CrazyReviveButtonTraits {
    static constexpr std::string_view kReviveScene = scenes::kCrazyRevive;
};

}  // namespace game
