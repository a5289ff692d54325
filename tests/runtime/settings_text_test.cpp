// The text form of stored settings: floats as their shortest text and read straight back, files
// written with the longer double text, numbers filed under the other type, and a text that always
// stays within what its reader takes.
#include "runtime/settings_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "float_sweep.hpp"

namespace {

using runtime::SettingType;

std::uint32_t bitsOf(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

std::string docWithFloats(const std::string& floats) {
    return R"({"version": 1, "ints": {}, "floats": {)" + floats + "}}";
}

// Files written before floats had their own text hold the double each float converts to, in the
// double's shortest text ("3.6000001430511475"); they load to the same bits.
TEST(SettingsText, FilesWrittenWithTheDoubleTextLoadToTheSameBits) {
    const std::vector<float> floats = runtime_tests::sweepOfFloats(16381 * 8);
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
