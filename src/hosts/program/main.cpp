// mirrorstep: starts the game, in a window unless --headless says otherwise.
#include <cstdio>
#include <random>

#include "assembly/registration.hpp"
#include "hosts/cli/command_line.hpp"
#include "hosts/desktop/window_host.hpp"
#include "hosts/program/host_options.hpp"
#include "hosts/program/run_headless.hpp"

int main(int argc, char** argv) {
    hosts::CommandLine options;
    if (auto exit = hosts::parseCommandLine(argc, argv, options)) return *exit;
    if (options.listClasses) {
        std::fputs(game::gameRegistry().listing().c_str(), stdout);
        return 0;
    }
    if (options.headless) return hosts::runHeadless(options);
    // In the window a start without --seed draws its seed from the system; the report and
    // --verbose name it, so --seed replays the game.
    const std::uint32_t seed = options.seedGiven ? options.seed : std::random_device{}();
    std::string problem;
    const auto run = hosts::windowRunFor(options, seed, problem);
    if (!run) {
        std::fprintf(stderr, "mirrorstep: %s\n", problem.c_str());
        return 1;
    }
    return hosts::desktop::runWindow(*run);
}
