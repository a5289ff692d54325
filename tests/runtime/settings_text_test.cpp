// The text form of stored settings: floats as their shortest text and read straight back, files
// written with the longer double text, and numbers filed under the other type.
#include "runtime/settings_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/float_text.hpp"

namespace {

using runtime::SettingType;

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

// Every `stride`th bit pattern of each sign, over every exponent, and the floats next to each
// power of two, where the gap to the neighbours changes.
std::vector<float> sweepOfFloats(std::uint32_t stride) {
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

// One digit fewer, correctly rounded, no longer gives the float back, or only in a longer text:
// a whole number printed in full is as short as any other text without an exponent.
bool isShortest(float f, const std::string& text) {
    const std::string bare = text.ends_with(".0") ? text.substr(0, text.size() - 2) : text;
    const std::size_t digits = significantDigits(bare).size();
    if (digits <= 1) return true;
    char shorter[64];
    std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits) - 2,
                  static_cast<double>(f));
    if (bitsOf(readBack(shorter)) != bitsOf(f)) return true;
    return bare.find('e') == std::string::npos && std::string_view(shorter).size() >= bare.size();
}

TEST(FloatText, ReadsAsAPersonWouldWriteIt) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {3.6000001f, "3.6000001"},
        {1.25000012f, "1.2500001"},
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {500.0f, "500.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {-2.5f, "-2.5"},
        {1e20f, "1e+20"},
        {FLT_MAX, "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runtime::floatText(c.value), c.text);
        EXPECT_EQ(bitsOf(readBack(runtime::floatTextByPrintf(c.value))), bitsOf(c.value)) << c.text;
    }
}

// The text of every float in the sweep is the shortest that gives it back, and so is the
// fallback's (which the web build uses), digit for digit.
TEST(FloatText, ShortestTextGivesTheSameFloatBackOverASweep) {
    int checked = 0;
    for (const float f : sweepOfFloats(16381)) {
        const std::string text = runtime::floatText(f);
        ASSERT_EQ(bitsOf(readBack(text)), bitsOf(f)) << text;
        ASSERT_TRUE(isShortest(f, text)) << text;
        // The fallback is slower; every 8th float is plenty.
        if (checked++ % 8 != 0) continue;
        const std::string fallback = runtime::floatTextByPrintf(f);
        ASSERT_EQ(bitsOf(readBack(fallback)), bitsOf(f)) << fallback;
        ASSERT_EQ(significantDigits(fallback), significantDigits(text)) << fallback << " " << text;
    }
    // Powers of two, where the gap below is half the gap above: the shortest text of 2^-96 is
    // 1.2621775e-29, above the float, although 1.2621774e-29 is nearer.
    for (int e = -149; e < 128; ++e) {
        for (const float f : {std::ldexp(1.0f, e), -std::ldexp(1.0f, e)}) {
            const std::string fallback = runtime::floatTextByPrintf(f);
            ASSERT_EQ(bitsOf(readBack(fallback)), bitsOf(f)) << fallback;
            ASSERT_EQ(significantDigits(fallback), significantDigits(runtime::floatText(f)))
                << fallback;
        }
    }
    EXPECT_EQ(runtime::floatText(std::ldexp(1.0f, -96)), "1.2621775e-29");
}

std::string docWithFloats(const std::string& floats) {
    return R"({"version": 1, "ints": {}, "floats": {)" + floats + "}}";
}

// Files written before floats had their own text hold the double each float converts to, in the
// double's shortest text ("3.6000001430511475"); they load to the same bits.
TEST(SettingsText, FilesWrittenWithTheDoubleTextLoadToTheSameBits) {
    const std::vector<float> floats = sweepOfFloats(16381 * 8);
    constexpr std::size_t kPerFile = 5000;
    for (std::size_t first = 0; first < floats.size(); first += kPerFile) {
        nlohmann::json old = {{"version", 1}, {"ints", nlohmann::json::object()}};
        nlohmann::json& values = old["floats"] = nlohmann::json::object();
        for (std::size_t i = first; i < std::min(first + kPerFile, floats.size()); ++i) {
            values["k" + std::to_string(i)] = static_cast<double>(floats[i]);
        }
        const auto decoded = runtime::decodeSettings(old.dump(2));
        ASSERT_TRUE(decoded.ok()) << decoded.damage;
        for (std::size_t i = first; i < std::min(first + kPerFile, floats.size()); ++i) {
            ASSERT_EQ(bitsOf(decoded.data.floats.at("k" + std::to_string(i))), bitsOf(floats[i]))
                << floats[i];
        }
    }
    EXPECT_EQ(
        runtime::decodeSettings(docWithFloats(R"("x": 3.6000001430511475)")).data.floats.at("x"),
        3.6000001f);
}

