#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assembly/registration.hpp"
#include "bot/autoplayer.hpp"
#include "hosts/cli/command_line.hpp"
#include "hosts/cli/scene_folder.hpp"
#include "hosts/headless/headless_host.hpp"
#include "menu/starscount.hpp"
#include "platform/settings_file.hpp"
#include "platform/settings_text.hpp"
#include "scene/roster.hpp"

namespace hosts {

namespace {

// One line of JSON. Stored settings are spelt as in settings.json (floats as the shortest text
// that reads back as the same float), which the JSON writer cannot do, so they are appended to
// its text.
std::string report(HeadlessHost& host, const game::bot::Autoplayer* bot,
                   const std::optional<std::filesystem::path>& dataDir) {
    platform::Runtime& runtime = host.runtime();
    const platform::Settings& settings = runtime.settings();
    nlohmann::json out;
    out["scene"] = runtime.sceneName();
    out["frames"] = host.framesRun();
    out["rounds"] = bot != nullptr ? bot->roundsCleared() : 0;
    out["score"] = bot != nullptr ? bot->lastScore() : 0;
    out["best"] = {{"easy", settings.getInt(game::keys::kHighscoreEasy, 0)},
                   {"hard", settings.getInt(game::keys::kHighscoreHard, 0)},
                   {"crazy", settings.getInt(game::keys::kHighscoreCrazy, 0)}};
    // The stored count, as the menu shows it at its next start.
    out["stars"] = settings.getInt(game::keys::kStarsScore, game::starscount::score);
    out["gameOver"] = bot != nullptr && bot->lastGameOver() ? nlohmann::json(*bot->lastGameOver())
                                                            : nlohmann::json();
    out["dataDir"] = dataDir ? nlohmann::json(dataDir->string()) : nlohmann::json();
    std::string text = out.dump();
    text.pop_back();  // the closing brace
    text += ",\"settings\":";
    text += platform::settingsValuesJson(settings.ints(), settings.floats());
    text += "}";
    return text;
}

// Where the run keeps its settings. The autoplayer without --data-dir plays in a fresh folder of
// its own, left in place and named in the report, so automation never touches a player's
// progress; if none can be made, its settings stay in memory.
std::optional<std::filesystem::path> dataDirFor(const CommandLine& options, platform::Log& log) {
    const bool given = options.dataDir && !options.dataDir->empty();
    if (!options.bot || given) return platform::resolveDataDir(options.dataDir);
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "mirrorstep-bot-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        log.warning("cannot make a fresh data folder for the autoplayer in " + base.string() +
                    "; its settings stay in memory");
        return std::nullopt;
    }
    log.info("the autoplayer keeps its settings in " + pattern + " (no --data-dir given)");
    return pattern;
}

}  // namespace

int runHeadless(const CommandLine& options) {
    HeadlessOptions hostOptions;
    hostOptions.dt = options.dt;
    hostOptions.dtJitter = options.dtJitter;
    hostOptions.seed = options.seed;
    const SceneFolderLookup scenes = findSceneFolder(options.sceneDir);
    if (!scenes.folder) {
        std::fprintf(stderr, "mirrorstep: %s\n", scenes.problem.c_str());
        return 1;
    }
    hostOptions.sceneFolder = *scenes.folder;
    hostOptions.settingTypes = game::keys::storedTypes();
    hostOptions.ads.result = options.adResult;
    {
        platform::Log early;
        early.setPrintLevel(options.verbose ? platform::LogLevel::Info
                                            : platform::LogLevel::Warning);
        hostOptions.dataDir = dataDirFor(options, early);
    }
    HeadlessHost host(game::gameRegistry(), hostOptions);
    const std::string startScene = options.bot ? std::string(game::scenes::kMenu) : options.scene;
    // The first scene's problems are reported once each, one line per problem.
    platform::Log& log = host.runtime().log();
    log.setPrintLevel(options.verbose ? platform::LogLevel::Info : platform::LogLevel::Warning);
    log.capture();
    const bool started = host.loadScene(startScene);
    log.stopCapturing();
    for (const auto& entry : log.captured()) {
        if (started) log.write(entry.level, entry.message);
    }
    log.clearCaptured();
    if (!started) {
        std::vector<std::string> errors = host.runtime().lastLoadErrors();
        if (errors.empty()) errors.emplace_back("unknown error");
        for (const std::string& error : errors) {
            std::fprintf(stderr, "mirrorstep: cannot start scene \"%s\": %s\n", startScene.c_str(),
                         error.c_str());
        }
        return 1;
    }

    int exitCode = 0;
    if (options.bot) {
        game::bot::Autoplayer bot(options.botOptions);
        const auto tap = [&host](platform::Vec2 point) { host.tap(point); };
        for (;;) {
            if (options.frames && host.framesRun() >= *options.frames) break;
            const auto status = bot.think(host.runtime(), tap);
            if (status == game::bot::Autoplayer::Status::NotEnoughStars) {
                std::fprintf(stderr, "mirrorstep: %s\n", bot.message().c_str());
                exitCode = 3;
                break;
            }
            if (status == game::bot::Autoplayer::Status::Stuck) {
                std::fprintf(stderr, "mirrorstep: %s\n", bot.message().c_str());
                exitCode = 4;
                break;
            }
            if (status == game::bot::Autoplayer::Status::Quit) break;
            host.step();
        }
        host.finish();
        if (options.report) {
            std::printf("%s\n", report(host, &bot, hostOptions.dataDir).c_str());
        }
        return exitCode;
    }

    const std::uint64_t frames = options.frames.value_or(kDefaultFrames);
    for (std::uint64_t i = 0; i < frames; ++i) host.step();
    host.finish();
    if (options.report) {
        std::printf("%s\n", report(host, nullptr, hostOptions.dataDir).c_str());
    }
    return exitCode;
}

}  // namespace hosts
