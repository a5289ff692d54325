// mirrorstep_bake_font: bakes the game's glyphs from a TrueType font into a signed-distance atlas
// and writes it as C++ source that defines render::art::fontAtlas(). It runs during the build, so
// the program carries the atlas and never opens a font file.
//
//   mirrorstep_bake_font --font DejaVuSans-Bold.ttf --scenes scenes/ --texts code_texts.txt
//                        --out font_atlas_data.cpp
//
// The glyph set is every character of every "text" string in the scene files and of every line
// of the texts file (what the code writes on screen); nothing else, as each glyph is download.
// A character the font lacks is reported and left out. The distances are written as each texel's
// difference from the one above it (see undoRowDifferences in font_atlas.hpp).
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "render/art/utf8.hpp"

namespace {

// Glyphs are rasterised at this many pixels per em, with this much distance kept around them.
constexpr float kPixelsPerEm = 40.0f;
constexpr int kPadding = 6;
constexpr unsigned char kEdgeValue = 128;
constexpr float kValuePerPixel = 128.0f / static_cast<float>(kPadding);
constexpr int kAtlasWidth = 512;
// The differences are stored offset by this (undone in undoRowDifferences): most are 0, and long
// runs of zero bytes would split the program's data into a segment, with its header, per run.
constexpr int kDifferenceBias = 0x80;

struct Options {
    std::string font, scenes, texts, out;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--font") {
            options.font = argv[i + 1];
        } else if (key == "--scenes") {
            options.scenes = argv[i + 1];
        } else if (key == "--texts") {
            options.texts = argv[i + 1];
        } else if (key == "--out") {
            options.out = argv[i + 1];
        } else {
            return false;
        }
    }
    return !options.font.empty() && !options.out.empty();
}

void addCharacters(std::string_view text, std::set<std::uint32_t>& codepoints) {
    for (std::uint32_t cp : render::art::decodeUtf8(text)) {
        if (cp >= 0x20) codepoints.insert(cp);  // line breaks are layout, not glyphs
    }
}

void collectTexts(const nlohmann::json& node, std::set<std::uint32_t>& codepoints) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "text" && it.value().is_string()) {
                addCharacters(it.value().get_ref<const std::string&>(), codepoints);
            } else {
                collectTexts(it.value(), codepoints);
            }
        }
    } else if (node.is_array()) {
        for (const auto& child : node) collectTexts(child, codepoints);
    }
}

bool collectSceneTexts(const std::string& dir, std::set<std::uint32_t>& codepoints) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        if (scene.is_discarded()) {
            std::fprintf(stderr, "%s: not valid JSON\n", entry.path().string().c_str());
            return false;
        }
        collectTexts(scene, codepoints);
    }
    if (error) {
        std::fprintf(stderr, "%s: %s\n", dir.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

// One text per line; lines starting with '#' are notes.
bool collectListedTexts(const std::string& file, std::set<std::uint32_t>& codepoints) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", file.c_str());
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() != '#') addCharacters(line, codepoints);
    }
    return true;
}

struct BakedGlyph {
    std::uint32_t codepoint = 0;
    int width = 0, height = 0, xoff = 0, yoff = 0;
    float advance = 0.0f;  // em
    std::vector<unsigned char> pixels;
    int x = 0, y = 0;  // place in the atlas
};

