// What the command line says about a run, turned into what the hosts take: frame time, seed,
// the scene folder, the stored settings' folder and types, the first scene and the adverts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hosts/cli/command_line.hpp"
#include "hosts/desktop/window_host.hpp"
#include "hosts/headless/headless_host.hpp"

namespace hosts {

// Nothing, with the reason for the player in `problem`, when the scene folder cannot be found.
std::optional<HeadlessOptions> headlessOptionsFor(const CommandLine& options, std::string& problem);
std::optional<desktop::WindowRun> windowRunFor(const CommandLine& options, std::uint32_t seed,
                                               std::string& problem);

// The autoplayer always starts on the menu; anyone else where --scene says.
std::string firstSceneOf(const CommandLine& options);

}  // namespace hosts
