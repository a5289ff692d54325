// Runs the mirrorstep program (MIRRORSTEP_BINARY, which ctest sets) as a newcomer would and
// keeps what it said: its exit status, standard output and standard error.
#pragma once

#include <string>

namespace testing_support {

struct ProgramRun {
    int status = -1;  // the exit status, or -1 when it did not exit by itself
    std::string out;
    std::string err;
};

// `args` go after the program; `prefix` before it (environment settings, a time limit), as a
// shell reads it.
ProgramRun runProgram(const std::string& args, const std::string& prefix = "");

}  // namespace testing_support
