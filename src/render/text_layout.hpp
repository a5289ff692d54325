// Lays a text out in its rectangle as signed-distance glyph quads: lines split at '\n' ('\r'
// ignored), each aligned left, centre or right, the block centred vertically, and the size
// reduced when the text would not fit (the whole text stays inside its rectangle).
#pragma once

#include <string_view>

#include "render/art/font_atlas.hpp"
#include "render/vertex_batch.hpp"
#include "runtime/components.hpp"
#include "runtime/ui_layout.hpp"

namespace render {

struct TextStyle {
    float pixelSize = 48.0f;  // font size on screen
    runtime::TextAlign align = runtime::TextAlign::Centre;
    Premultiplied colour;
    // A soft halo around the glyphs, drawn by the glyphs' own quads: its opacity, dark when
    // positive (light text over light skies and sun rays), white when negative; 0 draws none.
    float halo = 0.0f;
    // Where the font's texture sits in the texture drawn from: uv * scale + offset.
    runtime::Vec2 uvScale{1.0f};
    runtime::Vec2 uvOffset{0.0f};
};

// The font size the text is drawn at in its rectangle: the style's, reduced to fit.
float fittedTextSize(std::string_view text, const runtime::ScreenRect& rect, float pixelSize,
                     const art::FontAtlas& font);

void layoutText(std::string_view text, const runtime::ScreenRect& rect, const TextStyle& style,
                const art::FontAtlas& font, QuadBatch& batch);

// Next codepoint of UTF-8 text at `pos` (moved on); bad bytes read as U+FFFD.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& pos);

}  // namespace render