std::string floatLiteral(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9gf", static_cast<double>(v));
    std::string s = buffer;
    if (s.find_first_of(".e") == std::string::npos) s.insert(s.size() - 1, ".0");
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s --font FILE.ttf [--scenes DIR] [--texts FILE] --out FILE.cpp\n",
                     argv[0]);
        return 2;
    }
    std::ifstream fontFile(options.font, std::ios::binary);
    const std::vector<unsigned char> fontData((std::istreambuf_iterator<char>(fontFile)),
                                              std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    if (fontData.empty() ||
        !stbtt_InitFont(&font, fontData.data(), stbtt_GetFontOffsetForIndex(fontData.data(), 0))) {
        std::fprintf(stderr, "%s: cannot read the font\n", options.font.c_str());
        return 1;
    }

    std::set<std::uint32_t> wanted{' '};
    if (!options.scenes.empty() && !collectSceneTexts(options.scenes, wanted)) return 1;
    if (!options.texts.empty() && !collectListedTexts(options.texts, wanted)) return 1;

    const float scale = stbtt_ScaleForMappingEmToPixels(&font, kPixelsPerEm);
    std::vector<BakedGlyph> glyphs;
    for (std::uint32_t cp : wanted) {
        const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
        if (index == 0) {
            std::fprintf(stderr, "%s: no glyph for U+%04X, left out\n", options.font.c_str(), cp);
            continue;
        }
        BakedGlyph g;
        g.codepoint = cp;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
        g.advance = static_cast<float>(advance) * scale / kPixelsPerEm;
        unsigned char* sdf =
            stbtt_GetGlyphSDF(&font, scale, index, kPadding, kEdgeValue, kValuePerPixel, &g.width,
                              &g.height, &g.xoff, &g.yoff);
        if (sdf != nullptr) {
            g.pixels.assign(sdf, sdf + g.width * g.height);
            stbtt_FreeSDF(sdf, nullptr);
        } else {
            g.width = g.height = 0;  // a blank such as the space: advance only
        }
        glyphs.push_back(std::move(g));
    }

    // Pack with a one-texel gap, so bilinear sampling never reaches a neighbour.
    std::vector<stbrp_rect> rects(glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = glyphs[i].width > 0 ? glyphs[i].width + 1 : 0;
        rects[i].h = glyphs[i].height > 0 ? glyphs[i].height + 1 : 0;
    }
    constexpr int kMaxHeight = 4096;
    std::vector<stbrp_node> nodes(kAtlasWidth);
    stbrp_context context;
    stbrp_init_target(&context, kAtlasWidth, kMaxHeight, nodes.data(),
                      static_cast<int>(nodes.size()));
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
        std::fprintf(stderr, "the glyphs do not fit a %dx%d atlas\n", kAtlasWidth, kMaxHeight);
        return 1;
    }
    int height = 1;
    for (const stbrp_rect& r : rects) {
        glyphs[static_cast<std::size_t>(r.id)].x = r.x + 1;
        glyphs[static_cast<std::size_t>(r.id)].y = r.y + 1;
        height = std::max(height, r.y + r.h + 1);
    }
    height = (height + 3) / 4 * 4;
    std::vector<unsigned char> atlas(static_cast<std::size_t>(kAtlasWidth * height), 0);
    for (const BakedGlyph& g : glyphs) {
        for (int row = 0; row < g.height; ++row) {
            std::copy_n(g.pixels.begin() + row * g.width, g.width,
                        atlas.begin() + (g.y + row) * kAtlasWidth + g.x);
        }
    }

    // Distances to the nearest even value: half a unit is 1/40 of an atlas pixel, far below what
    // any text shows, and the download's compressed atlas is 15% smaller. The edge (128) stays.
    for (unsigned char& v : atlas) v = static_cast<unsigned char>(std::min(254, (v + 1) & ~1));

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBox(&font, 'H', &x0, &y0, &x1, &y1);
    const float unitsToEm = scale / kPixelsPerEm;

    // Written aside and renamed, so a failed run never leaves half a source file behind.
    const std::string temporary = options.out + ".tmp";
    std::ofstream out(temporary);
    out << "// Generated by mirrorstep_bake_font from "
        << std::filesystem::path(options.font).filename().string()
        << "; do not edit.\n#include \"render/art/font_atlas.hpp\"\n\nnamespace render::art "
           "{\nnamespace {\n\n"
        << "const std::uint8_t kRowDifferences[" << atlas.size() << "] = {";
    for (std::size_t i = 0; i < atlas.size(); ++i) {
        if (i % 32 == 0) out << "\n";
        const std::size_t width = kAtlasWidth;
        const int above = i >= width ? atlas[i - width] : 0;
        out << (((static_cast<int>(atlas[i]) - above) & 0xFF) ^ kDifferenceBias) << ",";
    }
    out << "\n};\n\nstd::uint8_t distance[" << atlas.size()
        << "];\n\n}  // namespace\n\nconst FontAtlas& fontAtlas() {\n    static const FontAtlas "
           "atlas = [] {\n"
        << "        FontAtlas a;\n        a.width = " << kAtlasWidth
        << ";\n        a.height = " << height << ";\n"
        << "        undoRowDifferences(kRowDifferences, distance, a.width, a.height);\n"
        << "        a.distance = distance;\n        a.emPerDistanceUnit = "
        << floatLiteral(1.0f / (kValuePerPixel * kPixelsPerEm)) << ";\n"
        << "        a.ascent = " << floatLiteral(static_cast<float>(ascent) * unitsToEm) << ";\n"
        << "        a.descent = " << floatLiteral(static_cast<float>(-descent) * unitsToEm) << ";\n"
        << "        a.lineGap = " << floatLiteral(static_cast<float>(lineGap) * unitsToEm) << ";\n"
        << "        a.capHeight = " << floatLiteral(static_cast<float>(y1) * unitsToEm) << ";\n"
        << "        a.glyphs = {\n";
    const auto w = static_cast<float>(kAtlasWidth), h = static_cast<float>(height);
    for (const BakedGlyph& g : glyphs) {
        out << "            {" << g.codepoint << "u, " << floatLiteral(static_cast<float>(g.x) / w)
            << ", " << floatLiteral(static_cast<float>(g.y) / h) << ", "
            << floatLiteral(static_cast<float>(g.x + g.width) / w) << ", "
            << floatLiteral(static_cast<float>(g.y + g.height) / h) << ", "
            << floatLiteral(static_cast<float>(g.xoff) / kPixelsPerEm) << ", "
            << floatLiteral(static_cast<float>(g.yoff) / kPixelsPerEm) << ", "
            << floatLiteral(static_cast<float>(g.xoff + g.width) / kPixelsPerEm) << ", "
            << floatLiteral(static_cast<float>(g.yoff + g.height) / kPixelsPerEm) << ", "
            << floatLiteral(g.advance) << "},\n";
    }
    out << "        };\n        a.kerningPairs = {\n";
    for (const BakedGlyph& left : glyphs) {
        for (const BakedGlyph& right : glyphs) {
            const int kern = stbtt_GetCodepointKernAdvance(&font, static_cast<int>(left.codepoint),
                                                           static_cast<int>(right.codepoint));
            if (kern != 0) {
                out << "            {" << left.codepoint << "u, " << right.codepoint << "u, "
                    << floatLiteral(static_cast<float>(kern) * unitsToEm) << "},\n";
            }
        }
    }
    out << "        };\n        return a;\n    }();\n    return atlas;\n}\n\n}  // namespace "
           "render::art\n";
    out.close();
    std::error_code error;
    if (!out || (std::filesystem::rename(temporary, options.out, error), error)) {
        std::fprintf(stderr, "%s: cannot write\n", options.out.c_str());
        return 1;
    }
    return 0;
}
