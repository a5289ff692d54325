// A sine read from a table with linear interpolation: a few nanoseconds where std::sin costs
// tens, and the error (about 3e-7) sits far below what a float sample can hold. Phase is a
// 32-bit fraction of a turn, so it wraps by itself and multiples of it (partials) are exact;
// no floor on the way (without SSE 4.1 that is a library call).
#pragma once

#include <array>
#include <cstdint>

namespace audio {

using Phase = std::uint32_t;

// A fraction of a turn (|turns| < 0.5) as a phase offset.
inline Phase phaseOffset(float turns) {
    return static_cast<Phase>(static_cast<std::int32_t>(turns * 4294967296.0f));
}
// Cycles per sample as a phase increment (frequencies below half the sample rate).
inline Phase phaseIncrement(float cyclesPerSample) {
    return static_cast<Phase>(static_cast<std::int64_t>(cyclesPerSample * 4294967296.0f));
}

class SineTable {
public:
    static constexpr int kBits = 12;
    static constexpr std::uint32_t kSize = 1u << kBits;

    SineTable();
    // sin(2π · phase / 2³²).
    float at(Phase phase) const {
        constexpr int kFracBits = 32 - kBits;
        const std::uint32_t index = phase >> kFracBits;
        const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1u)) *
                           (1.0f / static_cast<float>(1u << kFracBits));
        const float a = values_[index];
        const float b = values_[(index + 1) & (kSize - 1)];
        return a + (b - a) * frac;
    }

private:
    std::array<float, kSize> values_{};
};

// The table every clip is made from, built on first use.
const SineTable& sineTable();

}  // namespace audio
