#include "runtime/float_text.hpp"

#include "runtime/float_bits.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace runtime {
namespace {

// "500" reads as an int; the file and the report keep floats looking like floats.
void markAsFloat(std::string& text) {
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
}

}  // namespace

// The fewest significant digits that give the float back, from the correctly rounded printf;
// a whole number may also print in full, and the shorter text wins, as with std::to_chars.
std::string floatTextByPrintf(float value) {
    // Decimals that read back as `value` lie within half a gap of it on either side. At a power of
    // two the gap away from zero is twice the other, so the shortest may lie only on that side,
    // where rounding `value` itself never looks: a point a quarter of that gap out is searched too.
    const auto bits = floatBits(value);
    const bool lopsided = (bits & 0x007FFFFFu) == 0 && ((bits >> 23) & 0xFFu) > 1;
    const auto nearPoint = static_cast<double>(value);
    const auto outward = static_cast<double>(
        std::nextafter(value, std::copysign(std::numeric_limits<float>::infinity(), value)));
    const double farPoint = nearPoint + (outward - nearPoint) / 4.0;

    char buffer[64];
    const auto readsBack = [&](int precision, double point) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, point);
        return std::strtof(buffer, nullptr) == value;
    };
    // Nine significant digits always give a float back, so the loop ends by then.
    for (int precision = 1; precision <= 9; ++precision) {
        if (readsBack(precision, nearPoint)) break;
        if (lopsided && readsBack(precision, farPoint)) break;
    }
    std::string text = buffer;
    if (std::nearbyint(value) == value) {
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
        if (std::strlen(buffer) <= text.size()) text = buffer;
    }
    markAsFloat(text);
    return text;
}

std::string floatText(float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    markAsFloat(text);
    return text;
#else
    return floatTextByPrintf(value);
#endif
}

}  // namespace runtime
