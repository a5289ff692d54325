/*
 * Loads the first scene while the log is captured, then either replays the captured lines or
 * prints the load errors.
 */
#include "hosts/cli/start_scene.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "roster/roster.hpp"

namespace hosts {

bool loadStartScene(HeadlessHost& host, const CommandLine& options) {
    const std::string startScene = options.bot ? std::string(game::scenes::kMenu) : options.scene;
    // The first scene's problems are reported once each, one line per problem.
    runtime::Log& log = host.runtime().log();
    log.setPrintLevel(options.verbose ? runtime::LogLevel::Info : runtime::LogLevel::Warning);
    log.capture();
    const bool started = host.loadScene(startScene);
    // Capturing has to stop before the replay, which writes to this same log.
    log.stopCapturing();
    for (const auto& entry : log.captured()) {
        // After a refusal the captured lines are dropped, because the reasons are printed below
        // from lastLoadErrors().
        if (started) log.write(entry.level, entry.message);
    }
    log.clearCaptured();
    if (!started) {
        std::vector<std::string> errors = host.runtime().lastLoadErrors();
        // Makes sure a refused scene prints at least one line.
        if (errors.empty()) errors.emplace_back("unknown error");
        for (const std::string& error : errors) {
            std::fprintf(stderr, "mirrorstep: cannot start scene \"%s\": %s\n", startScene.c_str(),
                         error.c_str());
        }
        return false;
    }
    return true;
}

}  // namespace hosts
