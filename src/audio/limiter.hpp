// The last stage of the mix: a peak follower lowers the gain when many voices pile up (instant
// attack, so it never lets a peak through, and a slow release), and a soft knee rounds off
// whatever still rises above −2.5 dBFS (no single clip reaches it), so the output never passes
// −1 dBFS, however many sources play at once. (A 1 ms attack was tried: the peaks it let into
// the knee spread a haze of distortion over the whole spectrum of a pile-up.)
#pragma once

#include <cmath>

namespace audio {

class SoftLimiter {
public:
    static constexpr float kCeiling = 0.8912509f;  // −1 dBFS
    static constexpr float kKnee = 0.75f;          // −2.5 dBFS: untouched below

    float process(float x) {
        const float magnitude = std::abs(x);
        envelope_ = magnitude > envelope_ ? magnitude : envelope_ * kRelease;
        // Above the threshold the follower brings the level back towards it.
        const float gain = envelope_ > kThreshold ? kThreshold / envelope_ : 1.0f;
        return shape(x * gain);
    }

    // The static curve: identity below the knee, then a tanh rising to the ceiling.
    static float shape(float x) {
        const float magnitude = std::abs(x);
        if (magnitude <= kKnee) return x;
        const float room = kCeiling - kKnee;
        const float rounded = kKnee + room * std::tanh((magnitude - kKnee) / room);
        return x < 0.0f ? -rounded : rounded;
    }

private:
    static constexpr float kThreshold = 0.8f;
    static constexpr float kRelease = 0.99985f;  // about 140 ms to fall by e at 48 kHz
    float envelope_ = 0.0f;
};

}  // namespace audio
