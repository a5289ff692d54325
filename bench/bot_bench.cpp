// A whole perfect game of the autoplayer, and one frame of a play scene, on the headless host
// with the real scene files.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "assembly/registration.hpp"
#include "bot/autoplayer.hpp"
#include "hosts/headless/headless_host.hpp"

namespace {

hosts::HeadlessOptions options() {
    hosts::HeadlessOptions o;
    o.sceneFolder = MIRRORSTEP_SCENE_DIR;  // no data folder: settings stay in memory
    return o;
}

// 100 easy rounds cleared from the menu, then a wrong tile; reports simulated frames per game.
void BM_PerfectEasyGameOf100Rounds(benchmark::State& state) {
    std::uint64_t frames = 0;
    for (auto _ : state) {
        hosts::HeadlessHost host(game::gameRegistry(), options());
        host.runtime().log().capture();
        host.loadScene("Menu");
        game::bot::BotOptions bot;
        bot.rounds = 100;
        game::bot::Autoplayer player(bot);
        const auto tap = [&host](runtime::Vec2 p) { host.tap(p); };
        while (player.think(host.runtime(), tap) == game::bot::Autoplayer::Status::Running)
            host.step();
        if (player.roundsCleared() != 100)
            state.SkipWithError("the autoplayer did not clear 100 rounds");
        frames = host.framesRun();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_PerfectEasyGameOf100Rounds)->Unit(benchmark::kMillisecond);

// One frame of the easy play scene while the guide demonstrates and the player plays.
void BM_PlaySceneFrame(benchmark::State& state) {
    hosts::HeadlessHost host(game::gameRegistry(), options());
    host.runtime().log().capture();
    host.loadScene("SampleScene");
    for (auto _ : state) host.step();
}
BENCHMARK(BM_PlaySceneFrame);

}  // namespace
