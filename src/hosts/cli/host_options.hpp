// What the command line says about the game's core, for either host: frame time, seed, the scene
// folder, the stored settings' folder and types, and the scripted advert's answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hosts/cli/command_line.hpp"
#include "hosts/headless/headless_host.hpp"

namespace hosts {

// Nothing, with the reason for the player in `problem`, when the scene folder cannot be found.
std::optional<HeadlessOptions> hostOptionsFor(const CommandLine& options, std::uint32_t seed,
                                              std::string& problem);

}  // namespace hosts
