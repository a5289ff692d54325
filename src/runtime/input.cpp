#include "runtime/input.hpp"

#include <algorithm>

namespace runtime {

bool Input::keyPressed(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

bool Input::claimKey(Key key) {
    if (!keyUnclaimed(key)) return false;
    claimed_.push_back(key);
    return true;
}

bool Input::keyUnclaimed(Key key) const {
    return keyPressed(key) && std::find(claimed_.begin(), claimed_.end(), key) == claimed_.end();
}

void handOver(Input& input, std::vector<Touch> touches, std::vector<Key> keys, InputLayer* layer,
              Vec2 screenSize) {
    // A key the layer takes (Escape on the advert) still tells that there is a keyboard.
    const bool anyKey = !keys.empty();
    if (layer != nullptr) layer->takeInput(touches, keys, screenSize);
    input.setTouches(std::move(touches));
    input.setKeysPressed(std::move(keys));
    if (anyKey) input.noteKeyboard();
}

void TouchTracker::fingerDown(int id, Vec2 position) {
    std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
    fingers_.push_back({id, position, TouchPhase::Began});
}

void TouchTracker::fingerMove(int id, Vec2 position) {
    for (Finger& f : fingers_) {
        if (f.id != id || f.lifted) continue;
        f.position = position;
        if (f.pending != TouchPhase::Began) f.pending = TouchPhase::Moved;
    }
}

void TouchTracker::fingerUp(int id, Vec2 position) {
    for (Finger& f : fingers_) {
        if (f.id != id) continue;
        f.position = position;
        f.lifted = true;
    }
}

void TouchTracker::fingerUp(int id) {
    for (Finger& f : fingers_) {
        if (f.id == id) f.lifted = true;
    }
}

void TouchTracker::liftAll(Vec2 position) {
    for (Finger& f : fingers_) {
        if (f.lifted) continue;
        f.position = position;
        f.lifted = true;
    }
}

std::vector<Touch> TouchTracker::nextFrame() {
    std::vector<Touch> touches;
    for (Finger& f : fingers_) {
        // A finger that went down and up between two frames still shows its Began frame first.
        TouchPhase phase = f.pending;
        if (f.lifted && phase != TouchPhase::Began) phase = TouchPhase::Ended;
        touches.push_back({f.id, phase, f.position});
        f.pending = TouchPhase::Stationary;
    }
    std::erase_if(fingers_, [&](const Finger& f) {
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.id == f.id; });
        return f.lifted && it != touches.end() && it->phase == TouchPhase::Ended;
    });
    // Fingers on the screen come first, in the order they went down, and those lifted after
    // them: a finger lifted last frame is no longer on the screen, so a tap that lands right
    // after it is the first touch, not the second (taps 10 ms apart meet in one frame).
    std::stable_partition(touches.begin(), touches.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
    });
    return touches;
}

}  // namespace runtime
