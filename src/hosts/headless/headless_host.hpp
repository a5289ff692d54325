// The headless host: the same runtime with a fixed frame time (or one that wanders around it, as
// a real display's clock does), scripted touches and keys, a seeded random generator and no
// window. Tests, benchmarks and the command line's --headless and --bot runs all drive the game
// through it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "runtime/ads.hpp"
#include "runtime/input.hpp"
#include "runtime/runtime.hpp"
#include "runtime/settings_text.hpp"

namespace hosts {

struct HeadlessOptions {
    float dt = 1.0f / 60.0f;
    // Each step's frame time is drawn uniformly within dt * (1 +- dtJitter), 0 <= dtJitter < 1,
    // from a generator of its own seeded by `seed`, apart from the game's. 0 keeps every frame
    // at exactly dt and draws nothing.
    float dtJitter = 0.0f;
    std::uint32_t seed = 1;
    std::filesystem::path sceneFolder;
    // Where settings.json lives; without one, settings stay in memory.
    std::optional<std::filesystem::path> dataDir;
    // How known keys are read from it (the game's are game::keys::storedTypes()).
    runtime::SettingTypes settingTypes;
    runtime::Vec2 screenSize{1080.0f, 1920.0f};
    // The test-mode advertising service's behaviour.
    runtime::TestAds::Options ads{};
};

class SettingsStorage;

class HeadlessHost {
public:
    HeadlessHost(const runtime::BehaviourRegistry& registry, HeadlessOptions options);
    ~HeadlessHost();

    runtime::Runtime& runtime() { return runtime_; }
    float dt() const { return options_.dt; }
    std::uint64_t framesRun() const { return framesRun_; }

    // Loads a scene between frames; false when it was refused (the reasons in the runtime's
    // lastLoadErrors()).
    bool loadScene(std::string_view name) {
        return runtime_.loadScene(name) == runtime::SceneLoad::Loaded;
    }
    // Runs frames at the host's frame time (jittered if asked for).
    void step(int frames = 1);
    // Runs frames at a given frame time (a long frame after a pause, say).
    void stepWith(float dt);

    // A finger goes down now (Began in the next frame) and lifts before the frame after.
    void tap(runtime::Vec2 screenPoint, int finger = 0);
    void touchDown(runtime::Vec2 screenPoint, int finger = 0);
    void touchMove(runtime::Vec2 screenPoint, int finger = 0);
    void touchUp(int finger = 0);
    void pressKey(runtime::Key key) { keys_.push_back(key); }
    // A layer over the game that sees every frame's touches and keys first (not owned; nullptr
    // for none).
    void setInputLayer(runtime::InputLayer* layer) { inputLayer_ = layer; }

    // Writes stored settings out (the host does this at exit).
    void finish();

private:
    float nextFrameTime();

    HeadlessOptions options_;
    std::mt19937 frameClock_;
    runtime::Runtime runtime_;
    runtime::TouchTracker touches_;
    std::vector<int> liftAfterNextFrame_;
    std::vector<runtime::Key> keys_;
    runtime::InputLayer* inputLayer_ = nullptr;
    std::uint64_t framesRun_ = 0;
    double wallSeconds_ = 0.0;
    std::unique_ptr<SettingsStorage> storage_;
};

}  // namespace hosts
