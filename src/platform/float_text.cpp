#include "platform/float_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// "500" reads as an int; the file and the report keep floats looking like floats.
void markAsFloat(std::string& text) {
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
}

}  // namespace

// The fewest significant digits that give the float back, from the correctly rounded printf;
// a whole number may also print in full, and the shorter text wins, as with std::to_chars.
std::string floatTextByPrintf(float value) {
    char buffer[64];
    // Nine significant digits always give a float back, so the loop ends by then.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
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

}  // namespace platform
