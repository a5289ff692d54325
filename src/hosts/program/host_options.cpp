/*
 * Maps the parsed command line onto the option structs of the two hosts. Both builders look up the
 * scene folder first and give up with a reason if there is none, then copy the plain values and
 * settle the data folder. The window's builder also decides between fixed and wall-clock frame
 * time.
 */
#include "hosts/program/host_options.hpp"

#include "hosts/program/data_folder.hpp"
#include "hosts/program/scene_folder.hpp"
#include "roster/roster.hpp"
#include "runtime/log.hpp"

namespace hosts {

namespace {

runtime::LogLevel printLevel(const CommandLine& options) {
    return options.verbose ? runtime::LogLevel::Info : runtime::LogLevel::Warning;
}

// Where the stored settings live; before the host's own log exists, the fresh folder's line
// obeys --verbose all the same.
std::optional<std::filesystem::path> dataFolder(const CommandLine& options) {
    runtime::Log early;
    early.setPrintLevel(printLevel(options));
    return dataDirFor(options, early);
}

}  // namespace

std::string firstSceneOf(const CommandLine& options) {
    return options.bot ? std::string(game::scenes::kMenu) : options.scene;
}

std::optional<HeadlessOptions> headlessOptionsFor(const CommandLine& options,
                                                  std::string& problem) {
    const SceneFolderLookup scenes = findSceneFolder(options.sceneDir);
    if (!scenes.folder) {
        problem = scenes.problem;
        return std::nullopt;
    }
    HeadlessOptions out;
    out.dt = options.dt;
    out.dtJitter = options.dtJitter;
    out.seed = options.seed;
    out.sceneFolder = *scenes.folder;
    out.settingTypes = game::keys::storedTypes();
    out.ads.result = options.scriptedAdResult();
    out.logLevel = printLevel(options);
    // Asked for only once the scene folder is found: in a bot run this can create a folder on
    // disk, and a refused run leaves none behind.
    out.dataDir = dataFolder(options);
    out.reducedMotion = options.reducedMotion;
    return out;
}

std::optional<desktop::WindowRun> windowRunFor(const CommandLine& options, std::uint32_t seed,
                                               std::string& problem) {
    const SceneFolderLookup scenes = findSceneFolder(options.sceneDir);
    if (!scenes.folder) {
        problem = scenes.problem;
        return std::nullopt;
    }
    desktop::WindowRun run;
    // The caller's seed rather than options.seed, since main draws one at random when --seed is
    // absent.
    run.session.seed = seed;
    run.session.sceneFolder = *scenes.folder;
    // A person at the window meets the advert on screen; the autoplayer keeps the scripted
    // service (--ad-result).
    run.session.onScreenAdvert = !options.bot;
    run.session.advertFailsToShow = options.adFail;
    run.session.scriptedAds.result = options.scriptedAdResult();
    run.session.reducedMotion = options.reducedMotion;
    run.settingTypes = game::keys::storedTypes();
    run.dataDir = dataFolder(options);
    run.firstScene = firstSceneOf(options);
    run.verbose = options.verbose;
    // Either option is enough: --frames 10 without --bot steps by options.dt too, while with
    // neither fixedStep stays empty and runWindow uses its wall clock.
    if (options.bot || options.frames) {
        run.fixedStep = desktop::WindowRun::FixedStep{options.dt, options.dtJitter};
    }
    run.frames = options.frames;
    // Filled only under --bot, because runWindow starts the autoplayer whenever run.bot holds a
    // value.
    if (options.bot) run.bot = options.botOptions;
    run.size = options.size;
    run.screenshot = options.screenshot;
    run.report = options.report;
    return run;
}

}  // namespace hosts
