#include "hosts/web/web_host.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "hosts/web/built_in_scenes.hpp"
#include "hosts/web/page_bridge.hpp"
#include "hosts/web/web_audio_output.hpp"
#include "render/renderer.hpp"
#include "render/scene_cover.hpp"
#include "roster/roster.hpp"

namespace hosts::web {

namespace {

class LocalStorage final : public runtime::TextStore {
public:
    bool read(std::string_view key, std::optional<std::string>& text,
              std::string& failure) override {
        StoredText stored = storageRead(key);
        if (!stored.failure.empty()) {
            failure = std::move(stored.failure);
            return false;
        }
        text = std::move(stored.text);
        return true;
    }
    bool write(std::string_view key, std::string_view text, std::string& failure) override {
        return storageWrite(key, text, failure) == StorageResult::Ok;
    }
};

class BrowserVibration final : public runtime::Vibration {
public:
    void vibrate() override { web::vibrate(kMilliseconds); }

private:
    static constexpr int kMilliseconds = 250;
};

SessionSetup setupFor(std::uint32_t seed) {
    SessionSetup setup;
    setup.seed = seed;
    setup.sceneFolder = kSceneFolder;
    setup.builtInScenes = builtInScenes();
    // A scene naming a sprite or particle look without art is refused at load, as on the desktop.
    setup.drawn = true;
    setup.onScreenAdvert = true;
    return setup;
}

}  // namespace

// The progress in the browser's local storage (runtime::SettingsInTextStore); a guest page, whose
// progress another tab keeps, reads it and never writes.
class LocalStorageProgress final : public ProgressStore {
public:
    explicit LocalStorageProgress(runtime::Log& log)
        : store_(storage_, kSettingsKey, log, game::keys::storedTypes()) {}

    void load(runtime::Settings& settings) override { store_.load(settings); }
    void afterFrame(const runtime::Settings& settings, double seconds) override {
        store_.afterFrame(settings, seconds);
    }
    void saveNow(const runtime::Settings& settings) override { store_.saveNow(settings); }
    void finish(const runtime::Settings& settings) override { store_.saveNow(settings); }
    bool saved() const override { return store_.saving(); }

    bool guest() const { return store_.guest(); }
    void becomeGuest(std::string_view why) { store_.becomeGuest(why); }

private:
    LocalStorage storage_;
    runtime::SettingsInTextStore store_;
};

WebHost::WebHost(const runtime::BehaviourRegistry& registry, std::uint32_t seed)
    : session_(registry, setupFor(seed)) {
    runtime::Runtime& runtime = session_.runtime();
    auto progress = std::make_unique<LocalStorageProgress>(runtime.log());
    progress_ = progress.get();
    session_.setProgress(std::move(progress));
    session_.setVibration(std::make_unique<BrowserVibration>());
    // Messages reach the browser console at their own level, after each frame; information only
    // with ?verbose, as --verbose on the desktop (a player's console shows what went wrong).
    runtime.log().capture();
    verbose_ = queryFlag("verbose");
    runtime.log().info("seed " + std::to_string(seed));
    session_.setSceneLoadedListener([](const std::string& name) { sceneLoaded(name); });
}

WebHost::~WebHost() = default;

std::optional<std::string> WebHost::start(const char* firstScene) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    // The renderer needs no extension: enabling them all took tens of milliseconds of the start.
    attributes.enableExtensionsByDefault = EM_FALSE;
    // Sized first: the context's drawing buffer is then made once, at the size it is drawn at.
    fitCanvas();
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        return "This browser cannot draw the game: WebGL is switched off or not supported.";
    }
    emscripten_webgl_make_context_current(context_);
    pointers_.attach(kCanvas);
    std::string why;
    // The first scene loads while WebGL builds the shaders: the start waits for them once, later.
    struct FirstLoad {
        WebHost* host;
        const char* scene;
        bool loaded;
    } first{this, firstScene, false};
    renderer_ = CanvasRenderer::create(
        runtime().screenSize(), why,
        [](void* context) {
            FirstLoad& load = *static_cast<FirstLoad*>(context);
            load.host->checkStorageOwner();
            load.loaded = load.host->session_.loadScene(load.scene);
        },
        &first);
    if (!renderer_) return "This browser's WebGL cannot draw the game (" + why + ").";
    forwardLog();
    if (!first.loaded) {
        const auto& errors = runtime().lastLoadErrors();
        return "The game's data is damaged (" +
               (errors.empty() ? std::string("unknown problem") : errors.front()) + ").";
    }
    return std::nullopt;
}

