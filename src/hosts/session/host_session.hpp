// One game session, as every host runs it: the runtime with its scene folder (or the scenes
// built into the page), the stored progress, the touch tracker, the advert and the input layer
// over the game, the art's names and the link to the sound. The headless host is a session with a
// fixed clock; the window and the page only translate their events into FrameInput, own their
// loops and clocks, and call:
//
//   HostSession session(registry, setup);
//   session.setProgress(store);                 // optional
//   session.loadScene(firstScene);              // reads the progress, loads the first scene
//   every frame: session.frame(dt, input);     // input → behaviours → scene state
//                session.present(renderer, viewport);
//   out of sight: session.setHidden(true/false);
//   at the end:   session.finish();
//
// What lives here and nowhere else: Escape and Back (the advert closes; a behaviour may claim the
// key, runtime::Input::claimKey; else a play scene leaves for the menu as its MENU button does and
// the menu asks the host to quit), what going out of sight does
// (fingers lifted off the screen, progress written, sound paused, and an ordinary step after),
// and the drawing order (the scene, the cover a scene change fades through, the keyboard focus
// ring, then the advert's layer). Keys that play (the focus walk, Enter and Space on a button, the
// tile keys) become taps before the input layer sees the frame (hosts/session/keyboard_focus.hpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/session/frame_input.hpp"
#include "hosts/session/keyboard_focus.hpp"
#include "hosts/session/progress_store.hpp"
#include "hosts/session/sound_output.hpp"
#include "render/screen_layer.hpp"
#include "runtime/ads.hpp"
#include "runtime/input.hpp"
#include "runtime/runtime.hpp"
#include "runtime/scene_loader.hpp"
#include "runtime/vibration.hpp"

namespace ads {
class AdvertOverlay;
}
namespace render {
class Renderer;
struct Viewport;
}  // namespace render

namespace hosts {

struct SessionSetup {
    std::uint32_t seed = 1;
    // Where scene files are read from, or what names the built-in scenes in messages.
    std::filesystem::path sceneFolder;
    // The scenes built into the program (the page has no file system); empty: read files.
    std::span<const runtime::SceneText> builtInScenes;
    runtime::Vec2 screenSize{1080.0f, 1920.0f};
    // A front-end draws the game: a scene naming a sprite or look the renderer's art lacks is
    // refused at load, and the names the renderer draws by become ids. Headless: every name is
    // accepted.
    bool drawn = false;
    // The advert a person meets on screen (drawn, and the input layer over the game); without
    // it the scripted test-mode service answers `scriptedAds`.
    bool onScreenAdvert = false;
    bool advertFailsToShow = false;
    runtime::TestAds::Options scriptedAds{};
    // The player asked for less motion (--reduced-motion, the page's prefers-reduced-motion).
    bool reducedMotion = false;
};

class HostSession {
public:
    HostSession(const runtime::BehaviourRegistry& registry, SessionSetup setup);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    runtime::Runtime& runtime() { return runtime_; }
    const runtime::Runtime& runtime() const { return runtime_; }
    ProgressStore* progress() { return progress_.get(); }
    std::uint32_t seed() const { return seed_; }
    // The advert on screen, when the session has one.
    ads::AdvertOverlay* advert() { return advert_; }
    std::uint64_t framesRun() const { return framesRun_; }

    // ---- set up by the host
    // Where the progress is kept (it may need the runtime's log), before it is read; without
    // one the settings stay in memory.
    void setProgress(std::unique_ptr<ProgressStore> progress) { progress_ = std::move(progress); }
    void setVibration(std::unique_ptr<runtime::Vibration> vibration);
    // After the runtime exists; destroyed before it.
    void setSound(std::unique_ptr<SoundOutput> sound);
    SoundOutput* sound() { return sound_.get(); }
    // The player's wish for less motion changed (the page's media query, while it plays); the
    // looks follow from the next frame, the rules never see it.
    void setReducedMotion(bool reduced);
    // A layer over the game that sees every frame's touches and keys first, in place of the
    // on-screen advert (not owned; nullptr for none).
    void setInputLayer(runtime::InputLayer* layer) { inputLayer_ = layer; }
    // Hears every scene load after the progress was written (the page tells itself there).
    void setSceneLoadedListener(std::function<void(const std::string&)> listener) {
        sceneLoaded_ = std::move(listener);
    }

    // Reads the stored progress (once; the first scene load or frame does it when the host has
    // not).
    void loadProgress();
    // Reads the progress and loads a scene between frames; false when the scene was refused (the
    // reasons in runtime().lastLoadErrors()).
    bool loadScene(std::string_view name);

    // ---- the frame
    // The input passes the layer over the game first; the frame runs; Escape or Back that nobody
    // claimed then leaves a play scene for the menu; the sound and the progress follow the new
    // state.
    // Returns false when the player asked to quit (Escape or Back on the menu); the host decides
    // whether it can.
    bool frame(float dt, FrameInput input);
    // The scene, then the advert's layer over it. Nothing (false) after a frame that ended in a
    // scene load: the new scene has not had its first frame, so its first picture would show it
    // before its first-frame hooks set it up (a panel still open, a count at 0). The host keeps
    // the last picture on show instead (it does not swap).
    bool present(render::Renderer& renderer, const render::Viewport& viewport);
    // Where the keyboard's focus is; takeFocusLine() is the focused button's name once after the
    // focus moved (for the live region).
    const KeyboardFocus& keyboardFocus() const { return focus_; }
    std::optional<std::string> takeFocusLine() { return focus_.takeMoved(); }
    // Whether the scene on show has had its first frame (what is drawn or read out is set up).
    bool sceneStarted() const { return !sceneFresh_; }
    // How much of the scene on show the scene-change cover hides (1 just after a load, 0 once it
    // cleared; render/scene_cover.hpp). Only the picture: the scene runs under it.
    float coverAlpha() const;

    // ---- the game out of sight (a window minimised, a page hidden)
    void setHidden(bool hidden);
    bool hidden() const { return hidden_; }
    // True once after the game came back into sight: its clock takes an ordinary step.
    bool takeResumed() {
        const bool r = resumed_;
        resumed_ = false;
        return r;
    }
    // The page is closing, or the program ends: everything changed is written.
    void saveNow();
    // At exit: everything changed is written (again after more play writes again).
    void finish();

private:
    bool leaveOrQuit();

    runtime::Runtime runtime_;
    std::unique_ptr<ProgressStore> progress_;
    std::unique_ptr<SoundOutput> sound_;
    std::uint32_t seed_;
    ads::AdvertOverlay* advert_ = nullptr;  // owned by the runtime
    runtime::InputLayer* inputLayer_ = nullptr;
    render::ScreenLayer advertLayer_;
    KeyboardFocus focus_;
    render::ScreenLayer focusLayer_;
    render::ScreenLayer coverLayer_;
    float sinceLoad_ = 1.0f;  // seconds the scene on show has run since it loaded
    runtime::TouchTracker touches_;
    std::function<void(const std::string&)> sceneLoaded_;
    std::uint64_t framesRun_ = 0;
    double playSeconds_ = 0.0;
    bool progressLoaded_ = false;
    bool hidden_ = false;
    bool resumed_ = false;
    bool sceneFresh_ = false;
};

}  // namespace hosts
