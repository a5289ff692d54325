// The sound's costs: making every clip at start, and one audio callback mixing ten sources.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "audio/clip_bank.hpp"
#include "audio/mixer.hpp"
#include "audio/music.hpp"

namespace {

// What the game waits for at start: every effect (the music is made on a worker meanwhile).
void BM_MakeTheEffects(benchmark::State& state) {
    for (auto _ : state) {
        audio::ClipBank clips(audio::MusicMaking::InSteps);
        benchmark::DoNotOptimize(clips.size());
    }
}
BENCHMARK(BM_MakeTheEffects)->Unit(benchmark::kMillisecond);

// The whole music loop, and its longest single step (what a frame of the web host carries).
void BM_ComposeMusic(benchmark::State& state) {
    double longest = 0.0;
    for (auto _ : state) {
        audio::MusicComposer composer;
        for (bool done = false; !done;) {
            const auto start = std::chrono::steady_clock::now();
            done = composer.step();
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
        }
        benchmark::DoNotOptimize(composer.take().data());
    }
    state.counters["longest_step_ms"] = longest;
}
BENCHMARK(BM_ComposeMusic)->Unit(benchmark::kMillisecond);

// One 512-frame stereo callback (10.7 ms of sound at 48 kHz) with ten looping sources playing.
void BM_CallbackWithTenSources(benchmark::State& state) {
    static const audio::ClipBank clips;
    audio::Mixer mixer(clips);
    const char* names[] = {"music",     "hurry", "round_clear", "unlocked", "chime",
                           "game_over", "play",  "right_step",  "click",    "refused"};
    audio::SourceKey key = 1;
    for (const char* name : names) {
        mixer.post({audio::MixerCommand::Kind::Play, key++, *clips.find(name), 1.0f, true});
    }
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.render(out.data(), 512, 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.activeVoices();
    // Time per callback over its period, in per cent.
    state.counters["share_of_period_%"] =
        benchmark::Counter(512.0 / 48000.0 / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_CallbackWithTenSources)->Unit(benchmark::kMicrosecond);

}  // namespace