void WebHost::fitCanvas() {
    double cssWidth = 0.0, cssHeight = 0.0;
    canvasCssSize(cssWidth, cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxDevicePixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    pixelRatio_ = cssWidth > 0.0 ? static_cast<float>(width / cssWidth) : 1.0f;
    pointers_.setScale(pixelRatio_);
    runtime().setScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

void WebHost::animationFrame() {
    if (session_.hidden() || contextLost_) return;
    const double now = emscripten_get_now();
    const double elapsed = lastFrameMs_ < 0.0 ? 0.0 : (now - lastFrameMs_) / 1000.0;
    lastFrameMs_ = now;
    if (session_.takeResumed()) clock_.restart();
    const float dt = clock_.next(elapsed);

    fitCanvas();
    checkStorageOwner();
    session_.setReducedMotion(reducedMotion());
    pointers_.into(input_);
    session_.frame(dt, std::move(input_));  // a page cannot close itself: Escape on the menu stays
    input_.clear();
    if (const bool hand = runtime().hoveredButton().has_value(); hand != handShown_) {
        handShown_ = hand;
        showHandCursor(hand);
    }

    // After a frame that loaded a scene the last picture stays on show and nothing is said: the
    // new scene is drawn and read out once its first frame has set it up.
    if (!session_.sceneStarted()) {
        forwardLog();
        return;
    }
    if (render::Renderer* renderer = renderer_->renderer()) {
        session_.present(*renderer, {runtime().screenSize(), pixelRatio_});
        followEdgeColours();
    }
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        firstFrameDrawn();
    } else if (!soundMade_) {
        // Synthesizing the clips takes a moment: the first frame is not kept waiting for it, and
        // no sound can play before the player's first touch anyway.
        soundMade_ = true;
        session_.setSound(std::make_unique<WebAudioOutput>(runtime()));
    }
    if (auto line = announcer_.afterFrame(runtime().scene(), runtime().sceneName(),
                                          runtime().sceneLoads(), session_.advert())) {
        announce(*line);
    }
    // After what changed on screen: the button the keyboard now stands on.
    if (auto line = session_.takeFocusLine()) announce(*line);
    forwardLog();
    if (afterFrame_) afterFrame_(*this);
}

// From the scene, not the picture (reading pixels back waits for the GPU): the backdrop
// picture's edge texels as drawn for this screen's shape. The menu changes its sky with the level.
void WebHost::followEdgeColours() {
    render::BackdropEdges::Edges edges;
    if (!renderer_->backdropEdges().find(render::backdropSprite(runtime()), runtime().screenSize(),
                                         edges) ||
        edges == edges_) {
        return;
    }
    edges_ = edges;
    edgeColours(edges.top, edges.bottom);
}

// The page's animation frames through the HTML5 API: Emscripten's main loop would bring its whole
// browser library (fullscreen, pointer lock, image decoding) into the download.
void WebHost::runFrames() {
    if (framesRunning_) return;
    framesRunning_ = true;
    emscripten_request_animation_frame_loop(
        [](double, void* self) -> EM_BOOL {
            auto& host = *static_cast<WebHost*>(self);
            if (host.session_.hidden()) {
                host.framesRunning_ = false;
                return EM_FALSE;
            }
            host.animationFrame();
            return EM_TRUE;
        },
        this);
}

void WebHost::visibilityChanged(bool hidden) {
    if (hidden == session_.hidden()) return;
    if (hidden) {
        pointers_.forgetPresses();
        session_.setHidden(true);  // the frame loop ends at its next frame
    } else {
        session_.setHidden(false);
        runFrames();
    }
    forwardLog();
}

void WebHost::contextRestored() {
    contextLost_ = false;
    emscripten_webgl_make_context_current(context_);
    width_ = height_ = 0;
    fitCanvas();
    std::string why;
    if (!renderer_->contextRestored(runtime().screenSize(), why)) {
        contextLost_ = true;  // nothing more can be drawn: say so rather than freeze blank
        showFailure("This browser's WebGL cannot draw the game any more (" + why + ").");
    }
}

// A second page of the game (another tab, say) plays on without saving, so the two never write
// over each other's progress; the player hears why once, in the console and the live region.
void WebHost::checkStorageOwner() {
    if (progress_->guest() || ownsStoredProgress()) return;
    progress_->becomeGuest(
        "Mirrorstep is open in another tab, which keeps the progress: this tab plays without "
        "saving (close the other tab and reload this one to save here)");
    announce("The game is open in another tab too: progress in this tab is not saved.");
}

void WebHost::forwardLog() {
    runtime::Log& log = runtime().log();
    for (const auto& entry : log.captured()) {
        if (entry.level == runtime::LogLevel::Info && !verbose_) continue;
        consoleLog(static_cast<int>(entry.level), entry.message);
    }
    log.clearCaptured();
}

}  // namespace hosts::web
