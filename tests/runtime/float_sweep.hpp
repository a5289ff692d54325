// Floats to hold a decimal text to: a strided sweep of bit patterns over every exponent and both
// signs, and the floats at and beside each power of two, where the gap to the neighbours changes.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

namespace runtime_tests {

// Every `stride`th bit pattern of each sign, and the floats next to each power of two.
inline std::vector<float> sweepOfFloats(std::uint32_t stride) {
    std::vector<float> floats;
    for (std::uint64_t bits = 0; bits < 0x7F800000u; bits += stride) {
        floats.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        floats.push_back(-std::bit_cast<float>(static_cast<std::uint32_t>(bits + 1)));
    }
    for (int e = -149; e < 128; ++e) {
        const float power = std::ldexp(1.0f, e);
        floats.push_back(power);
        floats.push_back(std::nextafter(power, 0.0f));
        floats.push_back(std::nextafter(power, FLT_MAX));
    }
    floats.push_back(FLT_MAX);
    floats.push_back(-0.0f);
    return floats;
}

}  // namespace runtime_tests
