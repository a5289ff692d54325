// What stored settings cost on the frame thread: writes to the store, and the persister's
// per-frame check, which must stay far below a frame budget and never wait for the disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/log.hpp"
#include "runtime/settings.hpp"
#include "runtime/settings_file.hpp"
#include "runtime/settings_persister.hpp"

namespace {

// A store the size of a full game: a few dozen levels with stars and best times, plus options.
runtime::Settings typicalStore() {
    runtime::Settings s;
    for (int level = 0; level < 48; ++level) {
        std::string key = "level/";  // appended, not `literal + string`: GCC 12 -Wrestrict
        key += std::to_string(level);
        s.setInt(key + "/stars", level % 4);
        s.setFloat(key + "/best", 12.5f + static_cast<float>(level));
    }
    s.setInt("sound", 1);
    s.setInt("score", 0);
    return s;
}

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mirrorstep-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void SetIntSameValue(benchmark::State& state) {
    runtime::Settings s = typicalStore();
    for (auto _ : state) {
        s.setInt("score", 0);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(SetIntSameValue);

void SetIntChangingValue(benchmark::State& state) {
    runtime::Settings s = typicalStore();
    std::int32_t score = 0;
    for (auto _ : state) {
        s.setInt("score", ++score);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(SetIntChangingValue);

// A frame as a play scene runs it: write the score, then the host's after-frame hook, with the
// clock at 60 frames a second. With `changing`, one frame in sixty copies the store for the
// worker, which writes the file meanwhile.
void FrameWithPersister(benchmark::State& state, bool changing) {
    const ScratchDir dir;
    runtime::Log log;
    runtime::SettingsFile file(dir.path(), log);
    runtime::Settings s = typicalStore();
    runtime::SettingsPersister persister(file, s.revision());
    std::int32_t score = 0;
    double clock = 0.0;
    for (auto _ : state) {
        s.setInt("score", changing ? ++score : score);
        clock += 1.0 / 60.0;
        persister.afterFrame(s, clock);
    }
    state.counters["disk_writes"] = static_cast<double>(persister.writeCount());
    persister.flush(s);
}
BENCHMARK_CAPTURE(FrameWithPersister, unchanged, false);
BENCHMARK_CAPTURE(FrameWithPersister, changing, true);

// The rare frame alone: every iteration is due, so each one copies the store and hands it over
// while the worker is busy writing. Shows the frame does not wait for the write in progress.
void FrameThatHandsOver(benchmark::State& state) {
    const ScratchDir dir;
    runtime::Log log;
    runtime::SettingsFile file(dir.path(), log);
    runtime::Settings s = typicalStore();
    runtime::SettingsPersister persister(file, s.revision());
    std::int32_t score = 0;
    double clock = 0.0;
    for (auto _ : state) {
        s.setInt("score", ++score);
        clock += runtime::SettingsPersister::kMinSecondsBetweenWrites;
        persister.afterFrame(s, clock);
    }
    state.counters["disk_writes"] = static_cast<double>(persister.writeCount());
    persister.flush(s);
}
BENCHMARK(FrameThatHandsOver);

}  // namespace
