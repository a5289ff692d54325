/*
 * Lets the bot think once before a frame, passes its taps on as finger 0 of that frame's input,
 * and turns its status into an exit code, or into nothing while the run goes on.
 */
#include "hosts/session/autoplay_run.hpp"

#include <cstdio>

namespace hosts {

std::optional<int> AutoplayRun::beforeFrame(runtime::Runtime& runtime, FrameInput& input) {
    using Status = game::bot::Autoplayer::Status;
    const Status status = bot_.think(runtime, [&input](runtime::Vec2 at) { input.tap(0, at); });
    switch (status) {
        case Status::Running:
            return std::nullopt;
        case Status::Quit:
            return 0;
        case Status::NotEnoughStars:
        case Status::Stuck:
            std::fprintf(stderr, "mirrorstep: %s\n", bot_.message().c_str());
            return status == Status::NotEnoughStars ? kExitNotEnoughStars : kExitStuck;
    }
    return std::nullopt;
}

}  // namespace hosts
