// The font atlas: the glyphs the game uses, baked at build time from DejaVu Sans Bold into a
// single-channel signed-distance texture (the web download carries this, not the font).
// The baker (bake/bake_font.cpp) writes the generated source that defines fontAtlas().
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace render::art {

struct Glyph {
    std::uint32_t codepoint = 0;
    // Texture coordinates in the atlas, from the top left.
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    // Quad placement relative to the pen on the baseline, in units of the font size (em):
    // x to the right, y downwards (negative is above the baseline).
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float advance = 0.0f;  // in em
};

struct KerningPair {
    std::uint32_t left = 0, right = 0;
    float amount = 0.0f;  // in em, added to the left glyph's advance
};

struct FontAtlas {
    int width = 0, height = 0;
    const std::uint8_t* distance = nullptr;  // width * height; 128 is the glyph's edge
    // Distance units: how many em one step of 1/255 in `distance` spans (for the shader's edge).
    float emPerDistanceUnit = 0.0f;
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // in em; descent is positive downwards
    float capHeight = 0.0f;                               // height of "H" above the baseline, in em
    std::vector<Glyph> glyphs;                            // sorted by codepoint
    std::vector<KerningPair> kerningPairs;                // sorted by (left, right); non-zero only

    const Glyph* find(std::uint32_t codepoint) const;
    // Kerning between two glyphs, in em.
    float kerning(std::uint32_t left, std::uint32_t right) const;
    // Width of one line of UTF-8 text at a font size of 1 (advances plus kerning).
    float lineWidth(std::string_view utf8) const;
    // Signed distance in em at atlas texel coordinates (bilinear); positive outside the glyph.
    float distanceAt(float x, float y) const;
};

// The baked atlas, linked into the program.
const FontAtlas& fontAtlas();

// The baker stores each texel as its difference (mod 256) from the texel above it, offset by 0x80
// so that the many zero differences are no zero bytes: a distance field changes smoothly, so the
// differences are small and repeat, and the download compresses far better. This rebuilds the
// distances, row by row, once at start.
void undoRowDifferences(const std::uint8_t* differences, std::uint8_t* distances, int width,
                        int height);

}  // namespace render::art
