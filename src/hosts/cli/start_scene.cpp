#include "hosts/cli/start_scene.hpp"

#include <cstdio>
#include <string>

#include "scene/roster.hpp"

namespace hosts {

bool loadStartScene(HeadlessHost& host, const CommandLine& options) {
    const std::string startScene = options.bot ? std::string(game::scenes::kMenu) : options.scene;
    // The first scene's problems are reported once, as the program's one-line reason.
    platform::Log& log = host.runtime().log();
    log.setPrintLevel(options.verbose ? platform::LogLevel::Info : platform::LogLevel::Warning);
    log.capture();
    const bool started = host.loadScene(startScene);
    log.stopCapturing();
    for (const auto& entry : log.captured()) {
        if (started) log.write(entry.level, entry.message);
    }
    log.clearCaptured();
    if (!started) {
        const auto& errors = host.runtime().lastLoadErrors();
        const std::string more =
            errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more problems)"
                              : "";
        std::fprintf(stderr, "mirrorstep: cannot start scene \"%s\": %s%s\n", startScene.c_str(),
                     errors.empty() ? "unknown error" : errors.front().c_str(), more.c_str());
        return false;
    }
    return true;
}

}  // namespace hosts
