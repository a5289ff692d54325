// The first scene of a run, as both hosts load it: the autoplayer starts on the menu, else
// --scene; the log prints at the level --verbose asks for; a refused scene's problems go to
// stderr, one line each.
#pragma once

#include "hosts/cli/command_line.hpp"
#include "hosts/headless/headless_host.hpp"

namespace hosts {

// False when the scene is refused (the reason is printed).
bool loadStartScene(HeadlessHost& host, const CommandLine& options);

}  // namespace hosts
