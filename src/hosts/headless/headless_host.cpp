#include "hosts/headless/headless_host.hpp"

#include <algorithm>

namespace hosts {

// Persistence of stored settings for this host; filled in with the settings file backend.
class SettingsStorage {
public:
    explicit SettingsStorage(platform::Runtime&) {}
    void afterFrame(double) {}
    void atSceneLoad() {}
    void atExit() {}
};

HeadlessHost::HeadlessHost(const platform::BehaviourRegistry& registry, HeadlessOptions options)
    : options_(std::move(options)), runtime_(registry, options_.sceneFolder) {
    runtime_.setRandom(std::make_unique<platform::SeededRandom>(options_.seed));
    runtime_.setScreenSize(options_.screenSize);
    storage_ = std::make_unique<SettingsStorage>(runtime_);
    runtime_.setSceneLoadedListener([this](const std::string&) { storage_->atSceneLoad(); });
}

HeadlessHost::~HeadlessHost() { finish(); }

void HeadlessHost::step(int frames) {
    for (int i = 0; i < frames; ++i) stepWith(options_.dt);
}

void HeadlessHost::stepWith(float dt) {
    for (int finger : liftAfterNextFrame_) touches_.fingerUp(finger);
    liftAfterNextFrame_.clear();
    runtime_.input().setTouches(touches_.nextFrame());
    runtime_.input().setKeysPressed(std::move(keys_));
    keys_.clear();
    runtime_.frame(dt);
    ++framesRun_;
    wallSeconds_ += static_cast<double>(dt);
    storage_->afterFrame(wallSeconds_);
}

void HeadlessHost::tap(platform::Vec2 screenPoint, int finger) {
    touches_.fingerDown(finger, screenPoint);
    liftAfterNextFrame_.push_back(finger);
}

void HeadlessHost::touchDown(platform::Vec2 screenPoint, int finger) { touches_.fingerDown(finger, screenPoint); }

void HeadlessHost::touchUp(int finger) { liftAfterNextFrame_.push_back(finger); }

void HeadlessHost::finish() {
    if (storage_) storage_->atExit();
}

}  // namespace hosts
