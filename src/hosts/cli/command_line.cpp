/*
 * Declares the program's options on a CLI11 app whose targets are the fields of `out`, then parses
 * argv once. Checks and transforms see an option's text before it is converted and stored, so a
 * bad value ends in exit code 2 with one line on stderr. Options that depend on others are tied
 * through the pointers kept here: the autoplayer's need --bot, the window's exclude --headless. An
 * argument that ends in a bare = is refused before CLI11 sees it. When an exit code comes back,
 * `out` must not be used.
 */
#include "hosts/cli/command_line.hpp"

#include <cstdio>
#include <limits>

#include <CLI/CLI.hpp>

#include "hosts/cli/option_checks.hpp"
#include "runtime/log.hpp"
#include "runtime/scene_loader.hpp"

namespace hosts {

using runtime::printable;

namespace {

// A fraction of the frame time: at least 0 and below 1, so that no frame time reaches 0. Written
// as a positive test, so that "nan" is refused too.
const CLI::Validator kJitterFraction(
    [](std::string& text) {
        // An empty string tells CLI11 the value is accepted; other text is the error it reports.
        // "0.25" passes and "1" does not, since a frame could then be drawn as dt * (1 - 1) = 0.
        float value = 0.0f;
        if (CLI::detail::lexical_cast(text, value) && value >= 0.0f && value < 1.0f)
            return std::string();
        return "Value " + text + " is not a fraction from 0 up to (not including) 1";
    },
    "FRACTION in [0, 1)");

// "--dt=" with nothing after the sign would take the next argument as its value.
std::optional<std::string> emptyValue(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // After a bare -- the arguments are no longer options, so a trailing = there is left
        // alone.
        if (arg == "--") break;
        // The size test wants at least one character between the dashes and the sign: "--x=" has
        // four characters and qualifies, "--=" has three and is left to CLI11. The = must also be
        // the first one, so "--scene=a=", whose value is "a=", is not caught.
        if (arg.starts_with("--") && arg.size() > 3 && arg.back() == '=' &&
            arg.find('=') == arg.size() - 1) {
            return std::string(arg.substr(0, arg.size() - 1));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Mirrorstep: tap the mirror image of the glowing sphere's path."};
    CLI::Option* headless =
        app.add_flag("--headless", out.headless, "Run without a window, at a fixed frame time");
    // The check covers only the spelling of the name. Whether such a scene can be loaded shows
    // later, in loadStartScene, which ignores this option when --bot is given.
    app.add_option("--scene", out.scene, "Scene to start in")
        ->capture_default_str()
        ->check(CLI::Validator(
            [](const std::string& text) {
                return runtime::isValidSceneName(text)
                           ? std::string()
                           : "\"" + printable(text) +
                                 "\" is not a scene name: only letters, digits and "
                                 "'_' are allowed";
            },
            "NAME"));
    app.set_version_flag("--version", std::string("mirrorstep ") + MIRRORSTEP_VERSION);
    // The default is help text only: without the option `out.frames` stays empty, which lets a run
    // tell "not given" from 300. The transform also accepts 0, a run of no frames.
    app.add_option("--frames", out.frames,
                   "Frames to run, then stop (with --bot: until the autoplayer stops)")
        ->default_str(std::to_string(kDefaultFrames))
        ->transform(cli::wholeNumberIn(0, std::numeric_limits<std::uint64_t>::max()));
    app.add_option("--dt", out.dt, "Seconds per frame on the headless host")
        ->capture_default_str()
        ->check(cli::finiteNumberIn(0.0001f, 1.0f));
    // With --dt 0.02 and a jitter of 0.5, frame times lie between 0.01 and 0.03 seconds.
    app.add_option("--dt-jitter", out.dtJitter,
                   "Draw each frame's time within this fraction either side of --dt, seeded by "
                   "--seed, as a real display's clock wanders")
        ->capture_default_str()
        ->check(kJitterFraction);
    // The upper limit is that of the field's type, so 4294967296 is refused here instead of being
    // cut down to 32 bits.
    app.add_option("--seed", out.seed, "Seed of the random generator")
        ->capture_default_str()
        ->transform(cli::wholeNumberIn(0, std::numeric_limits<std::uint32_t>::max()));
    // Also help text only; the field stays empty unless the option is given, and the folder is
    // settled later in hostOptionsFor.
    app.add_option("--data-dir", out.dataDir, "Folder of the stored settings")
        ->default_str("$XDG_DATA_HOME/mirrorstep, else ~/.local/share/mirrorstep");
    app.add_option("--scene-dir", out.sceneDir,
                   "Folder of the scene files (default: the one installed beside the program)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--report", out.report, "Print a JSON report at exit");
    // Check and callback use the same parser, so text that passes the check always gives a size to
    // store.
    app.add_option_function<std::string>(
           "--size", [&out](const std::string& text) { out.size = parseWindowSize(text); },
           "Window size in pixels, WxH (window host)")
        ->type_name("WxH")
        ->check([](const std::string& text) {
            return parseWindowSize(text) ? std::string() : "expected WxH, each 64 to 8192";
        })
        ->excludes(headless);
    app.add_option("--screenshot", out.screenshot,
                   "Write a PNG of the last frame to this file (window host, with --frames)")
        ->excludes(headless);
    app.add_flag("--verbose", out.verbose,
                 "Print the game's information messages too, not only warnings and errors");
    app.add_flag("--reduced-motion", out.reducedMotion,
                 "Less motion: the menu sphere rests, bursts and slides become short fades");
    app.add_flag("--list-classes", out.listClasses,
                 "Print every behaviour class a scene may name, with its fields and operations");

    using game::bot::After;
    using game::bot::Level;
    using game::bot::Miss;
    // Kept so that the options below can require it; giving one of them without --bot is a parse
    // error.
    CLI::Option* bot = app.add_flag(
        "--bot", out.bot, "Let the autoplayer play, from the menu, through the real input path");
    // The autoplayer's own options mean nothing without it.
    cli::addChoice(app, "--level", out.botOptions.level,
                   {{"easy", Level::Easy}, {"hard", Level::Hard}, {"crazy", Level::Crazy}},
                   "Level the autoplayer plays")
        ->needs(bot);
    app.add_option("--bot-rounds", out.botOptions.rounds,
                   "Rounds the autoplayer clears in every game")
        ->capture_default_str()
        ->transform(cli::wholeNumberIn(0, 10000))
        ->needs(bot);
    cli::addChoice(app, "--bot-miss", out.botOptions.miss,
                   {{"wrong", Miss::WrongTile}, {"wait", Miss::Wait}},
                   "How the autoplayer ends a game: wrong tile or waiting")
        ->needs(bot);
    cli::addChoice(app, "--bot-after", out.botOptions.after,
                   {{"quit", After::Quit},
                    {"revive", After::Revive},
                    {"restart", After::Restart},
                    {"menu", After::Menu}},
                   "What the autoplayer does on the game-over screen")
        ->needs(bot);
    app.add_option("--bot-games", out.botOptions.games, "Games that restart and menu start in all")
        ->capture_default_str()
        ->transform(cli::wholeNumberIn(1, 1000000))
        ->needs(bot);
    cli::addChoice(app, "--ad-result", out.adResult,
                   {{"finished", runtime::ShowResult::Finished},
                    {"skipped", runtime::ShowResult::Skipped},
                    {"failed", runtime::ShowResult::Failed}},
                   "What the test-mode rewarded video reports to the autoplayer")
        ->needs(bot);
    // Does not need --bot, because the window's own test advert obeys it too. It excludes
    // --ad-result since scriptedAdResult() would let the failure win. That option is looked up by
    // name, so it has to be added before this one.
    app.add_flag("--ad-fail", out.adFail,
                 "The test-mode advertising service fails every show: a rewarded video reports "
                 "failed at once and no banner shows")
        ->excludes("--ad-result");
    // Runs before the parse, so "--help --dt=" ends with code 2 and not with the help text.
    if (const auto option = emptyValue(argc, argv)) {
        std::fprintf(stderr, "mirrorstep: %s= needs a value after the = (see --help)\n",
                     printable(*option).c_str());
        return 2;
    }
    // CLI11 reports help and version as exceptions derived from ParseError. Their handlers must
    // stand before the general one, or both requests would end as errors with code 2.
    try {
        app.parse(argc, argv);
        // Counted after the parse, because the value cannot tell: "--seed 1" equals the default of
        // 1 but still counts as given.
        out.seedGiven = app.count("--seed") > 0;
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        // The message may quote what the user typed, so it goes through printable() before it
        // reaches the terminal.
        std::fprintf(stderr, "mirrorstep: %s (see --help)\n", printable(e.what()).c_str());
        return 2;
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    // Exactly three conversions must succeed. "1280x720" gives three; "1280x720p" gives four, as
    // the last %c catches the stray character; "1280x" gives two.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3) return std::nullopt;
    if ((x != 'x' && x != 'X') || width < 64 || height < 64 || width > 8192 || height > 8192)
        return std::nullopt;
    return std::make_pair(width, height);
}

}  // namespace hosts
