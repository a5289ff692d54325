// One run of the window host on a data folder, ended as its plan says: the program is started
// with the autoplayer, the moments it goes through are watched (saves and the file's replacement
// in the data folder, scene files opened, game overs in its log), and at the planned moment it is
// killed with SIGKILL, with its whole process group. A run that ends first ends by itself.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "crash/kill_plan.hpp"

namespace crash_tests {

struct Folders {
    std::filesystem::path program;
    std::filesystem::path data;
    std::filesystem::path scenes;
    std::filesystem::path scratch;  // for the program's standard output
};

struct RunOutcome {
    bool started = false;
    bool killed = false;           // false: it ended by itself first
    bool groupGone = true;         // no process of its group outlived the kill
    int exitStatus = -1;           // of a run that ended by itself
    bool momentCame = false;       // the planned moment came before the longest run
    std::vector<std::string> log;  // its standard error, line by line
    std::string report;            // its --report, when it ended by itself
};

// The environment of every run: this one's, with the offscreen video driver, no sound driver,
// under the address sanitizer no leak check (the GL driver frees its own memory only when it is
// unloaded) and under the thread sanitizer no reports from inside the GL driver (Mesa's
// software rasteriser is not instrumented, so its own threads' locking looks like a race when a
// program ends). The suppressions file is written to the scratch folder.
std::vector<std::string> childEnvironment(const Folders& folders);

RunOutcome runAndKill(const Folders& folders, const RunPlan& plan);

// Runs the program with `args` (after the program's path) to its end.
RunOutcome runToEnd(const Folders& folders, const std::vector<std::string>& args);

}  // namespace crash_tests
