/*
 * Walks a layer's items in order and appends their quads to the batch, so later items come after
 * earlier ones. Rectangles and text both get premultiplied colours, and fully transparent ones are
 * skipped. The frame's sprites and font start as null and are used unchecked, so the caller must
 * set them first.
 */
#include "render/layer_pass.hpp"

#include "render/shaders.hpp"
#include "render/text_layout.hpp"
#include "render/ui_pass.hpp"

namespace render {

namespace {

Premultiplied premultiplied(runtime::Colour c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void addRect(const LayerRect& item, const LayerFrame& frame, QuadBatch& batch) {
    if (item.colour.a <= 0.0f) return;
    const Premultiplied colour = premultiplied(item.colour);
    if (!item.sprite.empty()) {
        // A name the atlas does not know falls through to the flat rectangle, so the item still
        // shows in its colour.
        if (const art::SpriteRegion* region = frame.sprites->find(item.sprite)) {
            drawSprite(item.rect, *region, runtime::canvasScale(frame.screen), *frame.sprites,
                       colour, batch);
            return;
        }
    }
    // A flat rectangle is the white "blank" sprite tinted, sampled at its middle.
    if (const art::SpriteRegion* blank = frame.sprites->blank()) {
        // Both UV corners get this same point, so the whole quad reads one spot and neighbouring
        // sprites cannot bleed in.
        const runtime::Vec2 middle((blank->u0 + blank->u1) * 0.5f, (blank->v0 + blank->v1) * 0.5f);
        batch.addRect(item.rect.min, item.rect.min + item.rect.size, middle, middle, colour,
                      static_cast<float>(QuadShape::Sprite));
    }
}

void addText(const LayerText& item, const LayerFrame& frame, QuadBatch& batch) {
    if (item.colour.a <= 0.0f || item.text.empty()) return;
    TextStyle style;
    style.pixelSize = item.pixelSize;
    style.align = item.align;
    style.colour = premultiplied(item.colour);
    style.uvScale = frame.fontUvScale;
    style.uvOffset = frame.fontUvOffset;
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
