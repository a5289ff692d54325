#include "render/layer_pass.hpp"

#include "render/shaders.hpp"
#include "render/text_layout.hpp"
#include "render/ui_pass.hpp"

namespace render {

namespace {

Premultiplied premultiplied(platform::Colour c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void addRect(const LayerRect& item, const LayerFrame& frame, QuadBatch& batch) {
    if (item.colour.a <= 0.0f) return;
    const Premultiplied colour = premultiplied(item.colour);
    if (!item.sprite.empty()) {
        if (const art::SpriteRegion* region = frame.sprites->find(item.sprite)) {
            drawSprite(item.rect, *region, platform::canvasScale(frame.screen), *frame.sprites,
                       colour, batch);
            return;
        }
    }
    batch.addRect(item.rect.min, item.rect.min + item.rect.size, platform::Vec2(0.0f),
                  platform::Vec2(1.0f), colour, static_cast<float>(QuadShape::Solid));
}

void addText(const LayerText& item, const LayerFrame& frame, QuadBatch& batch) {
    if (item.colour.a <= 0.0f || item.text.empty()) return;
    TextStyle style;
    style.pixelSize = item.pixelSize;
    style.align = item.align;
    style.colour = premultiplied(item.colour);
    layoutText(item.text, item.rect, style, *frame.font, batch);
}

}  // namespace

void buildLayerQuads(const ScreenLayer& layer, const LayerFrame& frame, QuadBatch& batch) {
    for (const auto& item : layer.items) {
        if (const auto* rect = std::get_if<LayerRect>(&item)) {
            addRect(*rect, frame, batch);
        } else {
            addText(std::get<LayerText>(item), frame, batch);
        }
    }
}

}  // namespace render
