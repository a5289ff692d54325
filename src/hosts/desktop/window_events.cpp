/*
 * Turns SDL events into finger and key input for a frame and into window signals for the host.
 * Each event goes through translate, which converts positions to framebuffer pixels with the
 * geometry passed in, so that geometry has to match the window as it is now. The mouse state and
 * the table of touching fingers outlive a call, because a move or release means something only
 * after its press. Events must therefore arrive in the order SDL queued them, through the same
 * object.
 */
#include "hosts/desktop/window_events.hpp"

namespace hosts::desktop {

namespace {

// Mouse positions come in window coordinates, which differ from framebuffer pixels on a
// high-density display. With a 540x960 window and a 1080x1920 drawable the scale is 2, so a click
// at (100, 50) lands on (200, 100). Both sides of the window size must be non-zero, as they are
// divisors.
runtime::Vec2 fromWindow(int x, int y, const WindowGeometry& g) {
    const runtime::Vec2 scale = g.drawableSize / g.windowSize;
    return runtime::Vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

// Keys by their place on the keyboard (a French Q is our A), as the tile keys need; the keys
// that only mean what they print are known by that too, for events that carry no place.
std::optional<runtime::Key> keyOf(const SDL_Keysym& keysym) {
    using runtime::Key;
    // Ctrl+Q and the like are the system's, not a tile.
    if ((keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return std::nullopt;
    // Shift does not block a key as Ctrl, Alt and GUI do; it changes the result for Tab alone.
    const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    switch (keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_TAB:
            return shift ? Key::BackTab : Key::Tab;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_1:
            return Key::Digit1;
        case SDL_SCANCODE_2:
            return Key::Digit2;
        case SDL_SCANCODE_3:
            return Key::Digit3;
        case SDL_SCANCODE_4:
            return Key::Digit4;
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_E:
            return Key::E;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_F:
            return Key::F;
        case SDL_SCANCODE_Z:
            return Key::Z;
        case SDL_SCANCODE_X:
            return Key::X;
        case SDL_SCANCODE_C:
            return Key::C;
        case SDL_SCANCODE_V:
            return Key::V;
        case SDL_SCANCODE_KP_1:
            return Key::Numpad1;
        case SDL_SCANCODE_KP_2:
            return Key::Numpad2;
        case SDL_SCANCODE_KP_3:
            return Key::Numpad3;
        case SDL_SCANCODE_KP_4:
            return Key::Numpad4;
        case SDL_SCANCODE_KP_5:
            return Key::Numpad5;
        case SDL_SCANCODE_KP_6:
            return Key::Numpad6;
        case SDL_SCANCODE_KP_7:
            return Key::Numpad7;
        case SDL_SCANCODE_KP_8:
            return Key::Numpad8;
        case SDL_SCANCODE_KP_9:
            return Key::Numpad9;
        default:
            break;
    }
    // Reached when the place matched nothing above. Letters and digits have no second chance here,
    // so a Q printed on some other place gives no key.
    switch (keysym.sym) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        default:
            return std::nullopt;
    }
}

// SDL gives touches as fractions of the window, so the drawable size alone scales them: (0.5,
// 0.25) on 1080x1920 is (540, 480).
runtime::Vec2 fromTouch(float x, float y, const WindowGeometry& g) {
    return runtime::Vec2(x, y) * g.drawableSize;
}

}  // namespace

// Signals are written only when an event concerns them, and quit and resized are never set back to
// false here.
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
            // A held key sends repeated key-down events; dropping them makes one press of one
            // hold.
            if (e.key.repeat != 0) break;
            if (const auto key = keyOf(e.key.keysym)) input.press(*key);
            break;
        // The mouse is one finger; presses SDL made up from touches are already fingers.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A second press without a release between would put the same finger down twice.
            if (mouseDown_) break;
            input.down(kMouseFinger, fromWindow(e.button.x, e.button.y, g));
            mouseDown_ = true;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // The position is kept even with no button held, so hovering is known too; a move
            // reaches the input only during a press.
            mouseAt_ = fromWindow(e.motion.x, e.motion.y, g);
            if (mouseDown_) input.move(kMouseFinger, *mouseAt_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A release whose press was not taken here has no finger to lift.
            if (!mouseDown_) break;
            mouseAt_ = fromWindow(e.button.x, e.button.y, g);
            input.up(kMouseFinger, *mouseAt_);
            mouseDown_ = false;
            break;
        // Real touches; those SDL made up from the mouse are the mouse's already.
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Without the erase, an entry left by a press whose release never came would give this
            // press its old number.
            fingers_.erase(e.tfinger.fingerId);  // a press is a fresh finger
            input.down(fingerId(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y, g));
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // The check has to come before fingerId, which would otherwise enter an unknown finger
            // and move one that was never put down.
            if (!fingers_.contains(e.tfinger.fingerId)) break;
            input.move(fingerId(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y, g));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (!fingers_.contains(e.tfinger.fingerId)) break;
            input.up(fingerId(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y, g));
            // Erased last, since fingerId above still needs the entry to lift the number that went
            // down.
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
        // SDL sends this for every change of size, whether by the player or by a call, so the
        // narrower RESIZED event needs no case.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            signals.resized = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // Forgets the hover position only; a held button stays held until its release arrives.
            mouseAt_.reset();
            break;
        default:
            break;
    }
}

// SDL's finger ids are wide integers, so each press gets a small number instead. emplace leaves an
// existing entry alone, so a finger keeps its number until it is erased, and the counter advances
// only for a new one. After 999 comes 1000, and after 1000 it starts again at 1.
int WindowEvents::fingerId(SDL_FingerID id) {
    auto [it, fresh] = fingers_.emplace(id, nextFinger_);
    if (fresh) nextFinger_ = nextFinger_ % 1000 + 1;
    return it->second;
}

}  // namespace hosts::desktop
