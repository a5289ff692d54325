// The headless host: a session with a fixed clock (or one that wanders around it, as a real
// display's clock does), scripted touches and keys, a seeded random generator and no window.
// Tests, benchmarks and the command line's --headless and --bot runs all drive the game through
// it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/session/frame_clock.hpp"
#include "hosts/session/frame_input.hpp"
#include "hosts/session/host_session.hpp"
#include "runtime/ads.hpp"
#include "runtime/input.hpp"
#include "runtime/log.hpp"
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
    // The lowest level the log prints (set before the stored settings are read).
    runtime::LogLevel logLevel = runtime::LogLevel::Info;
    bool reducedMotion = false;  // --reduced-motion
};

class HeadlessHost {
public:
    HeadlessHost(const runtime::BehaviourRegistry& registry, HeadlessOptions options);

    HostSession& session() { return session_; }
    runtime::Runtime& runtime() { return session_.runtime(); }
    float dt() const { return clock_.dt(); }
    std::uint64_t framesRun() const { return session_.framesRun(); }

    // Loads a scene between frames; false when it was refused (the reasons in the runtime's
    // lastLoadErrors()).
    bool loadScene(std::string_view name) { return session_.loadScene(name); }
    // Runs frames at the host's frame time (jittered if asked for).
    void step(int frames = 1);
    // Runs frames at a given frame time (a long frame after a pause, say).
    void stepWith(float dt);

    // A finger goes down now (Began in the next frame) and lifts before the frame after.
    void tap(runtime::Vec2 screenPoint, int finger = 0) { input_.tap(finger, screenPoint); }
    void touchDown(runtime::Vec2 screenPoint, int finger = 0) { input_.down(finger, screenPoint); }
    void touchMove(runtime::Vec2 screenPoint, int finger = 0) { input_.move(finger, screenPoint); }
    void touchUp(int finger = 0) { input_.up(finger); }
    void pressKey(runtime::Key key) { input_.press(key); }
    // The input the next frame takes (the autoplayer taps into it).
    FrameInput& nextInput() { return input_; }
    // A layer over the game that sees every frame's touches and keys first (not owned; nullptr
    // for none).
    void setInputLayer(runtime::InputLayer* layer) { session_.setInputLayer(layer); }
    // The last frame's Escape or Back on the menu asked to quit.
    bool quitAsked() const { return quitAsked_; }

    // Writes stored settings out (the host does this at exit).
    void finish() { session_.finish(); }

private:
    FixedClock clock_;
    HostSession session_;
    FrameInput input_;
    bool quitAsked_ = false;
};

}  // namespace hosts
