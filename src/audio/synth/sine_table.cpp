/*
 * Computes one sine turn once, into a table sineTable()'s callers share.
 */
#include "audio/synth/sine_table.hpp"

#include <cmath>
#include <numbers>

namespace audio {

SineTable::SineTable() {
    for (std::uint32_t i = 0; i < kSize; ++i) {
        // Stops short of a full turn, since at() wraps to entry 0.
        const double phase = static_cast<double>(i) / static_cast<double>(kSize);
        values_[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    }
}

const SineTable& sineTable() {
    // Concurrent first calls wait for one construction.
    static const SineTable table;
    return table;
}

}  // namespace audio
