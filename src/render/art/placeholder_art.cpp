// Stand-in art until the drawn atlas and the baked font land: plain rounded shapes for every
// sprite name and a font atlas baked at start from the installed DejaVu Sans Bold. This file is
// dropped as a whole when the real art arrives.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "render/art/font_atlas.hpp"
#include "render/art/sprite_atlas.hpp"

namespace render::art {

// The position in this list decides a sprite's cell in buildSpriteAtlas, so reordering moves the
// sprites within the atlas but keeps their lookup by name.
const std::vector<std::string>& spriteNames() {
    static const std::vector<std::string> names{"blank",
                                                "button",
                                                "button_video",
                                                "panel",
                                                "bar",
                                                "bar_back",
                                                "star",
                                                "padlock",
                                                "sound_icon",
                                                "video_icon",
                                                "medal_none",
                                                "medal_bronze",
                                                "medal_silver",
                                                "medal_gold",
                                                "medal_platinum",
                                                "continue_label",
                                                "try_again_label",
                                                "easy_background",
                                                "hard_background",
                                                "crazy_background",
                                                "tutorial"};
    return names;
}

// Draws each name into its own 64-pixel cell, eight to a row, by turning a signed distance into
// coverage, then records the cell's texture coordinates under that name. The pixel scale has no
// effect on the result.
SpriteAtlas buildSpriteAtlas(float pixelScale) {
    (void)pixelScale;
    constexpr int kCell = 64;
    const auto& names = spriteNames();
    SpriteAtlas atlas;
    atlas.width = kCell * 8;
    // Rounds up to whole rows: 21 names give (21 + 7) / 8 = 3 rows, an atlas of 512 by 192.
    atlas.height = kCell * static_cast<int>((names.size() + 7) / 8);
    atlas.rgba.assign(static_cast<std::size_t>(atlas.width * atlas.height * 4), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int cx = static_cast<int>(i % 8) * kCell, cy = static_cast<int>(i / 8) * kCell;
        const std::string& name = names[i];
        const bool round = name == "star" || name.rfind("medal", 0) == 0 || name == "padlock" ||
                           name == "sound_icon" || name == "video_icon";
        const bool full =
            name == "blank" || name.find("background") != std::string::npos || name == "tutorial";
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                // Measured from the cell's centre to the pixel's centre, so x = 0 gives -31.5 and
                // x = 63 gives 31.5.
                const float px = static_cast<float>(x) + 0.5f - kCell / 2.0f;
                const float py = static_cast<float>(y) + 0.5f - kCell / 2.0f;
                float d;
                if (full) {
                    // Any distance of -0.5 or less means full coverage, so these sprites fill
                    // their cell to the edge.
                    d = -10.0f;
                } else if (round) {
                    d = std::sqrt(px * px + py * py) - 28.0f;
                } else {
                    // Signed distance to a rounded square reaching 30 pixels from the centre with
                    // corner radius 12. The square root handles points outside the inner square of
                    // half-size 18, the min term those inside it.
                    const float qx = std::abs(px) - (30.0f - 12.0f),
                                qy = std::abs(py) - (30.0f - 12.0f);
                    d = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) +
                                  std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
                        std::min(std::max(qx, qy), 0.0f) - 12.0f;
                }
                // Gives a one-pixel soft edge: distance 0 is half covered, -0.5 fully covered and
                // 0.5 empty.
                const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
                float shade = 1.0f;
                // Backgrounds darken downwards, from 1.0 in the top row to about 0.61 in the
                // bottom one.
                if (name.find("background") != std::string::npos)
                    shade = 0.6f + 0.4f * (1.0f - static_cast<float>(y) / kCell);
                std::uint8_t* p =
                    &atlas.rgba[static_cast<std::size_t>(((cy + y) * atlas.width + cx + x) * 4)];
                // The colour is multiplied by the coverage as well as stored beside it, so the
                // pixels hold premultiplied alpha.
                const auto v = static_cast<std::uint8_t>(255.0f * a * shade);
                p[0] = p[1] = p[2] = v;
                p[3] = static_cast<std::uint8_t>(255.0f * a);
            }
        }
        SpriteRegion r;
        // The coordinates are drawn in by half a texel on each side, so bilinear filtering at a
        // sprite's edge does not mix in the neighbouring cell.
        r.u0 = (static_cast<float>(cx) + 0.5f) / static_cast<float>(atlas.width);
        r.v0 = (static_cast<float>(cy) + 0.5f) / static_cast<float>(atlas.height);
        r.u1 = (static_cast<float>(cx + kCell) - 0.5f) / static_cast<float>(atlas.width);
        r.v1 = (static_cast<float>(cy + kCell) - 0.5f) / static_cast<float>(atlas.height);
        r.width = r.height = kCell;
        if (!round && !full) {
            // The rounded corners end 14 pixels into the cell (2 of margin plus the radius of 12),
            // so a border of 16 holds them whole.
            for (float& b : r.border) b = 16.0f;
            r.referencePixelsPerAtlasPixel = 3.0f;
        }
        atlas.sprites.emplace(name, r);
    }
    return atlas;
}

