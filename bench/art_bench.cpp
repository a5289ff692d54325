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

// What a page's first frame waits for before it draws a sprite: the layout packed.
void BM_LayOutSpriteAtlas(benchmark::State& state) {
    for (auto _ : state) {
        render::art::SpriteAtlasDrawing drawing(0.722f);
        benchmark::DoNotOptimize(&drawing);
    }
}
BENCHMARK(BM_LayOutSpriteAtlas)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every sprite one at a time on one thread, as a build without threads draws them at a phone's
// scale.
void BM_DrawSpritesOneAtATime(benchmark::State& state) {
    for (auto _ : state) {
        render::art::SpriteAtlasDrawing drawing(0.722f);
        for (std::size_t id = 0; id < render::art::spriteNames().size(); ++id) drawing.draw(id);
        benchmark::DoNotOptimize(&drawing);
    }
}
BENCHMARK(BM_DrawSpritesOneAtATime)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
