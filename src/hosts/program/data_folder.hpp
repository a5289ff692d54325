// Where a run keeps its settings: --data-dir when given, else the player's own folder, except
// that the autoplayer without --data-dir plays in a fresh folder of its own, so automation never
// touches a player's progress.
#pragma once

#include <filesystem>
#include <optional>

#include "hosts/cli/command_line.hpp"
#include "runtime/log.hpp"

namespace hosts {

// The fresh folder is left in place and named in the report; if none can be made the settings
// stay in memory (nullopt) and `log` says so.
std::optional<std::filesystem::path> dataDirFor(const CommandLine& options, runtime::Log& log);

}  // namespace hosts
