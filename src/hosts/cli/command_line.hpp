// The `mirrorstep` command line: its options, parsed with CLI11 into plain values, and nothing
// more (what the options ask for is run by src/hosts/program/).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "bot/autoplayer.hpp"
#include "runtime/ads.hpp"

namespace hosts {

// Frames a run without the autoplayer and without --frames lasts: five seconds.
inline constexpr std::uint64_t kDefaultFrames = 300;

struct CommandLine {
    bool headless = false;
    std::string scene = "Menu";
    std::optional<std::uint64_t> frames;
    float dt = 1.0f / 60.0f;
    float dtJitter = 0.0f;  // each frame's time within dt * (1 +- dtJitter)
    std::uint32_t seed = 1;
    bool seedGiven = false;  // without --seed the window host draws one from the system
    std::optional<std::string> dataDir;
    // The folder of scene files; default: beside the program (hosts/program/scene_folder.hpp).
    std::optional<std::string> sceneDir;
    bool report = false;
    bool verbose = false;
    bool listClasses = false;
    bool reducedMotion = false;  // decoration rests, bursts and slides become fades

    // The window host's own options.
    std::optional<std::pair<int, int>> size;  // --size WxH: the window's width and height
    std::optional<std::string> screenshot;    // PNG of the last frame

    bool bot = false;
    game::bot::BotOptions botOptions;
    runtime::ShowResult adResult = runtime::ShowResult::Finished;
    bool adFail = false;  // every show fails, in the window's test advert as for the autoplayer

    // What the scripted test-mode service reports.
    runtime::ShowResult scriptedAdResult() const {
        return adFail ? runtime::ShowResult::Failed : adResult;
    }
};

// Parses argv. Returns the exit code to end with at once (help, or bad arguments, with a
// one-line reason already printed), or nothing to go on.
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& out);

// Reads "WxH" (each 64 to 8192); nothing for anything else.

std::optional<std::pair<int, int>> parseWindowSize(const std::string& text);

}  // namespace hosts
