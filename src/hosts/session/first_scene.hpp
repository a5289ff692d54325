// The first scene of a run, as the headless and window hosts load it: the log prints at the level
// --verbose asks for, and a refused scene's problems go to stderr, one line each.
#pragma once

#include <string>

#include "hosts/session/host_session.hpp"

namespace hosts {

// Reads the progress and loads `scene`; false when the scene is refused (the reasons printed).
bool loadFirstScene(HostSession& session, const std::string& scene, bool verbose);

}  // namespace hosts
