/*
 * Answers text questions from a FontAtlas: which glyph a codepoint has, how far a pair is kerned,
 * how wide a line runs and how far a texel position lies from the glyph's edge. Both lookups are
 * binary searches, so they rely on the tables staying sorted. Line width decodes the text and
 * combines the two lookups, while undoRowDifferences rebuilds the distance bytes that distanceAt
 * samples.
 */
#include "render/art/font_atlas.hpp"

#include <algorithm>
#include <cmath>

#include "render/art/utf8.hpp"

namespace render::art {

const Glyph* FontAtlas::find(std::uint32_t codepoint) const {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                               [](const Glyph& g, std::uint32_t cp) { return g.codepoint < cp; });
    return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

float FontAtlas::kerning(std::uint32_t left, std::uint32_t right) const {
    auto it = std::lower_bound(
        kerningPairs.begin(), kerningPairs.end(), std::pair{left, right},
        [](const KerningPair& k, const std::pair<std::uint32_t, std::uint32_t>& key) {
            return k.left != key.first ? k.left < key.first : k.right < key.second;
        });
    return it != kerningPairs.end() && it->left == left && it->right == right ? it->amount : 0.0f;
}

float FontAtlas::lineWidth(std::string_view utf8) const {
    float total = 0.0f;
    std::uint32_t previous = 0;
    for (std::uint32_t cp : decodeUtf8(utf8)) {
        const Glyph* g = find(cp);
        // A codepoint without a glyph adds no width and leaves `previous` alone, so its neighbours
        // are kerned as if adjacent.
        if (g == nullptr) continue;
        if (previous != 0) total += kerning(previous, cp);
        total += g->advance;
        previous = cp;
    }
    return total;
}

void undoRowDifferences(const std::uint8_t* differences, std::uint8_t* distances, int width,
                        int height) {
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const auto row = static_cast<std::size_t>(width);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t above = i >= row ? distances[i - row] : std::uint8_t{0};
        // The XOR removes the 0x80 offset and the cast wraps mod 256: above 200 and stored 0x7E
        // give 200 + 254 = 454, kept as 198.
        distances[i] = static_cast<std::uint8_t>(above + (differences[i] ^ 0x80));
    }
}

float FontAtlas::distanceAt(float x, float y) const {
    // Texel centres sit at half coordinates, so x = 1.0 weighs texels 0 and 1 equally; positions
    // beyond the border take the edge texel.
    const float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(width - 1));
    const float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(height - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto at = [&](int px, int py) { return static_cast<float>(distance[py * width + px]); };
    const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
    const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
    const float value = top + (bottom - top) * ty;
    return (128.0f - value) * emPerDistanceUnit;
}

}  // namespace render::art
