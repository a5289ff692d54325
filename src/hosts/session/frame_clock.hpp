// Frame times, for every host in one place.
//   - FixedClock: automation and tests (the headless host, --bot and --frames in the window): a
//     fixed step, or one drawn within a fraction either side of it, as a real display's clock
//     wanders, from a generator of its own seeded apart from the game's.
//   - WallClock: a person playing: the time between two frames as measured, held to at most
//     0.1 s (a stall is not a jump in play time), and an ordinary 1/60 s for the first frame and
//     the first after the game was out of sight (the time away is not a frame).
#pragma once

#include <cstdint>
#include <random>

namespace hosts {

inline constexpr float kOrdinaryStep = 1.0f / 60.0f;
inline constexpr float kLongestStep = 0.1f;

class FixedClock {
public:
    // 0 <= jitter < 1; 0 gives exactly `dt` every frame and draws nothing.
    FixedClock(float dt, float jitter, std::uint32_t seed);
    float next();
    float dt() const { return dt_; }

private:
    float dt_;
    float jitter_;
    std::mt19937 generator_;
};

class WallClock {
public:
    // The step for a frame `elapsedSeconds` after the last one.
    float next(double elapsedSeconds);
    // The game went out of sight: the next frame gets an ordinary step.
    void restart() { fresh_ = true; }

private:
    bool fresh_ = true;
};

}  // namespace hosts
