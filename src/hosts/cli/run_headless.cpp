/*
 * Runs the game without a window, either led by the autoplayer or for a fixed number of frames,
 * and prints the report if asked. Exit code 1 means the run could not start, 3 that the autoplayer
 * lacked stars, 4 that it got stuck.
 */
#include <cstdio>

#include <nlohmann/json.hpp>

#include "assembly/registration.hpp"
#include "bot/autoplayer.hpp"
#include "hosts/cli/command_line.hpp"
#include "hosts/cli/host_options.hpp"
#include "hosts/cli/report.hpp"
#include "hosts/cli/start_scene.hpp"
#include "hosts/headless/headless_host.hpp"
#include "menu/starscount.hpp"
#include "roster/roster.hpp"

namespace hosts {

int runHeadless(const CommandLine& options) {
    std::string problem;
    const std::optional<HeadlessOptions> hostOptions =
        hostOptionsFor(options, options.seed, problem);
    if (!hostOptions) {
        std::fprintf(stderr, "mirrorstep: %s\n", problem.c_str());
        return 1;
    }
    HeadlessHost host(game::gameRegistry(), *hostOptions);
    if (!loadStartScene(host, options)) return 1;

    int exitCode = 0;
    if (options.bot) {
        game::bot::Autoplayer bot(options.botOptions);
        const auto tap = [&host](runtime::Vec2 point) { host.tap(point); };
        // The autoplayer thinks before each step, so its taps are made ahead of the frame that
        // follows, and a status that ends the run stops it without another frame. Without --frames
        // only such a status ends this loop.
        for (;;) {
            if (options.frames && host.framesRun() >= *options.frames) break;
            const auto status = bot.think(host.runtime(), tap);
            if (status == game::bot::Autoplayer::Status::NotEnoughStars) {
                std::fprintf(stderr, "mirrorstep: %s\n", bot.message().c_str());
                exitCode = 3;
                break;
            }
            if (status == game::bot::Autoplayer::Status::Stuck) {
                std::fprintf(stderr, "mirrorstep: %s\n", bot.message().c_str());
                exitCode = 4;
                break;
            }
            if (status == game::bot::Autoplayer::Status::Quit) break;
            host.step();
        }
        // Reached after a failed autoplayer run too, so codes 3 and 4 still come with a report.
        host.finish();
        if (options.report) {
            const auto out = gameReport(host, &bot, hostOptions->dataDir);
            std::printf("%s\n", reportLine(out, host.runtime().settings()).c_str());
        }
        return exitCode;
    }

    // The default of 300 frames applies only here; at the default 1/60 second each, that is five
    // seconds of play.
    const std::uint64_t frames = options.frames.value_or(kDefaultFrames);
    for (std::uint64_t i = 0; i < frames; ++i) host.step();
    host.finish();
    if (options.report) {
        const auto out = gameReport(host, nullptr, hostOptions->dataDir);
        std::printf("%s\n", reportLine(out, host.runtime().settings()).c_str());
    }
    return exitCode;
}

}  // namespace hosts
