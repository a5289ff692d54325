#include "hosts/desktop/window_events.hpp"

namespace hosts::desktop {

namespace {

runtime::Vec2 fromWindow(int x, int y, const WindowGeometry& g) {
    const runtime::Vec2 scale = g.drawableSize / g.windowSize;
    return runtime::Vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

runtime::Vec2 fromTouch(float x, float y, const WindowGeometry& g) {
    return runtime::Vec2(x, y) * g.drawableSize;
}

}  // namespace

void WindowEvents::translate(const SDL_Event& e, const WindowGeometry& g, FrameInput& input,
                             WindowSignals& signals) {
    switch (e.type) {
        case SDL_QUIT:
            signals.quit = true;
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e.window.event, signals);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            signals.hidden = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            signals.hidden = false;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat != 0) break;
            if (e.key.keysym.sym == SDLK_ESCAPE) input.press(runtime::Key::Escape);
            if (e.key.keysym.sym == SDLK_SPACE) input.press(runtime::Key::Space);
            if (e.key.keysym.sym == SDLK_AC_BACK) input.press(runtime::Key::Back);
            break;
        // The mouse is one finger; presses SDL made up from touches are already fingers.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_) break;
            input.down(kMouseFinger, fromWindow(e.button.x, e.button.y, g));
            mouseDown_ = true;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouseAt_ = fromWindow(e.motion.x, e.motion.y, g);
            if (mouseDown_) input.move(kMouseFinger, *mouseAt_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseDown_) break;
            mouseAt_ = fromWindow(e.button.x, e.button.y, g);
            input.up(kMouseFinger, *mouseAt_);
            mouseDown_ = false;
            break;
        // Real touches; those SDL made up from the mouse are the mouse's already.
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            fingers_.erase(e.tfinger.fingerId);  // a press is a fresh finger
            input.down(fingerId(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y, g));
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (!fingers_.contains(e.tfinger.fingerId)) break;
            input.move(fingerId(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y, g));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (!fingers_.contains(e.tfinger.fingerId)) break;
            input.up(fingerId(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y, g));
            fingers_.erase(e.tfinger.fingerId);
            break;
        default:
            break;
    }
}

void WindowEvents::windowEvent(Uint8 event, WindowSignals& signals) {
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            signals.hidden = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            signals.hidden = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            signals.resized = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            mouseAt_.reset();
            break;
        default:
            break;
    }
}

int WindowEvents::fingerId(SDL_FingerID id) {
    auto [it, fresh] = fingers_.emplace(id, nextFinger_);
    if (fresh) nextFinger_ = nextFinger_ % 1000 + 1;
    return it->second;
}

}  // namespace hosts::desktop
