#include "round/decimal_text.hpp"

#include <array>
#include <charconv>

namespace game {

std::string shortestDecimal(float value) {
    // Enough for any float in the shortest form, sign and exponent included ("-1.1754944e-38").
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (result.ec != std::errc{}) return "?";
    return std::string(buffer.data(), result.ptr);
}

}  // namespace game
