/*
 * Measures a text in em, then writes its glyphs into a batch in screen pixels. forEachLine is the
 * one place that splits lines, so the line count, the fitted size and the drawing agree on them.
 * layoutText asks fittedTextSize for a size first, then walks each line with a pen moved by
 * kerning and advance. Nothing is kept between calls; each walk decodes the text anew.
 */
#include "render/text_layout.hpp"

#include <algorithm>

#include "render/shaders.hpp"

namespace render {

namespace {

using runtime::Vec2;

struct Line {
    std::size_t begin, end;
};

// Width of a line in em.
float lineWidth(std::string_view line, const art::FontAtlas& font) {
    // The sum stays in em, so a caller multiplies it by the pixel size. A '\r' leaves `previous`
    // alone, and kerning still joins the characters on both sides of it.
    float width = 0.0f;
    std::uint32_t previous = 0;
    for (std::size_t pos = 0; pos < line.size();) {
        const std::uint32_t c = nextCodepoint(line, pos);
        if (c == '\r') continue;
        if (const art::Glyph* g = font.find(c)) {
            if (previous != 0) width += font.kerning(previous, c);
            width += g->advance;
        }
        previous = c;
    }
    return width;
}

template <class F>
void forEachLine(std::string_view text, F&& f) {
    // The callback runs once even for an empty text, and a trailing '\n' gives a last empty line:
    // "a\n" counts as two.
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        f(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

}  // namespace

// `pos` must be inside the text on entry, as the lead byte is read unchecked. It moves on by at
// least one byte, which is what ends the callers' loops.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int extra = lead < 0x80             ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    ++pos;
    if (extra == 0) return lead;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead's payload bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
    std::uint32_t c = lead & (0x3Fu >> extra);
    for (int i = 0; i < extra; ++i, ++pos) {
        if (pos >= text.size()) return 0xFFFD;
        const auto next = static_cast<unsigned char>(text[pos]);
        // `pos` stays on the byte that broke the sequence, so the next call reads it as a lead.
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (next & 0x3Fu);
    }
    return c;
}

float fittedTextSize(std::string_view text, const runtime::ScreenRect& rect, float pixelSize,
                     const art::FontAtlas& font) {
    int lines = 0;
    float widest = 0.0f;
    forEachLine(text, [&](std::string_view line) {
        ++lines;
        widest = std::max(widest, lineWidth(line, font));
    });
    const float lineEm = font.ascent + font.descent + font.lineGap;
    float size = pixelSize;
    // Text that would fill its rectangle edge to edge keeps a little air at both ends.
    if (widest > 0.0f) size = std::min(size, rect.size.x * 0.92f / widest);
    // With a width of 500 and a widest line of 10 em the size is at most 46; two lines of 1.2 em
    // in a height of 96 bring it down to 40.
    return std::min(size, rect.size.y / (static_cast<float>(lines) * lineEm));
}

void layoutText(std::string_view text, const runtime::ScreenRect& rect, const TextStyle& style,
                const art::FontAtlas& font, QuadBatch& batch) {
    if (text.empty() || font.glyphs.empty()) return;
    int lines = 0;
    forEachLine(text, [&](std::string_view) { ++lines; });
    const float lineEm = font.ascent + font.descent + font.lineGap;
    const float size = fittedTextSize(text, rect, style.pixelSize, font);
    if (size <= 0.5f) return;

    const float lineHeight = lineEm * size;
    const float blockTop =
        rect.min.y + (rect.size.y - lineHeight * static_cast<float>(lines)) * 0.5f;
    // Half a pixel of edge, in the atlas's distance units (0..1 across 255 steps).
    const float softness =
        std::min(0.25f, 0.5f / (size * 255.0f * std::max(font.emPerDistanceUnit, 1e-6f)));

    // The halo spans most of the distance field's reach beyond the edge (0.15 em): wide enough
    // to fill the gaps between letters and their counters, so the glyphs stand on it.
    const float haloWidth = style.halo != 0.0f ? 0.45f : 0.0f;
    int index = 0;
    forEachLine(text, [&](std::string_view line) {
        const float width = lineWidth(line, font) * size;
        float x = style.align == runtime::TextAlign::Left    ? rect.min.x
                  : style.align == runtime::TextAlign::Right ? rect.min.x + rect.size.x - width
                                                             : rect.centre().x - width * 0.5f;
        // Half the line gap goes above the glyphs and half below. With ascent 0.8, descent 0.2 and
        // gap 0.2 at size 50, a line is 60 pixels high and its baseline lies 45 below its top.
        const float baseline = blockTop + lineHeight * static_cast<float>(index) +
                               (font.ascent + font.lineGap * 0.5f) * size;
        std::uint32_t previous = 0;
        for (std::size_t pos = 0; pos < line.size();) {
            const std::uint32_t c = nextCodepoint(line, pos);
            if (c == '\r') continue;
            const art::Glyph* g = font.find(c);
            if (g == nullptr) continue;
            if (previous != 0) x += font.kerning(previous, c) * size;
            previous = c;
            // A glyph without width, such as a space, adds no quad but still advances the pen.
            if (g->x1 > g->x0) {
                const Vec2 lo(x + g->x0 * size, baseline + g->y0 * size);
                const Vec2 hi(x + g->x1 * size, baseline + g->y1 * size);
                const Vec2 uv0 = Vec2(g->u0, g->v0) * style.uvScale + style.uvOffset;
                const Vec2 uv1 = Vec2(g->u1, g->v1) * style.uvScale + style.uvOffset;
                batch.addRect(lo, hi, uv0, uv1, style.colour, static_cast<float>(QuadShape::Text),
                              softness, haloWidth, style.halo);
            }
            x += g->advance * size;
        }
        ++index;
    });
}

}  // namespace render
