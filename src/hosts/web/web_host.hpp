// The browser host: the runtime on the page's animation frames, touches and the mouse on the
// canvas, the framebuffer at the device pixel ratio (capped at 2), settings in local storage,
// vibration, the game's sound through Web Audio, the live region's lines, and the page's
// visibility: while the page is hidden no frame runs, so no countdown runs out unseen, and the
// first frame after it gets an ordinary time step.
//
// The advertising service is the test advert a person sees (ads::AdvertOverlay), as in the window
// host: it is the input layer over the game (every frame's touches and keys pass it first, so
// while its video shows the game gets none), and its screen layer is drawn over the scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/advert_overlay.hpp"
#include "announce/announcer.hpp"
#include "hosts/web/canvas_renderer.hpp"
#include "hosts/web/pointer_input.hpp"
#include "hosts/web/web_audio_output.hpp"
#include "render/screen_layer.hpp"
#include "runtime/input.hpp"
#include "runtime/runtime.hpp"
#include "runtime/settings_text_store.hpp"

namespace hosts::web {

inline constexpr const char* kCanvas = "#canvas";
inline constexpr const char* kSettingsKey = "mirrorstep.settings";
inline constexpr const char* kSceneFolder = "/scenes";  // names the built-in scenes in messages
inline constexpr double kMaxDevicePixelRatio = 2.0;
inline constexpr float kMaxFrameSeconds = 0.1f;

class WebHost {
public:
    WebHost(const runtime::BehaviourRegistry& registry, std::uint32_t seed);
    ~WebHost();

    // Makes the WebGL context and the renderer, reads the stored settings and loads the first
    // scene; when the game cannot start, says why in words for the player.
    std::optional<std::string> start(const char* firstScene);
    // Called after every drawn frame (the test build publishes the play state there).
    void setAfterFrame(std::function<void(WebHost&)> listener) {
        afterFrame_ = std::move(listener);
    }

    // ---- called by the browser
    void animationFrame();
    void visibilityChanged(bool hidden);
    void keyPressed(runtime::Key key) { keys_.push_back(key); }
    void pageClosing() { storage_->saveNow(runtime_.settings()); }
    void contextLost() { contextLost_ = true; }
    void contextRestored();

    runtime::Runtime& runtime() { return runtime_; }
    const ads::AdvertOverlay& advert() const { return *advert_; }
    // A layer over the game that sees every frame's touches and keys first (not owned; nullptr
    // for none). The host's own test advert is set from the start.
    void setInputLayer(runtime::InputLayer* layer) { inputLayer_ = layer; }
    // Framebuffer pixels per CSS pixel.
    float pixelRatio() const { return pixelRatio_; }

private:
    void fitCanvas();
    void checkStorageOwner();
    void forwardLog();

    runtime::Runtime runtime_;
    std::unique_ptr<runtime::TextStore> localStorage_;
    std::unique_ptr<runtime::SettingsInTextStore> storage_;
    ads::AdvertOverlay* advert_ = nullptr;  // owned by the runtime
    runtime::InputLayer* inputLayer_ = nullptr;
    render::ScreenLayer advertLayer_;
    std::unique_ptr<CanvasRenderer> renderer_;
    std::unique_ptr<WebAudioOutput> sound_;
    std::function<void(WebHost&)> afterFrame_;
    PointerInput pointers_;
    std::vector<runtime::Key> keys_;
    announce::Announcer announcer_;
    int context_ = 0;
    bool contextLost_ = false;
    int width_ = 0, height_ = 0;
    float pixelRatio_ = 1.0f;
    double lastFrameMs_ = -1.0;
    double seconds_ = 0.0;
    bool firstFrameDrawn_ = false;
    bool hidden_ = false;
    bool advertSaid_ = false;
};

}  // namespace hosts::web
