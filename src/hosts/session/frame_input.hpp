// One frame's input as a host translates it from its own events: fingers going down, moving and
// lifting (screen pixels from the top left, y downwards) and keys pressed. The session turns the
// finger events into touch phases (runtime::TouchTracker).
#pragma once

#include <optional>
#include <vector>

#include "runtime/input.hpp"
#include "runtime/math.hpp"

namespace hosts {

struct FingerEvent {
    enum class Kind { Down, Move, Up, UpInPlace };
    Kind kind = Kind::Down;
    int finger = 0;
    runtime::Vec2 position{0.0f};  // unused for UpInPlace: the finger lifts where it last was
};

struct FrameInput {
    std::vector<FingerEvent> fingers;
    std::vector<runtime::Key> keys;
    // Where the mouse rests over the game with no button down (a hover, not a touch); the host
    // sets it every frame it knows.
    std::optional<runtime::Vec2> hover;

    void down(int finger, runtime::Vec2 at) {
        fingers.push_back({FingerEvent::Kind::Down, finger, at});
    }
    void move(int finger, runtime::Vec2 at) {
        fingers.push_back({FingerEvent::Kind::Move, finger, at});
    }
    void up(int finger, runtime::Vec2 at) {
        fingers.push_back({FingerEvent::Kind::Up, finger, at});
    }
    void up(int finger) { fingers.push_back({FingerEvent::Kind::UpInPlace, finger, {}}); }
    // Down and up before one frame: the game sees it begin in that frame and end in the next.
    void tap(int finger, runtime::Vec2 at) {
        down(finger, at);
        up(finger);
    }
    void press(runtime::Key key) { keys.push_back(key); }
    void clear() {
        fingers.clear();
        keys.clear();
        hover.reset();
    }
};

}  // namespace hosts
