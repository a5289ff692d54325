// Touches and the mouse on the canvas, as finger events of the coming frame. Positions
// arrive in CSS pixels of the canvas and are scaled to framebuffer pixels. A touch handler
// returns EM_TRUE, so the browser sends no emulated mouse events for it; a mouse press within a
// moment of a touch is dropped all the same (some browsers emulate anyway), so one press is
// never two. The mouse resting on the canvas with its button up is a hover.
#pragma once

#include <optional>
#include <vector>

#include "hosts/session/frame_input.hpp"

namespace hosts::web {

class PointerInput {
public:
    // Listens on the canvas (and on the page for a mouse released outside it).
    void attach(const char* canvasSelector);
    // Framebuffer pixels per CSS pixel, set by the host whenever the canvas is resized.
    void setScale(float scale) { scale_ = scale; }
    // The finger events since the last frame, and the hover, go into `input`.
    void into(FrameInput& input);
    // The page went to the background and the session lifted every finger: presses still down
    // are forgotten, so their later ends do nothing.
    void forgetPresses();

    // ---- called by the event handlers
    void touch(int eventType, int id, float cssX, float cssY, double now);
    bool mouse(int eventType, int button, float cssX, float cssY, bool onCanvas, double now);

private:
    static constexpr int kMouseFinger = 1 << 20;  // touch identifiers are small
    static constexpr double kMouseAfterTouchMs = 800.0;

    FrameInput events_;
    float scale_ = 1.0f;
    bool mouseDown_ = false;
    std::optional<runtime::Vec2> mouseAt_;  // over the canvas, in framebuffer pixels
    double lastTouchAt_ = -1e9;
    std::vector<int> down_;
};

}  // namespace hosts::web
