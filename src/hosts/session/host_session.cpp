/*
 * Builds the runtime from the setup, then takes each frame's input through a fixed order: the
 * keyboard focus turns keys into taps, the touch tracker takes the fingers, the input layer and
 * the runtime get the result, and the sound and progress follow. The runtime's scene-load counter,
 * compared across its frame, makes present() hold back the picture and restarts the cover's time.
 * Progress is written only after loadProgress() has run, which the first loadScene() or frame()
 * sees to.
 */
#include "hosts/session/host_session.hpp"

#include "ads/advert_overlay.hpp"
#include "ads/advert_view.hpp"
#include "gameflow/menu_button.hpp"
#include "render/renderer.hpp"
#include "render/scene_cover.hpp"
#include "roster/roster.hpp"
#include "runtime/random.hpp"

namespace hosts {

namespace {

// Lifted off the screen, so a press cut short clicks nothing.
constexpr runtime::Vec2 kOffScreen{-1.0f, -1.0f};

}  // namespace

HostSession::HostSession(const runtime::BehaviourRegistry& registry, SessionSetup setup)
    : runtime_(registry, setup.sceneFolder), seed_(setup.seed) {
    if (!setup.builtInScenes.empty()) runtime_.useSceneTexts(setup.builtInScenes);
    runtime_.setRandom(std::make_unique<runtime::SeededRandom>(setup.seed));
    runtime_.setScreenSize(setup.screenSize);
    runtime_.setPreferences({.reducedMotion = setup.reducedMotion});
    if (setup.drawn) runtime_.setArtNames(render::Renderer::artNames());
    if (setup.onScreenAdvert) {
        auto advert = std::make_unique<ads::AdvertOverlay>(
            ads::AdvertOverlay::Options{.failToShow = setup.advertFailsToShow});
        // The raw pointer is taken before ownership moves to the runtime; input and drawing go on
        // using it.
        advert_ = advert.get();
        inputLayer_ = advert_;
        runtime_.setAds(std::move(advert));
    } else {
        runtime_.setAds(std::make_unique<runtime::TestAds>(setup.scriptedAds));
    }
    runtime_.setSceneLoadedListener([this](const std::string& name) {
        saveNow();
        if (sceneLoaded_) sceneLoaded_(name);
    });
}

HostSession::~HostSession() {
    finish();
    // The sound listens to the runtime: it goes first.
    sound_.reset();
}

void HostSession::setReducedMotion(bool reduced) {
    runtime::Preferences preferences = runtime_.preferences();
    preferences.reducedMotion = reduced;
    runtime_.setPreferences(preferences);
}

void HostSession::setVibration(std::unique_ptr<runtime::Vibration> vibration) {
    runtime_.setVibration(std::move(vibration));
}

void HostSession::setSound(std::unique_ptr<SoundOutput> sound) {
    sound_ = std::move(sound);
    // setHidden() pauses the sound only when the state changes, so a sound attached while hidden
    // has to be paused here.
    if (sound_ && hidden_) sound_->pause(true);
}

void HostSession::loadProgress() {
    if (progressLoaded_) return;
    // Set even when there is no store, so setProgress() must come before the first load or frame
    // for the stored settings to be read.
    progressLoaded_ = true;
    if (progress_) progress_->load(runtime_.settings());
}

bool HostSession::loadScene(std::string_view name) {
    loadProgress();
    const bool loaded = runtime_.loadScene(name) == runtime::SceneLoad::Loaded;
    // A refused scene leaves the time alone, so the cover does not close again over the scene
    // still on show.
    if (loaded) sinceLoad_ = 0.0f;
    return loaded;
}

bool HostSession::frame(float dt, FrameInput input) {
    loadProgress();
    // Keys the focus takes (Tab, the arrows, Enter) tell the game of a keyboard all the same.
    const bool anyKey = !input.keys.empty();
    FrameInput keyTaps;
    focus_.beforeFrame(runtime_.scene(), runtime_.screenSize(), runtime_.sceneLoads(), input,
                       keyTaps);
    // Key taps join the host's own fingers here, so they pass through the same tracker and input
    // layer as real touches.
    input.fingers.insert(input.fingers.end(), keyTaps.fingers.begin(), keyTaps.fingers.end());
    for (const FingerEvent& e : input.fingers) {
        switch (e.kind) {
            case FingerEvent::Kind::Down:
                touches_.fingerDown(e.finger, e.position);
                break;
            case FingerEvent::Kind::Move:
                touches_.fingerMove(e.finger, e.position);
                break;
            case FingerEvent::Kind::Up:
                touches_.fingerUp(e.finger, e.position);
                break;
            case FingerEvent::Kind::UpInPlace:
                touches_.fingerUp(e.finger);
                break;
        }
    }
    runtime::handOver(runtime_.input(), touches_.nextFrame(), std::move(input.keys), inputLayer_,
                      runtime_.screenSize());
    if (anyKey) runtime_.input().noteKeyboard();
    // A hover over a part of the screen the layer covers is withheld from the game beneath it.
    if (input.hover && inputLayer_ && inputLayer_->covers(*input.hover, runtime_.screenSize())) {
        input.hover.reset();
    }
    runtime_.input().setHover(input.hover);
    // Read just before the runtime's frame: a count that goes from 4 to 5 during it means the
    // scene was replaced, and sceneFresh_ stays true until a frame runs without a load.
    const std::uint64_t loads = runtime_.sceneLoads();
    runtime_.frame(dt);
    sceneFresh_ = runtime_.sceneLoads() != loads;
    focus_.afterFrame(runtime_.scene(), runtime_.screenSize(), runtime_.sceneLoads());
    // The cover counts the new scene's own time, from its first frame on.
    sinceLoad_ = sceneFresh_ ? 0.0f : sinceLoad_ + runtime_.clock().deltaTime();
    // Escape or Back that neither the layer over the game nor a behaviour (a panel that closes)
    // took: the session's.
    bool goOn = true;
    const runtime::Input& keys = runtime_.input();
    // Asked only after the runtime's frame, once the layer and the behaviours have had their
    // chance to claim the key.
    if (keys.keyUnclaimed(runtime::Key::Escape) || keys.keyUnclaimed(runtime::Key::Back)) {
        goOn = !leaveOrQuit();
    }
    ++framesRun_;
    playSeconds_ += static_cast<double>(runtime_.clock().deltaTime());  // as the runtime took it
    if (sound_) sound_->update();
    if (progress_ && progressLoaded_) progress_->afterFrame(runtime_.settings(), playSeconds_);
    return goOn;
}

// Escape or Back left over: in a play scene what its MENU button does (the menu loads after the
// next frame, as after a click); on the menu the end of the game (true).
bool HostSession::leaveOrQuit() {
    if (runtime_.sceneName() == game::scenes::kMenu) return true;
    for (runtime::GameObject* object : runtime_.scene().objects()) {
        if (object->destroyed()) continue;
        if (auto* menu = object->behaviour<game::Menu>()) {
            menu->EndGame();
            return false;
        }
    }
    // A scene with no live Menu behaviour has no button to act for, so the menu is requested
    // directly.
    runtime_.requestSceneLoad(game::scenes::kMenu);
    return false;
}

bool HostSession::present(render::Renderer& renderer, const render::Viewport& viewport) {
    // Returns before anything is drawn, so the renderer is not touched for a scene that has yet to
    // run.
    if (sceneFresh_) return false;
    renderer.draw(runtime_, viewport);
    render::describeCover(runtime_, sinceLoad_, viewport.size, coverLayer_);
    renderer.drawLayer(coverLayer_, viewport);
    focus_.describe(runtime_.scene(), runtime_.screenSize(), focusLayer_);
    if (!focusLayer_.empty()) renderer.drawLayer(focusLayer_, viewport);
    if (advert_ == nullptr) return true;
    ads::describeAdvert(*advert_, viewport.size, advertLayer_);
    renderer.drawLayer(advertLayer_, viewport);
    return true;
}

float HostSession::coverAlpha() const {
    return render::coverAlpha(sinceLoad_);
}

void HostSession::setHidden(bool hidden) {
    // A repeated call changes nothing, so resumed_ is set only by a real return from hidden, not
    // by a host that reports "visible" twice.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        touches_.liftAll(kOffScreen);
        saveNow();
    } else {
        resumed_ = true;
    }
    if (sound_) sound_->pause(hidden);
}

void HostSession::saveNow() {
    // Without the progressLoaded_ check, a save before the load could replace the stored progress
    // with settings that never included it.
    if (progress_ && progressLoaded_) progress_->saveNow(runtime_.settings());
}

void HostSession::finish() {
    if (progress_ && progressLoaded_) progress_->finish(runtime_.settings());
}

}  // namespace hosts
