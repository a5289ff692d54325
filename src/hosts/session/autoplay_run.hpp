// The autoplayer as every host runs it: before each frame it looks at the game and may tap, and
// it says when the run is over with the program's exit status: 0 when it is done, 3 when its
// level is locked and the stars do not suffice, 4 when it is stuck (one line on stderr says why).
#pragma once

#include <optional>

#include "bot/autoplayer.hpp"
#include "hosts/session/frame_input.hpp"
#include "runtime/runtime.hpp"

namespace hosts {

inline constexpr int kExitNotEnoughStars = 3;
inline constexpr int kExitStuck = 4;

class AutoplayRun {
public:
    explicit AutoplayRun(game::bot::BotOptions options) : bot_(options) {}

    // Nothing while it plays on; its taps go into `input`, for the coming frame.
    std::optional<int> beforeFrame(runtime::Runtime& runtime, FrameInput& input);
    const game::bot::Autoplayer& bot() const { return bot_; }

private:
    game::bot::Autoplayer bot_;
};

}  // namespace hosts
