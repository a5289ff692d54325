// The shortest decimal text of a float, on both paths: std::to_chars where the library has it,
// and the printf search the web build runs, held to the same text character for character.
#include "runtime/float_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "float_sweep.hpp"

namespace {

std::uint32_t bitsOf(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Reads text as the settings reader does: straight into a float.
float readBack(const std::string& text) {
    float f = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), f);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return f;
}

// Significant digits of a decimal text, without sign, point, exponent or padding zeros.
std::string significantDigits(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c == 'e') break;
        if (c >= '0' && c <= '9') digits += c;
    }
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    digits.erase(0, first);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}

// One digit fewer, correctly rounded, no longer gives the float back, or only in a longer text:
// a whole number printed in full is as short as any other text without an exponent.
bool isShortest(float f, const std::string& text) {
    const std::size_t digits = significantDigits(text).size();
    if (digits <= 1) return true;
    char shorter[64];
    std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits) - 2,
                  static_cast<double>(f));
    if (bitsOf(readBack(shorter)) != bitsOf(f)) return true;
    return text.find('e') == std::string::npos && std::string_view(shorter).size() >= text.size();
}

// Both paths give the same text, the shortest that reads back as the same float.
void expectShortestOnBothPaths(float f) {
    const std::string text = runtime::shortestText(f);
    ASSERT_EQ(bitsOf(readBack(text)), bitsOf(f)) << text;
    ASSERT_TRUE(isShortest(f, text)) << text;
    ASSERT_EQ(runtime::shortestTextByPrintf(f), text);
}

TEST(FloatText, ReadsAsAPersonWouldWriteIt) {
    const struct {
        float value;
        const char* shortest;
        const char* asFloat;
    } cases[] = {
        {3.6000001f, "3.6000001", "3.6000001"},
        {1.25000012f, "1.2500001", "1.2500001"},
        {0.1f, "0.1", "0.1"},
        {0.9f, "0.9", "0.9"},
        {0.85f, "0.85", "0.85"},
        {0.8500001f, "0.8500001", "0.8500001"},  // neighbours of 0.85 stay distinguishable
        {0.84999996f, "0.84999996", "0.84999996"},
        {1.0f, "1", "1.0"},
        {500.0f, "500", "500.0"},
        {10000.0f, "10000", "10000.0"},  // as short as 1e+04: the plain form wins the tie
        {100000.0f, "1e+05", "1e+05"},
        {0.001f, "0.001", "0.001"},
        {0.0001f, "1e-04", "1e-04"},
        {16777216.0f, "16777216", "16777216.0"},
        {123456789.0f, "123456792", "123456792.0"},  // a whole number is printed in full
        {0.0f, "0", "0.0"},
        {-0.0f, "-0", "-0.0"},
        {-2.5f, "-2.5", "-2.5"},
        {-1.25f, "-1.25", "-1.25"},
        {1e20f, "1e+20", "1e+20"},
        {FLT_MAX, "3.4028235e+38", "3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38", "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45", "1e-45"},
        // Powers of two whose shortest text lies above them, where the gap is the wider one: a
        // search that rounds only the float itself finds a digit more.
        {std::ldexp(1.0f, -96), "1.2621775e-29", "1.2621775e-29"},
        {std::ldexp(1.0f, 87), "1.5474251e+26", "1.5474251e+26"},
        {std::ldexp(1.0f, 90), "1.2379401e+27", "1.2379401e+27"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runtime::shortestText(c.value), c.shortest);
        EXPECT_EQ(runtime::shortestTextByPrintf(c.value), c.shortest);
        EXPECT_EQ(runtime::floatText(c.value), c.asFloat);
    }
    for (const float f :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(runtime::shortestText(f), runtime::shortestTextByPrintf(f));
    }
    EXPECT_EQ(runtime::shortestText(-std::numeric_limits<float>::infinity()), "-inf");
}

// At a power of two the gap below is half the gap above, so the shortest text may lie only
// above the float. Every finite one, both signs, the subnormal ones too.
TEST(FloatText, EveryPowerOfTwoIsShortestOnBothPaths) {
    for (int e = -149; e < 128; ++e) {
        SCOPED_TRACE("2^" + std::to_string(e));
        expectShortestOnBothPaths(std::ldexp(1.0f, e));
        expectShortestOnBothPaths(-std::ldexp(1.0f, e));
    }
}

TEST(FloatText, ShortestTextGivesTheSameFloatBackOverASweep) {
    int checked = 0;
    for (const float f : runtime_tests::sweepOfFloats(16381)) {
        const std::string text = runtime::shortestText(f);
        ASSERT_EQ(bitsOf(readBack(text)), bitsOf(f)) << text;
        ASSERT_TRUE(isShortest(f, text)) << text;
        // The printf search is slower; every 8th float is plenty.
        if (checked++ % 8 == 0) {
            ASSERT_EQ(runtime::shortestTextByPrintf(f), text);
        }
    }
}

}  // namespace
