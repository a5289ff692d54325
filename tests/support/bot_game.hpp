// Plays a game from the menu with the autoplayer through a game over and a revive, calling
// `afterFrame` after every frame; returns the scenes it went through.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "hosts/headless/headless_host.hpp"

namespace testing_support {

std::set<std::string> playGameWithRevive(hosts::HeadlessHost& host,
                                         const std::function<void()>& afterFrame);

}  // namespace testing_support
