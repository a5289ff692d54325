// The browser host: the session (src/hosts/session/) on the page's animation frames, touches and
// the mouse on the canvas, the framebuffer at the device pixel ratio (capped at 2), the progress
// in local storage, vibration, the game's sound through Web Audio, the live region's lines, and
// the page's visibility: while the page is hidden no frame runs (the session is out of sight).
// The page's bands around the canvas take the colours of the picture's top and bottom edges.
// The advert is the session's on-screen one, as in the window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/advert_overlay.hpp"
#include "announce/announcer.hpp"
#include "hosts/session/frame_clock.hpp"
#include "hosts/session/frame_input.hpp"
#include "hosts/session/host_session.hpp"
#include "hosts/web/canvas_renderer.hpp"
#include "hosts/web/pointer_input.hpp"
#include "render/scene_cover.hpp"
#include "runtime/settings_text_store.hpp"

namespace hosts::web {

inline constexpr const char* kCanvas = "#canvas";
inline constexpr const char* kSettingsKey = "mirrorstep.settings";
inline constexpr const char* kSceneFolder = "/scenes";  // names the built-in scenes in messages
inline constexpr double kMaxDevicePixelRatio = 2.0;

class LocalStorageProgress;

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

    // Runs animationFrame on the page's animation frames while the page is in sight.
    void runFrames();

    // ---- called by the browser
    void animationFrame();
    void visibilityChanged(bool hidden);
    void keyPressed(runtime::Key key) { input_.press(key); }
    void pageClosing() { session_.saveNow(); }
    void contextLost() {
        contextLost_ = true;
        renderer_->contextLost();
    }
    void contextRestored();

    runtime::Runtime& runtime() { return session_.runtime(); }
    const ads::AdvertOverlay& advert() { return *session_.advert(); }
    // Framebuffer pixels per CSS pixel.
    float pixelRatio() const { return pixelRatio_; }

private:
    void fitCanvas();
    void checkStorageOwner();
    void forwardLog();
    void followEdgeColours();

    HostSession session_;
    LocalStorageProgress* progress_ = nullptr;  // owned by the session
    std::unique_ptr<CanvasRenderer> renderer_;
    std::function<void(WebHost&)> afterFrame_;
    PointerInput pointers_;
    FrameInput input_;
    WallClock clock_;
    announce::Announcer announcer_;
    int context_ = 0;
    bool contextLost_ = false;
    bool framesRunning_ = false;
    int width_ = 0, height_ = 0;
    float pixelRatio_ = 1.0f;
    double lastFrameMs_ = -1.0;
    bool firstFrameDrawn_ = false;
    bool soundMade_ = false;
    bool verbose_ = false;
    bool handShown_ = false;
    render::BackdropEdges::Edges edges_{~0u, ~0u};  // the picture's edge colours last told the page
};

}  // namespace hosts::web
