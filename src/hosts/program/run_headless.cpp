/*
 * Takes a windowless run from options to exit code: it builds the host, loads the first scene,
 * steps frames, stores the settings and reports. With the autoplayer, the run lasts until the bot
 * is done or --frames is reached; otherwise it is a set number of frames.
 */
#include "hosts/program/run_headless.hpp"

#include <cstdio>

#include "assembly/registration.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/program/host_options.hpp"
#include "hosts/session/autoplay_run.hpp"
#include "hosts/session/first_scene.hpp"
#include "hosts/session/report.hpp"

namespace hosts {

int runHeadless(const CommandLine& options) {
    std::string problem;
    const std::optional<HeadlessOptions> hostOptions = headlessOptionsFor(options, problem);
    if (!hostOptions) {
        std::fprintf(stderr, "mirrorstep: %s\n", problem.c_str());
        return 1;
    }
    HeadlessHost host(game::gameRegistry(), *hostOptions);
    if (!loadFirstScene(host.session(), firstSceneOf(options), options.verbose)) return 1;

    int exitCode = 0;
    std::optional<AutoplayRun> autoplay;
    if (options.bot) {
        autoplay.emplace(options.botOptions);
        for (;;) {
            if (options.frames && host.framesRun() >= *options.frames) break;
            // Has to come before step(): the bot's input goes into nextInput(), which that step
            // consumes.
            if (const auto done = autoplay->beforeFrame(host.runtime(), host.nextInput())) {
                exitCode = *done;
                break;
            }
            host.step();
        }
    } else {
        const std::uint64_t frames = options.frames.value_or(kDefaultFrames);
        for (std::uint64_t i = 0; i < frames; ++i) host.step();
    }
    host.finish();
    if (options.report) {
        const auto out = gameReport(host.session(), autoplay ? &autoplay->bot() : nullptr);
        // printReport stands first in the condition so that the report is tried even after a
        // failed run. Its own failure only turns 0 into 1; a bot's exit code of 2, say, would stay
        // 2.
        if (!printReport(out, host.runtime().settings()) && exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

}  // namespace hosts
