#include "hosts/headless/headless_host.hpp"

#include <algorithm>

#include "runtime/settings_file.hpp"
#include "runtime/settings_persister.hpp"

namespace hosts {

// Stored settings on disk for this host: read once at start, written off the frame path while
// playing, at every scene load and at exit. Without a data folder they stay in memory; so they do
// when the folder is another program's or a damaged file could not be kept aside (said once).
class SettingsStorage {
public:
    SettingsStorage(runtime::Runtime& runtime, const HeadlessOptions& options) : runtime_(runtime) {
        if (!options.dataDir) return;
        file_.emplace(*options.dataDir, runtime.log(), options.settingTypes);
        file_->load(runtime.settings());
        if (file_->saving()) persister_.emplace(*file_, runtime.settings().revision());
    }
    void afterFrame(double seconds) {
        if (persister_) persister_->afterFrame(runtime_.settings(), seconds);
    }
    void atSceneLoad() {
        if (persister_) persister_->saveNow(runtime_.settings());
    }
    void atExit() {
        if (persister_) persister_->flush(runtime_.settings());
    }

private:
    runtime::Runtime& runtime_;
    std::optional<runtime::SettingsFile> file_;
    std::optional<runtime::SettingsPersister> persister_;
};

namespace {

// Tells the frame clock's generator apart from the game's, which the same seed starts.
constexpr std::uint32_t kFrameClockStream = 0x6a177e12u;

std::mt19937 frameClockFor(std::uint32_t seed) {
    std::seed_seq seq{seed, kFrameClockStream};
    return std::mt19937(seq);
}

}  // namespace

HeadlessHost::HeadlessHost(const runtime::BehaviourRegistry& registry, HeadlessOptions options)
    : options_(std::move(options)),
      frameClock_(frameClockFor(options_.seed)),
      runtime_(registry, options_.sceneFolder) {
    runtime_.setRandom(std::make_unique<runtime::SeededRandom>(options_.seed));
    runtime_.setScreenSize(options_.screenSize);
    runtime_.setAds(std::make_unique<runtime::TestAds>(options_.ads));
    storage_ = std::make_unique<SettingsStorage>(runtime_, options_);
    runtime_.setSceneLoadedListener([this](const std::string&) { storage_->atSceneLoad(); });
}

HeadlessHost::~HeadlessHost() {
    finish();
}

void HeadlessHost::step(int frames) {
    for (int i = 0; i < frames; ++i) stepWith(nextFrameTime());
}

float HeadlessHost::nextFrameTime() {
    if (options_.dtJitter == 0.0f) return options_.dt;
    // 24 random bits give u in [0, 1), the same on every standard library.
    const double u = static_cast<double>(frameClock_() >> 8) / static_cast<double>(1u << 24);
    const double spread = static_cast<double>(options_.dtJitter) * (2.0 * u - 1.0);
    return static_cast<float>(static_cast<double>(options_.dt) * (1.0 + spread));
}

void HeadlessHost::stepWith(float dt) {
    for (int finger : liftAfterNextFrame_) touches_.fingerUp(finger);
    liftAfterNextFrame_.clear();
    runtime::handOver(runtime_.input(), touches_.nextFrame(), std::move(keys_), inputLayer_,
                      runtime_.screenSize());
    keys_.clear();
    runtime_.frame(dt);
    ++framesRun_;
    wallSeconds_ += static_cast<double>(runtime_.clock().deltaTime());  // as the runtime took it
    storage_->afterFrame(wallSeconds_);
}

void HeadlessHost::tap(runtime::Vec2 screenPoint, int finger) {
    touches_.fingerDown(finger, screenPoint);
    liftAfterNextFrame_.push_back(finger);
}

void HeadlessHost::touchDown(runtime::Vec2 screenPoint, int finger) {
    touches_.fingerDown(finger, screenPoint);
}

void HeadlessHost::touchMove(runtime::Vec2 screenPoint, int finger) {
    touches_.fingerMove(finger, screenPoint);
}

void HeadlessHost::touchUp(int finger) {
    liftAfterNextFrame_.push_back(finger);
}

void HeadlessHost::finish() {
    if (storage_) storage_->atExit();
}

}  // namespace hosts
