// What the window's SDL events mean to the game, written down in one place so it can be tested
// without a window:
//   - the mouse is one finger and real touches are fingers, never both for one press (touch
//     events SDL turns into mouse events are dropped, and mouse events it turns into touches);
//   - SDL's 64-bit finger ids become small ones of our own, each press a fresh one;
//   - mouse positions are window coordinates and touches fractions of the window, both turned
//     into framebuffer pixels;
//   - a minimised or hidden window (or an app sent to the background) is out of sight;
//   - keys are known by their place on the keyboard (scancodes), Shift+Tab as a key of its own:
//     Escape, the phone's Back key, Space, Enter, Tab, the arrows and the tile keys (see
//     hosts/session/keyboard_focus.hpp) are keys of the frame;
//   - the mouse resting in the window with its button up is a hover (FrameInput::hover).
#pragma once

#include <SDL.h>

#include <optional>
#include <unordered_map>

#include "hosts/session/frame_input.hpp"
#include "runtime/math.hpp"

namespace hosts::desktop {

// The window's size in its own coordinates and in framebuffer pixels (they differ on high-DPI
// screens).
struct WindowGeometry {
    runtime::Vec2 windowSize{1.0f};
    runtime::Vec2 drawableSize{1.0f};
};

// What a pass over the events asks of the host beyond the frame's input.
struct WindowSignals {
    bool quit = false;
    std::optional<bool> hidden;  // the window went out of sight (true) or came back (false)
    bool resized = false;
};

class WindowEvents {
public:
    static constexpr int kMouseFinger = 1 << 20;  // our finger ids stay far below it

    void translate(const SDL_Event& event, const WindowGeometry& geometry, FrameInput& input,
                   WindowSignals& signals);
    // Where the mouse rests in the window, in framebuffer pixels: nothing while its button is
    // down (that is a press) or once it left the window.
    std::optional<runtime::Vec2> hover() const { return mouseDown_ ? std::nullopt : mouseAt_; }

private:
    void windowEvent(Uint8 event, WindowSignals& signals);
    int fingerId(SDL_FingerID id);

    bool mouseDown_ = false;
    std::optional<runtime::Vec2> mouseAt_;
    std::unordered_map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
};

}  // namespace hosts::desktop