TEST(SettingsText, WritesFloatsAsTheirShortestText) {
    const auto encoded = runtime::encodeSettings({{"starsscore", 12}}, {{"moves123", 3.6000001f}});
    EXPECT_EQ(encoded.text,
              "{\n"
              "  \"floats\": {\n"
              "    \"moves123\": 3.6000001\n"
              "  },\n"
              "  \"ints\": {\n"
              "    \"starsscore\": 12\n"
              "  },\n"
              "  \"version\": 1\n"
              "}\n");
    EXPECT_EQ(runtime::settingsValuesJson({{"b", 2}}, {{"a", 3.6000001f}, {"c", 1.0f}}),
              R"({"a":3.6000001,"b":2,"c":1.0})");
}

// A decimal that lies between two floats rounds once, to the nearer; through a double it could
// round twice and land on the other one.
TEST(SettingsText, ReadsDecimalTextStraightIntoAFloat) {
    // 1 + 2^-24 + 2^-54: just above the midpoint of 1 and the next float. As a double it rounds
    // down onto the midpoint, which then rounds to even: 1.0. Straight into a float it is above
    // the midpoint: the next float up.
    const auto decoded = runtime::decodeSettings(docWithFloats(R"("x": 1.0000000596046448)"));
    ASSERT_TRUE(decoded.ok()) << decoded.damage;
    EXPECT_EQ(bitsOf(decoded.data.floats.at("x")), bitsOf(std::nextafter(1.0f, 2.0f)));
}

// A number filed under the other type is read as the type the game asks for when it converts
// exactly; keys the reader does not know stay as filed. (Inexact ones are damage: see the table
// of damaged files.)
TEST(SettingsText, NumbersFiledUnderTheOtherTypeAreReadExactly) {
    const runtime::SettingTypes types = {{"i", SettingType::Int}, {"f", SettingType::Float}};
    const struct {
        const char* name;
        const char* ints;
        const char* floats;
        runtime::Settings::IntMap wantInts;
        runtime::Settings::FloatMap wantFloats;
    } cases[] = {
        {"whole float text for an int", "", R"("i": 500.0)", {{"i", 500}}, {}},
        {"int text among the floats", "", R"("i": 500)", {{"i", 500}}, {}},
        {"exponent text", "", R"("i": 1e3)", {{"i", 1000}}, {}},
        {"lowest int as a float", "", R"("i": -2147483648.0)", {{"i", INT32_MIN}}, {}},
        {"highest int as int text", "", R"("i": 2147483647)", {{"i", INT32_MAX}}, {}},
        {"negative zero", "", R"("i": -0.0)", {{"i", 0}}, {}},
        {"int for a float", R"("f": 1)", "", {}, {{"f", 1.0f}}},
        {"2^24 for a float", R"("f": -16777216)", "", {}, {{"f", -16777216.0f}}},
        {"large int a float holds", R"("f": 2147483520)", "", {}, {{"f", 2147483520.0f}}},
        {"unknown keys stay", R"("u": 5)", R"("v": 5)", {{"u", 5}}, {{"v", 5.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string(R"({"version": 1, "ints": {)") + c.ints +
                                 R"(}, "floats": {)" + c.floats + "}}";
        const auto decoded = runtime::decodeSettings(text, types);
        ASSERT_TRUE(decoded.ok()) << decoded.damage;
        EXPECT_EQ(decoded.data.ints, c.wantInts);
        EXPECT_EQ(decoded.data.floats, c.wantFloats);
    }
}

}  // namespace
