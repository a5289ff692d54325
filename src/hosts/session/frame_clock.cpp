#include "hosts/session/frame_clock.hpp"

#include <algorithm>

namespace hosts {

namespace {

// Tells the frame clock's generator apart from the game's, which the same seed starts.
constexpr std::uint32_t kFrameClockStream = 0x6a177e12u;

std::mt19937 generatorFor(std::uint32_t seed) {
    std::seed_seq seq{seed, kFrameClockStream};
    return std::mt19937(seq);
}

}  // namespace

FixedClock::FixedClock(float dt, float jitter, std::uint32_t seed)
    : dt_(dt), jitter_(jitter), generator_(generatorFor(seed)) {}

float FixedClock::next() {
    if (jitter_ == 0.0f) return dt_;
    // 24 random bits give u in [0, 1), the same on every standard library.
    const double u = static_cast<double>(generator_() >> 8) / static_cast<double>(1u << 24);
    const double spread = static_cast<double>(jitter_) * (2.0 * u - 1.0);
    return static_cast<float>(static_cast<double>(dt_) * (1.0 + spread));
}

float WallClock::next(double elapsedSeconds) {
    if (fresh_) {
        fresh_ = false;
        return kOrdinaryStep;
    }
    return std::clamp(static_cast<float>(elapsedSeconds), 0.0f, kLongestStep);
}

}  // namespace hosts
