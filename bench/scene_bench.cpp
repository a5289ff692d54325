// Each scene's cost: loading it from its file (read, parse, check, build, creation hooks), and
// one simulated frame of it on the headless host. A play or revive scene runs its first rounds
// over and over: the demonstration, the player's turn running out, the game-over screen, then a
// fresh load (outside the timing), so the figure is the mean over all of a game's phases.
#include <benchmark/benchmark.h>

#include <string>

#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "hosts/headless/headless_host.hpp"
#include "roster/roster.hpp"

namespace {

constexpr int kFramesPerLoad = 1200;  // 20 s at 60 Hz: the demonstration, a turn, game over

hosts::HeadlessOptions options() {
    hosts::HeadlessOptions o;
    o.sceneFolder = MIRRORSTEP_SCENE_DIR;  // no data folder: settings stay in memory
    return o;
}

// What a revive scene continues from, as if a first round had been played.
void storeRevivePoint(runtime::Settings& settings) {
    settings.setFloat(game::keys::kMoves123, 3.2f);
    settings.setFloat(game::keys::kMovementDuration, 1.35f);
    settings.setInt(game::keys::kContScore, 1);
}

void BM_SceneLoad(benchmark::State& state, std::string_view scene) {
    hosts::HeadlessHost host(game::gameRegistry(), options());
    host.runtime().log().capture();
    storeRevivePoint(host.runtime().settings());
    for (auto _ : state) {
        if (!host.loadScene(scene)) state.SkipWithError("the scene did not load");
    }
}

void BM_SceneFrame(benchmark::State& state, std::string_view scene) {
    game::resetClassWideValues();
    hosts::HeadlessHost host(game::gameRegistry(), options());
    host.runtime().log().capture();
    storeRevivePoint(host.runtime().settings());
    host.loadScene(scene);
    int frames = 0;
    for (auto _ : state) {
        host.step();
        if (++frames == kFramesPerLoad) {
            state.PauseTiming();
            frames = 0;
            host.runtime().log().clearCaptured();
            host.loadScene(scene);
            state.ResumeTiming();
        }
    }
}

#define MIRRORSTEP_SCENE_BENCHMARKS(Name)                                                        \
    BENCHMARK_CAPTURE(BM_SceneLoad, Name, game::scenes::k##Name)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(BM_SceneFrame, Name, game::scenes::k##Name)

MIRRORSTEP_SCENE_BENCHMARKS(Menu);
MIRRORSTEP_SCENE_BENCHMARKS(EasyPlay);
MIRRORSTEP_SCENE_BENCHMARKS(HardPlay);
MIRRORSTEP_SCENE_BENCHMARKS(CrazyPlay);
MIRRORSTEP_SCENE_BENCHMARKS(EasyRevive);
MIRRORSTEP_SCENE_BENCHMARKS(HardRevive);
MIRRORSTEP_SCENE_BENCHMARKS(CrazyRevive);

}  // namespace
