/*
 * Turns browser touch and mouse callbacks into finger events that wait in events_ until the host
 * collects them with into. The free handlers unpack an event and pass it to touch or mouse, which
 * scale the position and record what is down. Moves and releases count only while that record
 * holds the press. Positions are scaled on arrival, not on collection, so the scale must be set
 * before events come in.
 */
#include "hosts/web/pointer_input.hpp"

#include <emscripten/html5.h>

#include <algorithm>

namespace hosts::web {

namespace {

EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<PointerInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The event also lists fingers that did not change; passing those on would, at a touchend,
        // lift fingers still on the glass.
        if (!t.isChanged) continue;
        input.touch(eventType, static_cast<int>(t.identifier), static_cast<float>(t.targetX),
                    static_cast<float>(t.targetY), emscripten_get_now());
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

EM_BOOL onCanvasMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<PointerInput*>(self);
    return input.mouse(eventType, event->button, static_cast<float>(event->targetX),
                       static_cast<float>(event->targetY), true, emscripten_get_now())
               ? EM_TRUE
               : EM_FALSE;
}

// A release outside the canvas still ends the press (it lands nowhere, so it clicks nothing).
EM_BOOL onPageMouseUp(int eventType, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<PointerInput*>(self);
    input.mouse(eventType, event->button, -1.0f, -1.0f, false, emscripten_get_now());
    return EM_FALSE;
}

}  // namespace

// Each registration keeps the raw this pointer, so the object must stay at one address for as long
// as the listeners are in place.
void PointerInput::attach(const char* canvasSelector) {
    emscripten_set_touchstart_callback(canvasSelector, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvasSelector, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvasSelector, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvasSelector, this, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(canvasSelector, this, EM_FALSE, onCanvasMouse);
    emscripten_set_mousemove_callback(canvasSelector, this, EM_FALSE, onCanvasMouse);
    emscripten_set_mouseup_callback(canvasSelector, this, EM_FALSE, onCanvasMouse);
    emscripten_set_mouseleave_callback(canvasSelector, this, EM_FALSE, onCanvasMouse);
    // With capture off, a release over the canvas reaches the canvas handler before it bubbles to
    // the document, so its real position is the one used.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE,
                                    onPageMouseUp);
}

void PointerInput::touch(int eventType, int id, float cssX, float cssY, double now) {
    lastTouchAt_ = now;
    const runtime::Vec2 at{cssX * scale_, cssY * scale_};
    const bool known = std::find(down_.begin(), down_.end(), id) != down_.end();
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            if (known) return;
            down_.push_back(id);
            events_.down(id, at);
            return;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            if (known) events_.move(id, at);
            return;
        default:  // end or cancel
            // An end whose id is not in down_ is dropped, as after forgetPresses, so no release
            // goes out without its press.
            if (!known) return;
            down_.erase(std::find(down_.begin(), down_.end(), id));
            events_.up(id, at);
            return;
    }
}

bool PointerInput::mouse(int eventType, int button, float cssX, float cssY, bool onCanvas,
                         double now) {
    if (button != 0) return false;
    // After a touch at 1000 ms, a mouse event at 1799 is dropped and one at 1800 counts.
    if (now - lastTouchAt_ < kMouseAfterTouchMs) return onCanvas;  // the same press, again
    const runtime::Vec2 at{cssX * scale_, cssY * scale_};
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (mouseDown_) return true;
            mouseDown_ = true;
            events_.down(kMouseFinger, at);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // Kept up to date during a drag too, so the hover is right as soon as the button is
            // released.
            mouseAt_ = at;
            if (mouseDown_) events_.move(kMouseFinger, at);
            return mouseDown_;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            // Only the hover ends here; a held press goes on until its release is heard.
            mouseAt_.reset();
            return false;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!mouseDown_) return false;
            // Both the canvas and the page hear a release over the canvas; the first one counts.
            mouseDown_ = false;
            if (onCanvas) {
                events_.up(kMouseFinger, at);
            } else {
                // For a release off the canvas, at holds -1 times the scale, {-2, -2} at scale 2;
                // the literal gives one point at any scale.
                events_.up(kMouseFinger, {-1.0f, -1.0f});
            }
            return true;
        default:
            return false;
    }
}

void PointerInput::into(FrameInput& input) {
    // Events are appended and then cleared, so each is delivered once; the hover is a state and is
    // set anew at each call.
    input.fingers.insert(input.fingers.end(), events_.fingers.begin(), events_.fingers.end());
    events_.fingers.clear();
    input.hover = mouseDown_ ? std::nullopt : mouseAt_;
}

void PointerInput::forgetPresses() {
    events_.clear();
    down_.clear();
    mouseDown_ = false;
    mouseAt_.reset();
}

}  // namespace hosts::web
