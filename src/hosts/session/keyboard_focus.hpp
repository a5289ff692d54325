// Play by keyboard, the same in every host: the host only names the keys (runtime::Key, by their
// place on the keyboard), and this turns them into what a finger would do.
//   - Tab / Shift+Tab walk the buttons a tap could press now, in reading order (top to bottom,
//     then left to right); the arrows go to the nearest such button that way. A button under an
//     open panel is not one of them: it is not what a tap at its centre would reach.
//   - Enter or Space presses the focused button as a tap at its centre does, so whatever stands
//     over the game (the advert, a panel's guard) still has its say.
//   - On a board, the keys laid out like it (3x3: Q W E / A S D / Z X C and the keypad's
//     7 8 9 / 4 5 6 / 1 2 3; 4x4: 1 2 3 4 / Q W E R / A S D F / Z X C V) tap the tile in that
//     place on the screen.
// The focus shows only once such a key was used, and a finger on the screen hides it again.
// Escape and Back are not touched here: they stay the session's and the behaviours'.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/session/frame_input.hpp"
#include "render/screen_layer.hpp"
#include "runtime/input.hpp"
#include "runtime/scene.hpp"

namespace hosts {

class KeyboardFocus {
public:
    // Before the frame: reads the keys of `input` it acts on (and takes them out), and gives the
    // taps they make as fingers of `taps`. `sceneLoads` moves on with every scene load.
    void beforeFrame(const runtime::Scene& scene, runtime::Vec2 screenSize,
                     std::uint64_t sceneLoads, FrameInput& input, FrameInput& taps);
    // After the frame: a focus that can no longer be pressed (a panel opened over it, its
    // scene went) moves to the first button that can, when the focus shows.
    void afterFrame(const runtime::Scene& scene, runtime::Vec2 screenSize,
                    std::uint64_t sceneLoads);

    bool shown() const { return shown_ && focused_ != nullptr; }
    const runtime::GameObject* focused() const { return focused_; }
    // The ring around the focused button, in screen pixels (nothing while the focus is hidden).
    void describe(const runtime::Scene& scene, runtime::Vec2 screenSize,
                  render::ScreenLayer& layer) const;
    // Once after the focus moved to another button: its name for a screen reader ("PLAY,
    // button").
    std::optional<std::string> takeMoved();

    // The buttons a tap could press now, in reading order.
    static std::vector<runtime::GameObject*> pressable(const runtime::Scene& scene,
                                                       runtime::Vec2 screenSize);
    // What the button says, in capitals as on screen ("PLAY"), or a name made of its object's
    // when it shows no words ("REVIVE").
    static std::string buttonName(const runtime::GameObject& button);
    // Where on the screen the tile key `key` taps, on the board on show (nothing when the key
    // has no tile on it, or there is no board).
    static std::optional<runtime::Vec2> tilePoint(const runtime::Scene& scene,
                                                  runtime::Vec2 screenSize, runtime::Key key);

private:
    void moveTo(runtime::GameObject* button);
    bool current(const std::vector<runtime::GameObject*>& buttons) const;

    runtime::GameObject* focused_ = nullptr;
    std::uint64_t sceneLoads_ = ~std::uint64_t{0};
    bool shown_ = false;
    bool moved_ = false;
    int nextFinger_ = 0;
};

}  // namespace hosts
