// The window host: the game in an SDL2 window drawn by the GL ES 2 renderer.
//
// It runs the same session as every host (src/hosts/session/) with the window's input and clock:
//   - its events are translated by WindowEvents (the mouse is one finger, touches are fingers,
//     never both for one press; Escape, Space and Back are keys);
//   - a resize lays the user interface out again at the new size;
//   - vsync where the driver grants it, and a 60 Hz cap of its own where it does not;
//   - while the window is minimised or hidden the session is out of sight (no frame runs);
//   - closing the window, SIGTERM or SIGHUP store progress and end the run.
// With --bot or --frames the frame time is the fixed --dt (jittered by --dt-jitter), as headless,
// so runs repeat; under SDL's offscreen driver nobody watches and frames are not paced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "bot/autoplayer.hpp"
#include "hosts/session/host_session.hpp"
#include "runtime/settings_text.hpp"

namespace hosts::desktop {

struct WindowRun {
    // Seed, scene folder and adverts; the window sets the screen size and the art's names.
    SessionSetup session;
    // Where settings.json lives; without one the settings stay in memory.
    std::optional<std::filesystem::path> dataDir;
    runtime::SettingTypes settingTypes;
    std::string firstScene = "Menu";
    bool verbose = false;
    // Automation (--bot, --frames): every frame takes this step instead of the wall clock's.
    struct FixedStep {
        float dt;
        float jitter;
    };
    std::optional<FixedStep> fixedStep;
    std::optional<std::uint64_t> frames;
    std::optional<game::bot::BotOptions> bot;
    std::optional<std::pair<int, int>> size;  // the window's size, unshrunk
    std::optional<std::string> screenshot;
    bool report = false;
};

// Runs the game in a window; returns the exit code (1 with one line when there is no display or
// no GL ES 2 context).
int runWindow(const WindowRun& run);

}  // namespace hosts::desktop
