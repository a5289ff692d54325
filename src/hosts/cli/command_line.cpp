#include "hosts/cli/command_line.hpp"

#include <cstdio>
#include <map>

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
    app.add_option("--size", out.size, "Window size in pixels, WxH (window host)")
        ->check([](const std::string& text) {
            return parseWindowSize(text) ? std::string() : "expected WxH, each 64 to 8192";
        });
    app.add_option("--screenshot", out.screenshot,
                   "Write a PNG of the last frame to this file (window host, with --frames)");
    app.add_flag("--verbose", out.verbose,
                 "Print the game's information messages too, not only warnings and errors");

    using game::bot::After;
    using game::bot::Level;
    using game::bot::Miss;
    app.add_flag("--bot", out.bot,
                 "Let the autoplayer play, from the menu, through the real input path");
    const std::map<std::string, Level> levels{
        {"easy", Level::Easy}, {"hard", Level::Hard}, {"crazy", Level::Crazy}};
    app.add_option("--level", out.botOptions.level, "Level the autoplayer plays")
        ->transform(CLI::CheckedTransformer(levels, CLI::ignore_case));
    app.add_option("--bot-rounds", out.botOptions.rounds,
                   "Rounds the autoplayer clears in every game")
        ->capture_default_str()
        ->check(CLI::Range(0, 1000000));
    const std::map<std::string, Miss> misses{{"wrong", Miss::WrongTile}, {"wait", Miss::Wait}};
    app.add_option("--bot-miss", out.botOptions.miss,
                   "How the autoplayer ends a game: wrong tile or waiting")
        ->transform(CLI::CheckedTransformer(misses, CLI::ignore_case));
    const std::map<std::string, After> afters{{"quit", After::Quit},
                                              {"revive", After::Revive},
                                              {"restart", After::Restart},
                                              {"menu", After::Menu}};
    app.add_option("--bot-after", out.botOptions.after,
                   "What the autoplayer does on the game-over screen")
        ->transform(CLI::CheckedTransformer(afters, CLI::ignore_case));
    app.add_option("--bot-games", out.botOptions.games, "Games that restart and menu start in all")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000000));
    const std::map<std::string, platform::ShowResult> results{
        {"finished", platform::ShowResult::Finished},
        {"skipped", platform::ShowResult::Skipped},
        {"failed", platform::ShowResult::Failed}};
    app.add_option("--ad-result", out.adResult, "What the test-mode rewarded video reports")
        ->transform(CLI::CheckedTransformer(results, CLI::ignore_case));
    try {
        app.parse(argc, argv);
        out.seedGiven = app.count("--seed") > 0;
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "mirrorstep: %s (see --help)\n", e.what());
        return 2;
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3) return std::nullopt;
    if ((x != 'x' && x != 'X') || width < 64 || height < 64 || width > 8192 || height > 8192)
        return std::nullopt;
    return std::make_pair(width, height);
}

}  // namespace hosts
