// This frame's touches and key presses, as the host reports them before each frame.
// Positions are screen pixels from the top left, y downwards. A touch is in its Began phase only
// in the frame it starts; the host drives the phases (see TouchTracker for a ready-made driver).
#pragma once

#include <optional>
#include <vector>

#include "runtime/math.hpp"

namespace runtime {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};
};

// Keys by where they sit on the keyboard, not by the letter they print, so that a grid of keys is
// the same grid on every layout (the names are those of a US keyboard). Tab going backwards
// (Shift+Tab) is a key of its own.
enum class Key {
    Space,
    Escape,
    Back,
    Enter,
    Tab,
    BackTab,
    Up,
    Down,
    Left,
    Right,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Q,
    W,
    E,
    R,
    A,
    S,
    D,
    F,
    Z,
    X,
    C,
    V,
    Numpad1,
    Numpad2,
    Numpad3,
    Numpad4,
    Numpad5,
    Numpad6,
    Numpad7,
    Numpad8,
    Numpad9,
};

class Input {
public:
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    // The key went down in this frame.
    bool keyPressed(Key key) const;
    // A behaviour that acts on a key claims it, so that the host does not act on it as well
    // (Escape on an open panel closes the panel and leaves the game running). True when the key
    // went down in this frame and nobody claimed it before.
    bool claimKey(Key key);
    // Pressed in this frame and claimed by nobody (what the host may act on after the frame).
    bool keyUnclaimed(Key key) const;
    // Where a mouse rests over the game with no button down: not a touch, it presses nothing
    // (what the renderer shows as hovered, and where a host shows a hand).
    std::optional<Vec2> hover() const { return hover_; }
    // A key has been pressed since the runtime started, whatever took it: the player has a
    // keyboard, so what is shown may name keys. It stays set for the session, as a player who
    // once used keys may use them again after a tap.
    bool keyboardUsed() const { return keyboardUsed_; }

    // ---- for hosts
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void setKeysPressed(std::vector<Key> keys) {
        keyboardUsed_ = keyboardUsed_ || !keys.empty();
        keys_ = std::move(keys);
        claimed_.clear();
    }
    void setHover(std::optional<Vec2> at) { hover_ = at; }
    void noteKeyboard() { keyboardUsed_ = true; }
    void clear() {
        touches_.clear();
        keys_.clear();
        claimed_.clear();
        hover_.reset();
    }

private:
    std::optional<Vec2> hover_;
    std::vector<Touch> touches_;
    std::vector<Key> keys_;
    std::vector<Key> claimed_;
    bool keyboardUsed_ = false;
};

// Something a host shows over the game (an advert, a dialog) that sees each frame's touches and
// keys before the runtime does: it removes what it takes and leaves the rest to the game.
class InputLayer {
public:
    virtual ~InputLayer() = default;
    virtual void takeInput(std::vector<Touch>& touches, std::vector<Key>& keys,
                           Vec2 screenSize) = 0;
    // The layer shows over this point: a mouse resting there is over the layer, not the game.
    virtual bool covers(Vec2 /*point*/, Vec2 /*screenSize*/) const { return false; }
};

// Gives `input` a frame's touches and keys, passing them through `layer` first when there is one.
void handOver(Input& input, std::vector<Touch> touches, std::vector<Key> keys, InputLayer* layer,
              Vec2 screenSize);

// Turns finger-down / move / up events into per-frame touch phases: a finger that went down since
// the last frame is Began, one that has not moved is Stationary, one lifted is Ended for one frame.
// The touches on the screen are listed first, in the order their fingers went down.
class TouchTracker {
public:
    void fingerDown(int id, Vec2 position);
    void fingerMove(int id, Vec2 position);
    void fingerUp(int id, Vec2 position);
    void fingerUp(int id);  // where it last was
    // Every finger still down lifts at `position` (the game went out of sight, say).
    void liftAll(Vec2 position);
    // The touches of the coming frame; call once per frame.
    std::vector<Touch> nextFrame();
    bool anyDown() const { return !fingers_.empty(); }

private:
    struct Finger {
        int id;
        Vec2 position;
        TouchPhase pending;
        bool lifted = false;
    };
    std::vector<Finger> fingers_;
};

}  // namespace runtime
