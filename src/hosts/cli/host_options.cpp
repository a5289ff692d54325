/*
 * Translates the parsed command line into the options that both hosts build their core from. The
 * seed is a separate argument because the window host may have drawn its own.
 */
#include "hosts/cli/host_options.hpp"

#include "hosts/cli/data_folder.hpp"
#include "hosts/cli/scene_folder.hpp"
#include "roster/roster.hpp"
#include "runtime/log.hpp"

namespace hosts {

std::optional<HeadlessOptions> hostOptionsFor(const CommandLine& options, std::uint32_t seed,
                                              std::string& problem) {
    HeadlessOptions hostOptions;
    hostOptions.dt = options.dt;
    hostOptions.dtJitter = options.dtJitter;
    hostOptions.seed = seed;
    // Looked up before the data folder, so a run without scenes returns here and never reaches
    // dataDirFor.
    const SceneFolderLookup scenes = findSceneFolder(options.sceneDir);
    if (!scenes.folder) {
        problem = scenes.problem;
        return std::nullopt;
    }
    hostOptions.sceneFolder = *scenes.folder;
    hostOptions.settingTypes = game::keys::storedTypes();
    // With --ad-fail this is Failed, whatever `adResult` holds.
    hostOptions.ads.result = options.scriptedAdResult();
    // Before the host's own log exists: the fresh folder's line obeys --verbose all the same.
    runtime::Log early;
    early.setPrintLevel(options.verbose ? runtime::LogLevel::Info : runtime::LogLevel::Warning);
    hostOptions.dataDir = dataDirFor(options, early);
    return hostOptions;
}

}  // namespace hosts
