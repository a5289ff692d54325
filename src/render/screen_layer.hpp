// A layer a host draws over the whole game (an advert, a notice): plain rectangles and lines of
// text in screen pixels, drawn in the order given after everything else. The layer's owner fills
// it; the renderer only draws it (Renderer::drawLayer), so the desktop and web hosts share both.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "runtime/components.hpp"
#include "runtime/math.hpp"
#include "runtime/ui_layout.hpp"

namespace render {

struct LayerRect {
    runtime::ScreenRect rect;
    runtime::Colour colour;
    // Empty: a flat rectangle. Otherwise a sprite of the atlas ("panel", "button", ...) tinted by
    // the colour, 9-sliced as the UI draws it.
    std::string sprite;
};

struct LayerText {
    std::string text;
    // The text is laid out inside this rectangle, centred vertically.
    runtime::ScreenRect rect;
    float pixelSize = 48.0f;
    runtime::Colour colour;
    runtime::TextAlign align = runtime::TextAlign::Centre;
};

struct ScreenLayer {
    std::vector<std::variant<LayerRect, LayerText>> items;

    bool empty() const { return items.empty(); }
    // Keeps the storage, so a layer refilled every frame allocates nothing once warm.
    void clear() { items.clear(); }
};

}  // namespace render
