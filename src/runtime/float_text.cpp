#include "runtime/float_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "runtime/float_bits.hpp"

namespace runtime {
namespace {

std::string nonFiniteText(float value) {
    if (std::isnan(value)) return "nan";
    return value < 0.0f ? "-inf" : "inf";
}

// The fewest significant digits that give the float back, as printf's "%.*e" spells them
// ("1.25e-03"): correctly rounded, so the digits are those of the decimal nearest the float.
void shortestScientific(float value, char* buffer, std::size_t size) {
    // Decimals that read back as `value` lie within half a gap of it on either side. At a power of
    // two the gap away from zero is twice the other, so the shortest may lie only on that side,
    // where rounding `value` itself never looks: a point a quarter of that gap out is searched too.
    const auto bits = floatBits(value);
    const bool lopsided = (bits & 0x007FFFFFu) == 0 && ((bits >> 23) & 0xFFu) > 1;
    const auto nearPoint = static_cast<double>(value);
    const auto outward = static_cast<double>(
        std::nextafter(value, std::copysign(std::numeric_limits<float>::infinity(), value)));
    const double farPoint = nearPoint + (outward - nearPoint) / 4.0;
    const auto readsBack = [&](int digits, double point) {
        std::snprintf(buffer, size, "%.*e", digits - 1, point);
        return std::strtof(buffer, nullptr) == value;
    };
    // Nine significant digits always give a float back, so the loop ends by then.
    for (int digits = 1; digits <= 9; ++digits) {
        if (readsBack(digits, nearPoint)) return;
        if (lopsided && readsBack(digits, farPoint)) return;
    }
}

}  // namespace

// to_chars picks the shorter of the two forms of the shortest digits, the plain one on a tie; a
// whole number in the plain form is printed in full, since its exact digits are as short as any.
std::string shortestTextByPrintf(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0f) return sign + "0";

    char buffer[64];
    shortestScientific(std::fabs(value), buffer, sizeof buffer);
    const char* e = std::strchr(buffer, 'e');
    const int exponent = std::atoi(e + 1);
    std::string digits;
    for (const char* c = buffer; c != e; ++c) {
        if (*c != '.') digits += *c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const auto count = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    scientific += e;  // printf's exponent: signed, at least two digits, as to_chars writes it

    std::string plain;
    if (exponent >= count - 1) {
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(std::fabs(value)));
        plain = buffer;
    } else if (exponent >= 0) {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        plain = digits.substr(0, point) + "." + digits.substr(point);
    } else {
        plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

std::string shortestText(float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    if (!std::isfinite(value)) return nonFiniteText(value);
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    return shortestTextByPrintf(value);
#endif
}

// "500" reads as an int; the file and the report keep floats looking like floats.
std::string floatText(float value) {
    std::string text = shortestText(value);
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace runtime
