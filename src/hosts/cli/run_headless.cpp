#include <cstdio>

#include <nlohmann/json.hpp>

#include "hosts/cli/command_line.hpp"
#include "hosts/headless/headless_host.hpp"
#include "platform/settings_file.hpp"
#include "scene/registration.hpp"

namespace hosts {

namespace {

constexpr std::uint64_t kDefaultFrames = 300;

nlohmann::json settingsJson(const platform::Settings& settings) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : settings.ints()) out[key] = value;
    for (const auto& [key, value] : settings.floats()) out[key] = value;
    return out;
}

}  // namespace

int runHeadless(const CommandLine& options) {
    HeadlessOptions hostOptions;
    hostOptions.dt = options.dt;
    hostOptions.seed = options.seed;
    hostOptions.sceneFolder = MIRRORSTEP_SCENE_DIR;
    hostOptions.dataDir = platform::resolveDataDir(options.dataDir);
    HeadlessHost host(game::gameRegistry(), hostOptions);
    if (!host.loadScene(options.scene)) {
        const auto& errors = host.runtime().lastLoadErrors();
        std::fprintf(stderr, "mirrorstep: cannot start scene \"%s\": %s\n", options.scene.c_str(),
                     errors.empty() ? "unknown error" : errors.front().c_str());
        return 1;
    }
    const std::uint64_t frames = options.frames.value_or(kDefaultFrames);
    for (std::uint64_t i = 0; i < frames; ++i) host.step();
    host.finish();
    if (options.report) {
        nlohmann::json report;
        report["scene"] = host.runtime().sceneName();
        report["frames"] = host.framesRun();
        report["settings"] = settingsJson(host.runtime().settings());
        std::printf("%s\n", report.dump().c_str());
    }
    return 0;
}

}  // namespace hosts