namespace {

// Loads the font file, renders printable ASCII as distance fields and packs them in rows into one
// 512 by 512 texture. If the file cannot be opened or parsed, the atlas comes back with no glyphs,
// a null `distance` and zero size, so find returns null for every codepoint.
FontAtlas bake() {
    FontAtlas atlas;
    std::FILE* f = std::fopen("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "rb");
    if (f == nullptr) return atlas;
    std::vector<unsigned char> ttf;
    unsigned char chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
        ttf.insert(ttf.end(), chunk, chunk + n);
    }
    std::fclose(f);
    // `info` points into `ttf` rather than copying it, so the buffer has to outlive every stbtt
    // call below.
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, ttf.data(), 0) == 0) return atlas;
    constexpr float kEmPixels = 48.0f;
    constexpr int kPad = 6;
    // Spreads the 128 steps below the edge value over the padding: 6 pixels outside the outline
    // the field has just reached 0.
    constexpr float kDistScale = 128.0f / kPad;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, kEmPixels);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas.ascent = static_cast<float>(ascent) * scale / kEmPixels;
    // stb_truetype gives the descent as a negative number below the baseline; FontAtlas wants it
    // positive downwards.
    atlas.descent = static_cast<float>(-descent) * scale / kEmPixels;
    atlas.lineGap = static_cast<float>(gap) * scale / kEmPixels;
    // One step is 6 / 128 of a pixel, and at 48 pixels to the em that is about 0.00098 em.
    atlas.emPerDistanceUnit = 1.0f / kDistScale / kEmPixels;
    atlas.width = 512;
    atlas.height = 512;
    // Static because the returned atlas keeps only a raw pointer into it. Another call would
    // overwrite the pixels an earlier atlas points to.
    static std::vector<std::uint8_t> pixels;
    pixels.assign(512 * 512, 0);
    int penX = 1, penY = 1, rowHeight = 0;
    // Ascending order leaves `glyphs` sorted by codepoint, as the binary search in find requires.
    for (std::uint32_t c = 32; c < 127; ++c) {
        int w = 0, h = 0, xo = 0, yo = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(c), kPad, 128,
                                                   kDistScale, &w, &h, &xo, &yo);
        int advance, lsb;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &lsb);
        Glyph g;
        g.codepoint = c;
        g.advance = static_cast<float>(advance) * scale / kEmPixels;
        // A glyph without an outline, such as the space, yields no field; it is still added with
        // its advance and an empty quad, so text keeps its gaps.
        if (sdf != nullptr) {
            // Starts a new row when the glyph would not fit with its one-texel gap. The row moves
            // down by the tallest glyph so far, which keeps rows from overlapping.
            if (penX + w + 1 > atlas.width) {
                penX = 1;
                penY += rowHeight + 1;
                rowHeight = 0;
            }
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    pixels[static_cast<std::size_t>((penY + y) * atlas.width + penX + x)] =
                        sdf[y * w + x];
                }
            }
            g.u0 = static_cast<float>(penX) / static_cast<float>(atlas.width);
            g.v0 = static_cast<float>(penY) / static_cast<float>(atlas.height);
            g.u1 = static_cast<float>(penX + w) / static_cast<float>(atlas.width);
            g.v1 = static_cast<float>(penY + h) / static_cast<float>(atlas.height);
            // The offsets are already in pixels at the baked size and include the padding, so
            // dividing by the em size is enough; the quad therefore reaches past the visible
            // outline.
            g.x0 = static_cast<float>(xo) / kEmPixels;
            g.y0 = static_cast<float>(yo) / kEmPixels;
            g.x1 = static_cast<float>(xo + w) / kEmPixels;
            g.y1 = static_cast<float>(yo + h) / kEmPixels;
            penX += w + 1;
            rowHeight = std::max(rowHeight, h);
            stbtt_FreeSDF(sdf, nullptr);
        }
        atlas.glyphs.push_back(g);
    }
    atlas.distance = pixels.data();
    return atlas;
}

}  // namespace

const Glyph* FontAtlas::find(std::uint32_t codepoint) const {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                               [](const Glyph& g, std::uint32_t c) { return g.codepoint < c; });
    return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

// Matches bake, which leaves `kerningPairs` empty.
float FontAtlas::kerning(std::uint32_t, std::uint32_t) const {
    return 0.0f;
}

const FontAtlas& fontAtlas() {
    // Baked on the first call and shared afterwards, so that call bears the cost of reading and
    // rendering the font.
    static const FontAtlas atlas = bake();
    return atlas;
}

}  // namespace render::art
