/*
 * Builds the CLI11 validators that read numbers strictly, and the name matching behind the choice
 * options. The number readers use std::from_chars and require it to consume the whole text, so
 * "12x" is refused.
 */
#include "hosts/cli/option_checks.hpp"

#include <cctype>
#include <charconv>
#include <cmath>

namespace hosts::cli {

namespace {

// The cast to unsigned char is needed: std::tolower is undefined for negative values other than
// EOF.
std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Fixed form prints the limit 0.0001 as "0.0001" and not as "1e-04". The written limit must fit in
// 32 characters.
std::string numberText(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, end.ptr);
}

}  // namespace

CLI::Validator wholeNumberIn(std::uint64_t min, std::uint64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            // Reading into an unsigned type accepts no minus sign, and a value too large sets `ec`
            // instead of wrapping.
            const auto [ptr, ec] = std::from_chars(text.data(), end, value);
            if (!text.empty() && ec == std::errc() && ptr == end && value >= min && value <= max) {
                // CLI11 reads a leading 0 as octal: hand it the plain decimal form.
                text = std::to_string(value);
                return {};
            }
            return text + " is not a whole number from " + std::to_string(min) + " to " +
                   std::to_string(max);
        },
        "");
}

CLI::Validator finiteNumberIn(float min, float max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            // Read as double and compared with the widened float limits: 0.0001f is slightly below
            // 0.0001, so typing exactly "0.0001" passes.
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto [ptr, ec] = std::from_chars(text.data(), end, value);
            // Written as a positive test so that "nan" fails it too.
            if (ec == std::errc() && ptr == end && std::isfinite(value) &&
                value >= static_cast<double>(min) && value <= static_cast<double>(max)) {
                return {};
            }
            return text + " is not a number from " + numberText(min) + " to " + numberText(max);
        },
        "");
}

// Only `text` is lowered, so `names` must already be in lower case: "EASY" finds "easy", but a
// listed "Easy" could never match.
std::string matchName(const std::string& text, const std::vector<std::string>& names) {
    const std::string lower = lowerCase(text);
    for (const std::string& name : names) {
        if (lower == name) return name;
    }
    return {};
}

}  // namespace hosts::cli
