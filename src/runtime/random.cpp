#include "runtime/random.hpp"

#include <algorithm>

namespace runtime {

int SeededRandom::range(int a, int b) {
    if (b <= a) return a;
    // Widening multiply of a raw 32-bit draw: portable, unlike std::uniform_int_distribution.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    const std::uint64_t scaled =
        ((static_cast<std::uint64_t>(engine_()) & 0xffffffffu) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(scaled));
}

float SeededRandom::value() {
    // 24 random bits over [0, 2^24]: every float in the result is exact and 1 is reachable.
    const auto bits = static_cast<std::uint32_t>(engine_() >> 8);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

int ScriptedRandom::range(int a, int b) {
    draws_.push_back({a, b});
    if (ints_.empty()) return a;
    int v = ints_.front();
    ints_.pop_front();
    if (v < a || (b > a && v >= b)) {
        outOfRange_ = true;
        v = std::clamp(v, a, std::max(a, b - 1));
    }
    return v;
}

float ScriptedRandom::value() {
    if (floats_.empty()) return 0.0f;
    const float v = floats_.front();
    floats_.pop_front();
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace runtime
