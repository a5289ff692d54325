#include "round/decimal_text.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace game {

std::string shortestDecimal(float value) {
    // Enough for any float in the shortest form, sign and exponent included ("-1.1754944e-38").
    std::array<char, 32> buffer{};
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (result.ec != std::errc{}) return "?";
    return std::string(buffer.data(), result.ptr);
#else
    // No floating-point to_chars in this standard library: the fewest digits that read back.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer.data(), nullptr) == value) break;
    }
    return buffer.data();
#endif
}

}  // namespace game
