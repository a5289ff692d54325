// The JSON report --report prints at exit, the same from every host: where the game ended, what
// the autoplayer did, the seed, the data folder and whether the progress reached it, and every
// stored setting. The window host adds its "render" figures before the line is written.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "bot/autoplayer.hpp"
#include "hosts/session/host_session.hpp"

namespace hosts {

// Everything but the stored settings, which reportLine appends in their stored spelling.
nlohmann::json gameReport(HostSession& session, const game::bot::Autoplayer* bot);

// One line of JSON: `out` with a "settings" member spelt as in settings.json (floats as the
// shortest text that reads back as the same float, which the JSON writer cannot do).
std::string reportLine(const nlohmann::json& out, const runtime::Settings& settings);

// Writes the line to stdout; false, with one line on stderr, when it could not be written (a
// full disk, a closed pipe).
bool printReport(const nlohmann::json& out, const runtime::Settings& settings);

}  // namespace hosts
