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

namespace {

// A settings text in the compact layout with the game's best and stars and `count` keys the game
// does not read, each filed as `value`: what another writer may leave, as large as it likes up to
// what the reader takes.
std::string textWithUnknownKeys(std::size_t count, const std::string& value) {
    std::string unknown;
    for (std::size_t i = 0; i < count; ++i) {
        std::string key = std::to_string(i);
        key.insert(0, 6 - key.size(), '0');
        unknown += std::string(unknown.empty() ? "" : ",") + "\"u" + key + "\":" + value;
    }
    return R"({"version":1,"ints":{"highscore":40,"starsscore":12},"floats":{)" + unknown + "}}";
}

const runtime::SettingTypes kGameTypes = {{"highscore", SettingType::Count},
                                          {"starsscore", SettingType::Count}};

// Read, written and read again, by the rules of `types`.
runtime::DecodedSettings writtenAndReadBack(const runtime::SettingsData& data,
                                            const runtime::SettingTypes& types,
                                            runtime::EncodedSettings& encoded) {
    encoded = runtime::encodeSettings(data.ints, data.floats, types);
    EXPECT_LE(encoded.text.size(), runtime::kMaxSettingsBytes);
    return runtime::decodeSettings(encoded.text, types);
}

// 60,000 keys the game does not read in a text of 0.86 MB: laid out for people it would take
// 1.2 MB, more than the reader takes. It is written compact, every key kept.
TEST(SettingsText, ATextTheReaderTookIsWrittenSoItTakesItAgain) {
    const std::string text = textWithUnknownKeys(60000, "1234");
    ASSERT_GT(text.size(), 800000u);
    const auto decoded = runtime::decodeSettings(text, kGameTypes);
    ASSERT_TRUE(decoded.ok()) << decoded.damage;
    ASSERT_EQ(decoded.data.floats.size(), 60000u);

    runtime::EncodedSettings encoded;
    const auto again = writtenAndReadBack(decoded.data, kGameTypes, encoded);
    ASSERT_TRUE(again.ok()) << again.damage;
    EXPECT_TRUE(encoded.keysLeftOutForSize.empty());
    EXPECT_EQ(again.data.ints, decoded.data.ints);
    EXPECT_EQ(again.data.floats, decoded.data.floats);
    EXPECT_EQ(encoded.text.find('\n'), encoded.text.size() - 1);  // no layout but the last line
}

// Numbers the writer spells longer than they were filed ("1e38" is written "1e+38"): a text just
// within the limit would pass it. Keys the game does not read are left out, the last first, until
// it fits; the game's own keys always stay.
TEST(SettingsText, WhatCannotFitLeavesOutKeysTheGameDoesNotRead) {
    const std::string text = textWithUnknownKeys(69000, "1e38");
    ASSERT_LE(text.size(), runtime::kMaxSettingsBytes);
    const auto decoded = runtime::decodeSettings(text, kGameTypes);
    ASSERT_TRUE(decoded.ok()) << decoded.damage;

    runtime::EncodedSettings encoded;
    const auto again = writtenAndReadBack(decoded.data, kGameTypes, encoded);
    ASSERT_TRUE(again.ok()) << again.damage;
    ASSERT_TRUE(encoded.fits);
    ASSERT_FALSE(encoded.keysLeftOutForSize.empty());
    EXPECT_EQ(encoded.keysLeftOutForSize.front(), "u068999");
    EXPECT_EQ(again.data.ints, decoded.data.ints);
    EXPECT_EQ(again.data.floats.size() + encoded.keysLeftOutForSize.size(), 69000u);
    for (const std::string& key : encoded.keysLeftOutForSize) {
        EXPECT_GT(key, again.data.floats.rbegin()->first);
    }
    // Dropped no more than it had to: one more key would not have fitted.
    EXPECT_GT(encoded.text.size() + std::string(R"("u000000":1e+38,)").size(),
              runtime::kMaxSettingsBytes);

    // When the game's own keys do not fit on their own there is nothing to write.
    runtime::SettingTypes everyKey = kGameTypes;
    for (const auto& [key, value] : decoded.data.floats) everyKey.emplace(key, SettingType::Float);
    const auto refused = runtime::encodeSettings(decoded.data.ints, decoded.data.floats, everyKey);
    EXPECT_FALSE(refused.fits);
    EXPECT_TRUE(refused.text.empty());
}

// A count (a best score, stars) below 0 is no value the game could have stored: that value alone
// is refused, in words naming it, and the rest is read. Other keys may hold any int.
TEST(SettingsText, ACountBelowZeroIsRefusedOnItsOwn) {
    const runtime::SettingTypes types = {
        {"stars", SettingType::Count}, {"flag", SettingType::Int}, {"f", SettingType::Float}};
    const struct {
        const char* name;
        const char* ints;
        const char* floats;
        runtime::Settings::IntMap wantInts;
        const char* refused;  // a word of the refusal, or nothing
    } cases[] = {
        {"the lowest int", R"("stars": -2147483648, "flag": 1)", "", {{"flag", 1}}, "-2147483648"},
        {"minus one", R"("stars": -1, "flag": 1)", "", {{"flag", 1}}, "\"stars\" is -1"},
        {"filed as a float", R"("flag": 1)", R"("stars": -3.0)", {{"flag", 1}}, "-3"},
        {"zero", R"("stars": 0)", "", {{"stars", 0}}, nullptr},
        {"the highest int", R"("stars": 2147483647)", "", {{"stars", INT32_MAX}}, nullptr},
        {"a plain int below 0", R"("flag": -5)", "", {{"flag", -5}}, nullptr},
        {"an unknown key below 0", R"("other": -5)", "", {{"other", -5}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string(R"({"version": 1, "ints": {)") + c.ints +
                                 R"(}, "floats": {"f": 0.5)" + (*c.floats ? ", " : "") + c.floats +
                                 "}}";
        const auto decoded = runtime::decodeSettings(text, types);
        ASSERT_TRUE(decoded.ok()) << decoded.damage;
        EXPECT_EQ(decoded.data.ints, c.wantInts);
        EXPECT_EQ(decoded.data.floats, (runtime::Settings::FloatMap{{"f", 0.5f}}));
        if (c.refused == nullptr) {
            EXPECT_TRUE(decoded.refusedValues.empty());
        } else {
            ASSERT_EQ(decoded.refusedValues.size(), 1u);
            EXPECT_NE(decoded.refusedValues[0].find(c.refused), std::string::npos)
                << decoded.refusedValues[0];
            EXPECT_NE(decoded.refusedValues[0].find("below 0"), std::string::npos);
        }
    }
}

}  // namespace
