// The JSON report --report prints at exit: where the game ended, what the autoplayer did and
// every stored setting. Both hosts print it; the window host adds its "render" figures.
#pragma once

#include <nlohmann/json.hpp>

#include "bot/autoplayer.hpp"
#include "hosts/headless/headless_host.hpp"

namespace hosts {

nlohmann::json gameReport(HeadlessHost& host, const game::bot::Autoplayer* bot);

}  // namespace hosts
