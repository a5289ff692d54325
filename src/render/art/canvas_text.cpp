/*
 * Lays out one line glyph by glyph and fills each as a signed-distance shape. The pen starts half
 * the line's width left of the centre and moves on by kerning and advance.
 */
#include "render/art/canvas_text.hpp"

#include "render/art/font_atlas.hpp"
#include "render/art/utf8.hpp"

namespace render::art {

void drawText(Canvas& canvas, std::string_view utf8, glm::vec2 centre, float size, Rgba colour,
              float softness, float grow) {
    const FontAtlas& font = fontAtlas();
    const float aw = static_cast<float>(font.width), ah = static_cast<float>(font.height);
    float penX = centre.x - font.lineWidth(utf8) * size * 0.5f;
    // y grows downwards: with capHeight 0.7 and size 100 the baseline lies 35 units below the
    // centre.
    const float baseline = centre.y + font.capHeight * size * 0.5f;
    std::uint32_t previous = 0;
    for (std::uint32_t cp : decodeUtf8(utf8)) {
        const Glyph* g = font.find(cp);
        if (g == nullptr) continue;
        if (previous != 0) penX += font.kerning(previous, cp) * size;
        previous = cp;
        // A glyph without width would divide by zero below; it only moves the pen.
        if (g->x1 > g->x0) {
            const Box quad{penX + g->x0 * size, baseline + g->y0 * size, penX + g->x1 * size,
                           baseline + g->y1 * size};
            // Quad position to atlas texels; outside the quad the glyph is far away.
            const float tx = (g->u1 - g->u0) * aw / (quad.x1 - quad.x0);
            const float ty = (g->v1 - g->v0) * ah / (quad.y1 - quad.y0);
            auto distance = [&](glm::vec2 p) {
                if (p.x < quad.x0 || p.x > quad.x1 || p.y < quad.y0 || p.y > quad.y1) return 1e9f;
                const float u = g->u0 * aw + (p.x - quad.x0) * tx;
                const float v = g->v0 * ah + (p.y - quad.y0) * ty;
                // Distances scale with the type size, and subtracting `grow` moves the edge
                // outwards.
                return font.distanceAt(u, v) * size - grow;
            };
            canvas.fill(quad, distance, colour, softness);
        }
        penX += g->advance * size;
    }
}

}  // namespace render::art
