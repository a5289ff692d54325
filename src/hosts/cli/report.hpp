// The JSON report --report prints at exit: where the game ended, what the autoplayer did, the
// data folder and every stored setting. Both hosts print it; the window host adds its "render"
// figures before the line is written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "bot/autoplayer.hpp"
#include "hosts/headless/headless_host.hpp"

namespace hosts {

// Everything but the stored settings, which reportLine appends in their stored spelling.
nlohmann::json gameReport(HeadlessHost& host, const game::bot::Autoplayer* bot,
                          const std::optional<std::filesystem::path>& dataDir);

// One line of JSON: `out` with a "settings" member spelt as in settings.json (floats as the
// shortest text that reads back as the same float, which the JSON writer cannot do).
std::string reportLine(const nlohmann::json& out, const runtime::Settings& settings);

}  // namespace hosts
