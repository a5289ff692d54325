// The bit pattern of a 32-bit float, for exact comparisons and for looking at its exponent.
// A memcpy rather than std::bit_cast: the browser build's libc++ has <bit> without bit_cast, and
// every compiler turns this copy into a plain move.
#pragma once

#include <cstdint>
#include <cstring>

namespace runtime {

inline std::uint32_t floatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace runtime
