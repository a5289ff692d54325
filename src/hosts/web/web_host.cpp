#include "hosts/web/web_host.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "ads/advert_view.hpp"
#include "hosts/web/built_in_scenes.hpp"
#include "hosts/web/page_bridge.hpp"
#include "render/renderer.hpp"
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

}  // namespace

WebHost::WebHost(const runtime::BehaviourRegistry& registry, std::uint32_t seed)
    : runtime_(registry, kSceneFolder),
      localStorage_(std::make_unique<LocalStorage>()),
      storage_(std::make_unique<runtime::SettingsInTextStore>(
          *localStorage_, kSettingsKey, runtime_.log(), game::keys::storedTypes())) {
    runtime_.useSceneTexts(builtInScenes());
    runtime_.setRandom(std::make_unique<runtime::SeededRandom>(seed));
    auto advert = std::make_unique<ads::TestAdvert>();
    advert_ = advert.get();
    runtime_.setAds(std::move(advert));
    setInputLayer(advert_);
    // A scene naming a sprite or particle look without art is refused at load, as on the desktop.
    runtime_.setArtNames(render::Renderer::artNames());
    runtime_.setVibration(std::make_unique<BrowserVibration>());
    // Messages reach the browser console at their own level, after each frame.
    runtime_.log().capture();
    runtime_.log().info("seed " + std::to_string(seed));
    runtime_.setSceneLoadedListener([this](const std::string& name) {
        storage_->saveNow(runtime_.settings());
        sceneLoaded(name);
    });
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
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        return "This browser cannot draw the game: WebGL is switched off or not supported.";
    }
    emscripten_webgl_make_context_current(context_);
    fitCanvas();
    pointers_.attach(kCanvas);
    std::string why;
    renderer_ = CanvasRenderer::create(runtime_.screenSize(), why);
    if (!renderer_) return "This browser's WebGL cannot draw the game (" + why + ").";

    checkStorageOwner();
    storage_->load(runtime_.settings());
    const bool loaded = runtime_.loadScene(firstScene) == runtime::SceneLoad::Loaded;
    forwardLog();
    if (!loaded) {
        const auto& errors = runtime_.lastLoadErrors();
        return "The game's data is damaged (" +
               (errors.empty() ? std::string("unknown problem") : errors.front()) + ").";
    }
    return std::nullopt;
}

void WebHost::fitCanvas() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxDevicePixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    pixelRatio_ = cssWidth > 0.0 ? static_cast<float>(width / cssWidth) : 1.0f;
    pointers_.setScale(pixelRatio_);
    runtime_.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

void WebHost::animationFrame() {
    if (hidden_ || contextLost_) return;
    const double now = emscripten_get_now();
    float dt =
        lastFrameMs_ < 0.0 ? 1.0f / 60.0f : static_cast<float>((now - lastFrameMs_) / 1000.0);
    dt = std::clamp(dt, 0.0f, kMaxFrameSeconds);
    lastFrameMs_ = now;
    seconds_ += static_cast<double>(dt);

    fitCanvas();
    checkStorageOwner();
    runtime::handOver(runtime_.input(), pointers_.nextFrame(), std::move(keys_), inputLayer_,
                      runtime_.screenSize());
    keys_.clear();
    runtime_.frame(dt);
    if (sound_) sound_->update();
    storage_->afterFrame(runtime_.settings(), seconds_);

    const render::Viewport viewport{runtime_.screenSize(), pixelRatio_};
    ads::describeAdvert(*advert_, viewport.size, advertLayer_);
    renderer_->draw(runtime_, advertLayer_, viewport);
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        firstFrameDrawn();
    } else if (!sound_) {
        // Synthesizing the clips takes a moment: the first frame is not kept waiting for it, and
        // no sound can play before the player's first touch anyway.
        sound_ = std::make_unique<WebAudioOutput>(runtime_);
    }
    if (auto line =
            announcer_.afterFrame(runtime_.scene(), runtime_.sceneName(), runtime_.sceneLoads())) {
        announce(*line);
    }
    // The advert is the host's, not the scene's: said here, once each time its video comes up.
    if (advert_->videoShowing() != advertSaid_) {
        advertSaid_ = advert_->videoShowing();
        if (advertSaid_) {
            announce("Test advert, " + std::to_string(std::lround(advert_->videoSeconds())) +
                     " seconds. Closing it early gives no reward.");
        }
    }
    forwardLog();
    if (afterFrame_) afterFrame_(*this);
}

void WebHost::visibilityChanged(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        emscripten_pause_main_loop();
        pointers_.liftAll();
        storage_->saveNow(runtime_.settings());
        if (sound_) sound_->pause(true);
    } else {
        lastFrameMs_ = -1.0;  // the time away is not a frame
        if (sound_) sound_->pause(false);
        emscripten_resume_main_loop();
    }
    forwardLog();
}

void WebHost::contextRestored() {
    contextLost_ = false;
    emscripten_webgl_make_context_current(context_);
    width_ = height_ = 0;
    fitCanvas();
    std::string why;
    if (!renderer_->contextRestored(runtime_.screenSize(), why)) {
        contextLost_ = true;  // nothing more can be drawn: say so rather than freeze blank
        showFailure("This browser's WebGL cannot draw the game any more (" + why + ").");
    }
}

// A second page of the game (another tab, say) plays on without saving, so the two never write
// over each other's progress; the player hears why once, in the console and the live region.
void WebHost::checkStorageOwner() {
    if (storage_->guest() || ownsStoredProgress()) return;
    storage_->becomeGuest(
        "Mirrorstep is open in another tab, which keeps the progress: this tab plays without "
        "saving (close the other tab and reload this one to save here)");
    announce("The game is open in another tab too: progress in this tab is not saved.");
}

void WebHost::forwardLog() {
    runtime::Log& log = runtime_.log();
    for (const auto& entry : log.captured()) {
        consoleLog(static_cast<int>(entry.level), entry.message);
    }
    log.clearCaptured();
}

}  // namespace hosts::web
