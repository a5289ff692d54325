// A run without a window, as --headless asks: the headless host for --frames frames (five
// seconds by default), or the autoplayer until it stops; the report at exit.
#pragma once

#include "hosts/cli/command_line.hpp"

namespace hosts {

// Returns the exit code.
int runHeadless(const CommandLine& options);

}  // namespace hosts
