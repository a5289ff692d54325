/*
 * Reads the progress, then loads the scene while the log is captured. When the scene starts, the
 * captured entries are written to the log again; when it is refused they are dropped, and the
 * runtime's load errors go to stderr instead, so no problem is told twice.
 */
#include "hosts/session/first_scene.hpp"

#include <cstdio>
#include <vector>

namespace hosts {

bool loadFirstScene(HostSession& session, const std::string& scene, bool verbose) {
    // The first scene's problems are reported once each, one line per problem.
    runtime::Log& log = session.runtime().log();
    log.setPrintLevel(verbose ? runtime::LogLevel::Info : runtime::LogLevel::Warning);
    session.loadProgress();
    log.capture();
    const bool started = session.loadScene(scene);
    log.stopCapturing();
    for (const auto& entry : log.captured()) {
        if (started) log.write(entry.level, entry.message);
    }
    log.clearCaptured();
    if (!started) {
        std::vector<std::string> errors = session.runtime().lastLoadErrors();
        // A refusal without a recorded error still prints one line.
        if (errors.empty()) errors.emplace_back("unknown error");
        for (const std::string& error : errors) {
            std::fprintf(stderr, "mirrorstep: cannot start scene \"%s\": %s\n",
                         runtime::printable(scene).c_str(), runtime::printable(error).c_str());
        }
        return false;
    }
    return true;
}

}  // namespace hosts
