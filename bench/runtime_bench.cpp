// Runtime costs that every frame pays: finding an object by name, and the frame loop itself.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/runtime.hpp"

namespace {

class Idle : public runtime::Behaviour {
public:
    void onFrame() override { benchmark::DoNotOptimize(this); }
    void onLateFrame() override { benchmark::DoNotOptimize(this); }
};

void BM_FindByNameIn100Objects(benchmark::State& state) {
    runtime::Scene scene;
    for (int i = 0; i < 100; ++i) scene.create("Object" + std::to_string(i));
    // The last one: the worst case of the linear walk.
    for (auto _ : state) benchmark::DoNotOptimize(scene.find("Object99"));
}
BENCHMARK(BM_FindByNameIn100Objects);

void BM_EmptyFrameOf100Behaviours(benchmark::State& state) {
    runtime::BehaviourRegistry registry;
    runtime::Runtime runtime(registry, ".");
    for (int i = 0; i < 100; ++i) {
        runtime.addBehaviour<Idle>(runtime.scene().create("Object" + std::to_string(i)));
    }
    runtime.frame(1.0f / 60.0f);
    for (auto _ : state) runtime.frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrameOf100Behaviours);

}  // namespace
