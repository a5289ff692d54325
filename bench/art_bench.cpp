// The sprite atlas is drawn at start, before the first frame: what it costs at the scales a
// window (0.5), a phone (1) and a large screen (2) ask for.
#include <benchmark/benchmark.h>

#include "render/art/sprite_atlas.hpp"

namespace {

void BM_BuildSpriteAtlas(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state) {
        render::art::SpriteAtlas atlas = render::art::buildSpriteAtlas(scale);
        benchmark::DoNotOptimize(atlas.rgba.data());
    }
}
BENCHMARK(BM_BuildSpriteAtlas)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
