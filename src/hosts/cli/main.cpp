// mirrorstep: starts the game, in a window unless --headless says otherwise.
#include <cstdio>

#include "assembly/registration.hpp"
#include "hosts/cli/command_line.hpp"
#include "hosts/desktop/desktop_host.hpp"

int main(int argc, char** argv) {
    hosts::CommandLine options;
    if (auto exit = hosts::parseCommandLine(argc, argv, options)) return *exit;
    if (options.listClasses) {
        std::fputs(game::gameRegistry().listing().c_str(), stdout);
        return 0;
    }
    if (options.headless) return hosts::runHeadless(options);
    return hosts::runDesktop(options);
}
