#include "render/art/font_atlas.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "render/art/utf8.hpp"
#include "scene_art.hpp"

namespace {

using render::art::decodeUtf8;
using render::art::fontAtlas;
using render::art::FontAtlas;
using render::art::Glyph;

float texel(const FontAtlas& font, float u, float v) {
    return font.distanceAt(u * static_cast<float>(font.width), v * static_cast<float>(font.height));
}

// The texts the code writes, as listed for the baker (notes and blank lines left out).
std::vector<std::string> codeTexts() {
    std::vector<std::string> texts;
    std::ifstream in(MIRRORSTEP_CODE_TEXTS);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() != '#') texts.push_back(line);
    }
    return texts;
}

TEST(FontAtlas, HasEveryGlyphOfTheScenesAndOfTheCodesTextsAndNoOthers) {
    const FontAtlas& font = fontAtlas();
    std::vector<std::string> texts(render_art_test::sceneArt().texts.begin(),
                                   render_art_test::sceneArt().texts.end());
    ASSERT_FALSE(texts.empty());
    const std::vector<std::string> fromCode = codeTexts();
    ASSERT_FALSE(fromCode.empty()) << MIRRORSTEP_CODE_TEXTS;
    texts.insert(texts.end(), fromCode.begin(), fromCode.end());
    // Words the behaviours write: scoreboard lines, level names, counts that may go negative.
    for (const char* own : {"Score 0123456789", "Best", "BASIC", "MEDIUM", "HARD", "-40"})
        texts.emplace_back(own);
    std::set<std::uint32_t> wanted{' '};
    for (const std::string& text : texts) {
        for (std::uint32_t cp : decodeUtf8(text)) {
            if (cp == '\r' || cp == '\n') continue;
            wanted.insert(cp);
            EXPECT_NE(font.find(cp), nullptr) << "U+" << std::hex << cp << " of \"" << text << "\"";
        }
    }
    // Every glyph is download: none is carried that no text uses.
    for (const Glyph& g : font.glyphs) EXPECT_TRUE(wanted.count(g.codepoint)) << g.codepoint;
    EXPECT_EQ(font.find(0x4E2Du), nullptr);
}

TEST(FontAtlas, GlyphsAreSortedAndInsideTheTexture) {
    const FontAtlas& font = fontAtlas();
    ASSERT_GT(font.width, 0);
    ASSERT_GT(font.height, 0);
    ASSERT_NE(font.distance, nullptr);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const Glyph& g = font.glyphs[i];
        if (i > 0) {
            EXPECT_LT(font.glyphs[i - 1].codepoint, g.codepoint);
        }
        EXPECT_GT(g.advance, 0.0f) << g.codepoint;
        if (g.codepoint == ' ') continue;
        EXPECT_LT(g.u0, g.u1) << g.codepoint;
        EXPECT_LT(g.v0, g.v1) << g.codepoint;
        EXPECT_GE(g.u0, 0.0f);
        EXPECT_GE(g.v0, 0.0f);
        EXPECT_LE(g.u1, 1.0f);
        EXPECT_LE(g.v1, 1.0f);
        EXPECT_LT(g.x0, g.x1);
        EXPECT_LT(g.y0, g.y1);
    }
    EXPECT_GT(font.ascent, font.capHeight);
    EXPECT_GT(font.capHeight, 0.5f);
    EXPECT_GT(font.descent, 0.0f);
    EXPECT_GT(font.emPerDistanceUnit, 0.0f);
}

// Each glyph's quad has a margin of outside around its shape, and the distance rises from the
// edge of a stroke to its middle: the shader's edge and outline rest on both.
TEST(FontAtlas, DistancesRiseTowardsTheInsideOfEveryGlyph) {
    const FontAtlas& font = fontAtlas();
    for (const Glyph& g : font.glyphs) {
        if (g.codepoint == ' ') continue;
        EXPECT_GT(texel(font, g.u0, g.v0), 0.0f) << "corner of U+" << std::hex << g.codepoint;
        EXPECT_GT(texel(font, g.u1, g.v1), 0.0f) << "corner of U+" << std::hex << g.codepoint;
        float deepest = 1.0f;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                deepest = std::min(
                    deepest,
                    texel(font, g.u0 + (g.u1 - g.u0) * (static_cast<float>(x) + 0.5f) / 16.0f,
                          g.v0 + (g.v1 - g.v0) * (static_cast<float>(y) + 0.5f) / 16.0f));
            }
        }
        EXPECT_LT(deepest, 0.0f) << "no inside in U+" << std::hex << g.codepoint;
    }
    // Across the stem of "I", from the quad's left edge to its middle, the distance only falls.
    const Glyph* stem = font.find('I');
    ASSERT_NE(stem, nullptr);
    const float v = (stem->v0 + stem->v1) * 0.5f;
    float previous = texel(font, stem->u0, v);
    for (int k = 1; k <= 20; ++k) {
        const float here =
            texel(font, stem->u0 + (stem->u1 - stem->u0) * 0.5f * static_cast<float>(k) / 20.0f, v);
        EXPECT_LE(here, previous + 1e-4f) << "step " << k;
        previous = here;
    }
    EXPECT_LT(previous, -0.03f);  // the middle of a bold stem lies well inside
}

TEST(FontAtlas, KerningTightensPairsThatNeedIt) {
    const FontAtlas& font = fontAtlas();
    EXPECT_LT(font.kerning('A', 'V'), 0.0f);
    EXPECT_EQ(font.kerning('H', 'H'), 0.0f);
    const float separate = font.find('A')->advance + font.find('V')->advance;
    EXPECT_FLOAT_EQ(font.lineWidth("AV"), separate + font.kerning('A', 'V'));
    EXPECT_FLOAT_EQ(font.lineWidth(""), 0.0f);
}

TEST(Utf8, DecodesWellFormedTextAndMarksBrokenBytes) {
    constexpr std::uint32_t bad = render::art::kReplacementCharacter;
    struct Case {
        std::string text;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"Ab 1", {'A', 'b', ' ', '1'}},
        {"3\xC3\x97"
         "4",
         {'3', 0xD7, '4'}},                 // times
        {"\xE2\x80\xA6", {0x2026}},         // ellipsis
        {"\xF0\x9F\x98\x80", {0x1F600}},    // four bytes
        {"a\xC3", {'a', bad}},              // cut short
        {"\xC0\xAF", {bad, bad}},           // overlong slash
        {"\xED\xA0\x80", {bad, bad, bad}},  // a surrogate
        {"\xFFx", {bad, 'x'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
}

}  // namespace
