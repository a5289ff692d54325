// mirrorstep: starts the game. Until a window host exists every run is headless.
#include <cstdio>

#include "assembly/registration.hpp"
#include "hosts/cli/command_line.hpp"

int main(int argc, char** argv) {
    hosts::CommandLine options;
    if (auto exit = hosts::parseCommandLine(argc, argv, options)) return *exit;
    if (options.listClasses) {
        std::fputs(game::gameRegistry().listing().c_str(), stdout);
        return 0;
    }
    if (!options.headless) {
        std::fputs("mirrorstep: no window host yet; running headless\n", stderr);
    }
    return hosts::runHeadless(options);
}
