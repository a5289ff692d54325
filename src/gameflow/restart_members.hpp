// The member table of the restart family: the play scene each level starts afresh in.
#pragma once

#include <string_view>

#include "roster/roster.hpp"

namespace game {

struct EasyRestartTraits {
    static constexpr std::string_view kPlayScene = scenes::kEasyPlay;
};
struct HardRestartTraits {
    static constexpr std::string_view kPlayScene = scenes::kHardPlay;
};
struct CrazyRestartTraits {
    static constexpr std::string_view kPlayScene = scenes::kCrazyPlay;
};

}  // namespace game
