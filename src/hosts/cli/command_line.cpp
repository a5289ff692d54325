#include "hosts/cli/command_line.hpp"

#include <cstdio>

#include <CLI/CLI.hpp>

namespace hosts {

std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Mirrorstep: tap the mirror image of the glowing sphere's path."};
    app.add_flag("--headless", out.headless, "Run without a window, at a fixed frame time");
    app.add_option("--scene", out.scene, "Scene to start in")->capture_default_str();
    app.add_option("--frames", out.frames, "Frames to run, then stop");
    app.add_option("--dt", out.dt, "Seconds per frame on the headless host")
        ->capture_default_str()
        ->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--seed", out.seed, "Seed of the random generator")->capture_default_str();
    app.add_option("--data-dir", out.dataDir, "Folder of the stored settings");
    app.add_flag("--report", out.report, "Print a JSON report at exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "mirrorstep: %s (see --help)\n", e.what());
        return 2;
    }
    return std::nullopt;
}

}  // namespace hosts
