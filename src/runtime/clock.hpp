// Frame clock: the elapsed seconds of this frame and the seconds since start, as 32-bit floats
// for behaviours; the runtime keeps the total in double for its own timing.
#pragma once

#include <cstdint>

namespace runtime {

class Clock {
public:
    float deltaTime() const { return delta_; }
    float time() const { return static_cast<float>(total_); }
    double preciseTime() const { return total_; }
    std::uint64_t frame() const { return frame_; }

    void advance(float dt) {
        delta_ = dt;
        total_ += static_cast<double>(dt);
        ++frame_;
    }

private:
    float delta_ = 0.0f;
    double total_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace runtime
