// A layer a host draws over the whole game (an advert, a notice): plain rectangles and lines of
// text in screen pixels, drawn in the order given after everything else. The layer's owner fills
// it; the renderer only draws it (Renderer::drawLayer), so the desktop and web hosts share both.
// A layer refilled every frame is written with a LayerWriter, over the last frame's items.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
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
    void clear() { items.clear(); }
};

// Refills a layer in drawing order, each item written over the one that stood in its place last
// time, so the strings of a text or a sprite name keep their storage: a layer whose items are
// the same kinds in the same order as last frame's allocates nothing. What was not written over
// goes when the writer does.
class LayerWriter {
public:
    explicit LayerWriter(ScreenLayer& layer) : items_(layer.items) {}
    LayerWriter(const LayerWriter&) = delete;
    LayerWriter& operator=(const LayerWriter&) = delete;
    ~LayerWriter() {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(next_), items_.end());
    }

    void rect(runtime::ScreenRect rect, runtime::Colour colour, std::string_view sprite = {}) {
        LayerRect& item = slot<LayerRect>();
        item.rect = rect;
        item.colour = colour;
        item.sprite.assign(sprite);
    }
    // A line of text made of `parts` one after the other.
    void text(std::initializer_list<std::string_view> parts, runtime::ScreenRect rect,
              float pixelSize, runtime::Colour colour,
              runtime::TextAlign align = runtime::TextAlign::Centre) {
        LayerText& item = slot<LayerText>();
        item.text.clear();
        for (std::string_view part : parts) item.text.append(part);
        item.rect = rect;
        item.pixelSize = pixelSize;
        item.colour = colour;
        item.align = align;
    }
    void text(std::string_view line, runtime::ScreenRect rect, float pixelSize,
              runtime::Colour colour, runtime::TextAlign align = runtime::TextAlign::Centre) {
        text({line}, rect, pixelSize, colour, align);
    }

private:
    template <class Item>
    Item& slot() {
        if (next_ == items_.size()) items_.emplace_back(std::in_place_type<Item>);
        auto& item = items_[next_++];
        if (Item* same = std::get_if<Item>(&item)) return *same;
        return item.template emplace<Item>();
    }

    std::vector<std::variant<LayerRect, LayerText>>& items_;
    std::size_t next_ = 0;
};

}  // namespace render
