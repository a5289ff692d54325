/*
 * Walks the object trees under the outermost canvases and turns images, texts and particle effects
 * into quads of one batch. draw picks and sorts the roots for one side of the 3D scene; visit then
 * emits an element before its children, so children paint over their parent. Alpha, shade and the
 * screen map travel down the recursion by value, which keeps a button's state within its own
 * subtree. An element's quads are laid out upright first and moved afterwards, so the sprite and
 * shadow helpers work with plain axis-aligned rectangles.
 */
#include "render/ui_pass.hpp"

#include <algorithm>

#include "render/particle_looks.hpp"
#include "render/shaders.hpp"
#include "render/text_layout.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui_layout.hpp"

namespace render {

namespace {

using runtime::ScreenRect;
using runtime::Vec2;

constexpr float kPressedScale = 0.96f;
constexpr float kPressedShade = 0.85f;
// A mouse resting on a button lifts its face a little: it can be pressed.
constexpr float kHoveredScale = 1.03f;
constexpr float kHoveredShade = 1.1f;
constexpr float kLockedAlpha = 0.4f;
constexpr float kLightTextHalo = 0.85f;

// Shade scales the colour alone, while alpha scales all four channels: red 0.5 with alpha 0.5 and
// shade 0.8 becomes 0.2 with alpha 0.5.
Premultiplied premultiply(runtime::Colour c, float alpha, float shade) {
    const float a = c.a * alpha;
    return {c.r * shade * a, c.g * shade * a, c.b * shade * a, a};
}

// A canvas below another canvas is no root: it is drawn when visit reaches it through its
// ancestor, and its own sort order plays no part.
bool isCanvasRoot(const runtime::GameObject& object) {
    if (object.get<runtime::Canvas>() == nullptr) return false;
    for (const runtime::GameObject* p = object.parent(); p != nullptr; p = p->parent()) {
        if (p->get<runtime::Canvas>() != nullptr) return false;
    }
    return true;
}

// Nine quads out of the sprite: corners keep their size, edges and the middle stretch.
void nineSlice(const ScreenRect& rect, const art::SpriteRegion& region, float canvasScale,
               const SpriteLookup& lookup, Premultiplied colour, QuadBatch& batch) {
    // Borders are given in atlas pixels; this factor takes them to screen pixels.
    const float toScreen = region.referencePixelsPerAtlasPixel * canvasScale;
    float l = region.border[0] * toScreen, t = region.border[1] * toScreen;
    float r = region.border[2] * toScreen, b = region.border[3] * toScreen;
    // A rectangle smaller than its borders shrinks them alike.
    const float fitX = l + r > rect.size.x ? rect.size.x / (l + r) : 1.0f;
    const float fitY = t + b > rect.size.y ? rect.size.y / (t + b) : 1.0f;
    // One factor for all four borders keeps the corners in proportion. Borders of 40 and 40 in a
    // width of 60 give 0.75, so both become 30 and the middle column vanishes.
    const float fit = std::min(fitX, fitY);
    l *= fit, r *= fit, t *= fit, b *= fit;
    const float aw = static_cast<float>(lookup.atlasWidth());
    const float ah = static_cast<float>(lookup.atlasHeight());
    const float xs[4] = {rect.min.x, rect.min.x + l, rect.min.x + rect.size.x - r,
                         rect.min.x + rect.size.x};
    const float ys[4] = {rect.min.y, rect.min.y + t, rect.min.y + rect.size.y - b,
                         rect.min.y + rect.size.y};
    // Texture borders are not shrunk by `fit`: a smaller corner still shows its whole part of the
    // sprite.
    const float us[4] = {region.u0, region.u0 + region.border[0] / aw,
                         region.u1 - region.border[2] / aw, region.u1};
    const float vs[4] = {region.v0, region.v0 + region.border[1] / ah,
                         region.v1 - region.border[3] / ah, region.v1};
    // A patterned middle repeats at the width its caps are drawn at; the last copy is cut short.
    const float middle =
        (static_cast<float>(region.width) - region.border[0] - region.border[2]) * toScreen * fit;
    // The lower limit on `middle` also protects the loop below, which steps by it and would not
    // end with a step of zero.
    const bool repeat = region.fit == art::SpriteFit::RepeatMiddle && middle > 0.5f;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Columns and rows squeezed to nothing add no quad.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            if (col != 1 || !repeat) {
                batch.addRect(Vec2(xs[col], ys[row]), Vec2(xs[col + 1], ys[row + 1]),
                              Vec2(us[col], vs[row]), Vec2(us[col + 1], vs[row + 1]), colour,
                              static_cast<float>(QuadShape::Sprite));
                continue;
            }
            // A 64 pixel pattern over a 150 pixel middle gives copies of 64, 64 and 22 pixels, the
            // last one sampling 22/64 of the pattern's width. Only the horizontal direction
            // repeats; the middle row stretches vertically.
            for (float x = xs[1]; x < xs[2]; x += middle) {
                const float end = std::min(x + middle, xs[2]);
                const float u = us[1] + (us[2] - us[1]) * (end - x) / middle;
                batch.addRect(Vec2(x, ys[row]), Vec2(end, ys[row + 1]), Vec2(us[1], vs[row]),
                              Vec2(u, vs[row + 1]), colour, static_cast<float>(QuadShape::Sprite));
            }
        }
    }
}

// How far in from the rectangle's edges (screen pixels) an opaque image of this sprite covers
// all under it, or -1 when it is not known to.
float hiddenInset(const art::SpriteRegion& region, int opaqueInset, const ScreenRect& rect,
                  float canvasScale) {
    // Other fits crop, repeat or letterbox the sprite, so a texel's distance from the sprite's
    // edge would not convert by the simple scales used here.
    if (opaqueInset < 0 || region.fit != art::SpriteFit::Stretch) return -1.0f;
    // A texel further in: filtering at the line reads the texel outside it.
    const auto texels = static_cast<float>(opaqueInset + 1);
    const bool sliced = region.border[0] > 0.0f || region.border[1] > 0.0f ||
                        region.border[2] > 0.0f || region.border[3] > 0.0f;
    if (!sliced) {
        if (region.width <= 0 || region.height <= 0) return -1.0f;
        // One inset has to hold on all four sides, so the larger scale counts: 4 texels of a 100
        // by 50 sprite in a 200 by 200 rectangle give 4 * 4 = 16 pixels.
        return texels * std::max(rect.size.x / static_cast<float>(region.width),
                                 rect.size.y / static_cast<float>(region.height));
    }
    // Within the corners, which keep their size (nineSlice's fit).
    if (texels > std::min(std::min(region.border[0], region.border[1]),
                          std::min(region.border[2], region.border[3]))) {
        return -1.0f;
    }
    // This repeats the border arithmetic of nineSlice and must change with it; otherwise the hole
    // in the shadow could reach past the opaque part of the face.
    const float toScreen = region.referencePixelsPerAtlasPixel * canvasScale;
    const float l = region.border[0] * toScreen, t = region.border[1] * toScreen;
    const float r = region.border[2] * toScreen, b = region.border[3] * toScreen;
    const float fitX = l + r > rect.size.x ? rect.size.x / (l + r) : 1.0f;
    const float fitY = t + b > rect.size.y ? rect.size.y / (t + b) : 1.0f;
    return texels * toScreen * std::min(fitX, fitY);
}

// A button's soft shadow, less the part its opaque face will cover (`inset` in from the face's
// edges; none when negative): that part would be blended only to be painted over.
void shadowAround(Vec2 lo, Vec2 hi, const art::SpriteRegion& shadow, float alpha,
                  const ScreenRect& face, float inset, QuadBatch& batch) {
    const auto sprite = static_cast<float>(QuadShape::Sprite);
    const Premultiplied colour{0.0f, 0.0f, 0.0f, alpha};
    const Vec2 uv0(shadow.u0, shadow.v0), uv1(shadow.u1, shadow.v1);
    const Vec2 holeLo = face.min + Vec2(inset), holeHi = face.min + face.size - Vec2(inset);
    // The shadow is drawn whole when there is no usable hole: the inset is unknown, it eats up the
    // face, or the hole sticks out of the shadow.
    if (inset < 0.0f || holeHi.x <= holeLo.x || holeHi.y <= holeLo.y || holeLo.x < lo.x ||
        holeLo.y < lo.y || holeHi.x > hi.x || holeHi.y > hi.y) {
        batch.addRect(lo, hi, uv0, uv1, colour, sprite);
        return;
    }
    // Texture coordinates follow the position within the full shadow, so the pieces join up as if
    // they were one quad. The checks above ensure that `hi - lo` is positive on both axes.
    const auto uvAt = [&](Vec2 p) { return uv0 + (uv1 - uv0) * (p - lo) / (hi - lo); };
    const auto part = [&](Vec2 a, Vec2 b) {
        if (b.x > a.x && b.y > a.y) batch.addRect(a, b, uvAt(a), uvAt(b), colour, sprite);
    };
    // Full-width strips above and below the hole, then the two sides between them. The pieces
    // share edges but do not overlap, since an overlap would blend the shadow twice.
    part(lo, Vec2(hi.x, holeLo.y));
    part(Vec2(lo.x, holeHi.y), hi);
    part(Vec2(lo.x, holeLo.y), Vec2(holeLo.x, holeHi.y));
    part(Vec2(holeHi.x, holeLo.y), Vec2(hi.x, holeHi.y));
}

}  // namespace

// Borders take precedence over `fit`: a sliced sprite goes to nineSlice, where Cover and Contain
// have no effect.
void drawSprite(const ScreenRect& rect, const art::SpriteRegion& region, float canvasScale,
                const SpriteLookup& lookup, Premultiplied colour, QuadBatch& batch) {
    const bool sliced = region.border[0] > 0.0f || region.border[1] > 0.0f ||
                        region.border[2] > 0.0f || region.border[3] > 0.0f;
    if (sliced) {
        nineSlice(rect, region, canvasScale, lookup, colour, batch);
        return;
    }
    const auto sprite = static_cast<float>(QuadShape::Sprite);
    const float spriteAspect =
        region.height > 0 ? static_cast<float>(region.width) / static_cast<float>(region.height)
                          : 1.0f;
    const float rectAspect = rect.size.y > 0.0f ? rect.size.x / rect.size.y : 1.0f;
    Vec2 uv0(region.u0, region.v0), uv1(region.u1, region.v1);
    Vec2 lo = rect.min, hi = rect.min + rect.size;
    if (region.fit == art::SpriteFit::Cover) {
        // Keep the picture's shape and fill the rectangle: crop the middle out of it.
        const Vec2 keep = rectAspect > spriteAspect ? Vec2(1.0f, spriteAspect / rectAspect)
                                                    : Vec2(rectAspect / spriteAspect, 1.0f);
        // A square sprite in a 2:1 rectangle keeps its full width and the middle half of its
        // height.
        const Vec2 span = uv1 - uv0;
        const Vec2 centre = (uv0 + uv1) * 0.5f;
        uv0 = centre - span * keep * 0.5f;
        uv1 = centre + span * keep * 0.5f;
    } else if (region.fit == art::SpriteFit::Contain) {
        // The whole picture inside the rectangle, on its own edge colour.
        const Vec2 corner = uv0 + (uv1 - uv0) * 0.002f;
        // Both texture corners are the same point, slightly inside the sprite, so this quad is one
        // flat colour. It goes in first and the picture is painted over it.
        batch.addRect(lo, hi, corner, corner, colour, sprite);
        // A square sprite in a 200 by 100 rectangle becomes 100 by 100, with 50 pixels of the flat
        // colour on each side.
        const Vec2 size = rectAspect > spriteAspect ? Vec2(rect.size.y * spriteAspect, rect.size.y)
                                                    : Vec2(rect.size.x, rect.size.x / spriteAspect);
        lo = rect.centre() - size * 0.5f;
        hi = rect.centre() + size * 0.5f;
    }
    batch.addRect(lo, hi, uv0, uv1, colour, sprite);
}

// Each call takes one side of the scene, so both values of `behindScene` are needed to draw all
// canvases. The root list is refilled every time and keeps its capacity.
void UiPass::draw(const UiFrame& frame, bool behindScene, QuadBatch& batch) {
    const runtime::Scene& scene = frame.runtime->scene();
    roots_.clear();
    for (const runtime::GameObject* object : scene.objects()) {
        // The whole hierarchy is checked here because visit never sees the ancestors above a root;
        // further down, activeSelf is enough.
        if (object->destroyed() || !isCanvasRoot(*object) || !object->activeInHierarchy()) continue;
        const bool behind = object->get<runtime::Canvas>()->sortOrder < 0;
        if (behind == behindScene) roots_.push_back(object);
    }
    // Stable by sort order (insertion sort: no temporary buffer).
    for (std::size_t i = 1; i < roots_.size(); ++i) {
        const runtime::GameObject* moving = roots_[i];
        const int order = moving->get<runtime::Canvas>()->sortOrder;
        std::size_t j = i;
        while (j > 0 && roots_[j - 1]->get<runtime::Canvas>()->sortOrder > order) {
            roots_[j] = roots_[j - 1];
            --j;
        }
        // Only a strictly greater order moves over, so equal canvases stay in scene order: 2, 0, 2
        // becomes 0, 2, 2 with the first 2 still ahead.
        roots_[j] = moving;
    }
    for (const runtime::GameObject* root : roots_) {
        // The screen's middle serves as the effect centre until an element with a rectangle
        // replaces it.
        visit(*root, Inherited{}, frame.screen * 0.5f, frame, batch);
    }
}

// `state` and `effectCentre` are copies: changes made here reach the children but not the
// siblings. An element without a rectangle draws no image or text, yet its children are still
// visited.
void UiPass::visit(const runtime::GameObject& object, Inherited state, Vec2 effectCentre,
                   const UiFrame& frame, QuadBatch& batch) {
    if (object.destroyed() || !object.activeSelf()) return;
    if (const auto* canvas = object.get<runtime::Canvas>(); canvas != nullptr && !canvas->enabled)
        return;
    const float canvasScale = runtime::canvasScale(frame.screen);
    std::optional<ScreenRect> rect = runtime::screenRect(object, frame.screen);

    // The turn has to be in the map before the button scales, the effect centre and the children
    // use it.
    if (rect) state.toScreen = state.toScreen.after(runtime::ownTurn(object, *rect, frame.screen));

    const runtime::Image* image = object.get<runtime::Image>();
    const runtime::Button* button = object.get<runtime::Button>();
    const bool drawsImage = image != nullptr && image->enabled;
    bool casting = false;
    // Without an enabled image and a rectangle, a button gets none of these looks, and neither do
    // its children.
    if (button != nullptr && drawsImage && rect) {
        if (!button->interactable) {
            state.alpha *= kLockedAlpha;
        } else if (frame.runtime->buttonHeld(object.id())) {
            state.toScreen =
                state.toScreen.after(runtime::scaleAbout(rect->centre(), kPressedScale));
            state.shade *= kPressedShade;
        } else {
            // Being held is tested before hovering, so a button that is both looks held. Locked
            // and held buttons cast no shadow.
            casting = true;
            if (frame.runtime->hoveredButton() == object.id()) {
                state.toScreen =
                    state.toScreen.after(runtime::scaleAbout(rect->centre(), kHoveredScale));
                state.shade *= kHoveredShade;
            }
        }
    }
    // Taken after the button scales, so that effects start where the element is really drawn.
    if (rect) effectCentre = state.toScreen(rect->centre());

    // The element's quads are laid out in its own rectangle, then moved to where it is drawn.
    const std::size_t firstQuad = batch.quads();
    if (drawsImage && rect && image->colour.a * state.alpha > 0.0f) {
        const art::SpriteRegion* region = image->sprite.name.empty()
                                              ? frame.sprites->blank()
                                              : frame.sprites->at(image->sprite.id);
        if (region != nullptr) {
            const art::SpriteRegion* shadowSprite =
                casting && frame.effects != nullptr ? frame.effects->shadow() : nullptr;
            if (shadowSprite != nullptr) {
                // A soft shadow a little below the button.
                const Vec2 grow(rect->size.x * 0.06f, rect->size.y * 0.22f);
                // For a 200 by 100 button the shadow runs from -12 to 212 across and from -12 to
                // 132 down.
                const Vec2 drop(0.0f, rect->size.y * 0.10f);
                const art::SpriteRegion& shadow = *shadowSprite;
                const float a = 0.30f * image->colour.a * state.alpha;
                // The hole is cut only under a named sprite at full opacity; a translucent face
                // would let the missing shadow show.
                const float inset =
                    image->colour.a * state.alpha >= 1.0f && !image->sprite.name.empty()
                        ? hiddenInset(*region, frame.sprites->opaqueInset(image->sprite.id), *rect,
                                      canvasScale)
                        : -1.0f;
                shadowAround(rect->min - grow + drop, rect->min + rect->size + grow + drop, shadow,
                             a, *rect, inset, batch);
            }
            drawSprite(*rect, *region, canvasScale, *frame.sprites,
                       premultiply(image->colour, state.alpha, state.shade), batch);
        }
    }
    if (const runtime::Text* text = object.get<runtime::Text>(); text != nullptr && rect) {
        TextStyle style;
        style.pixelSize = text->fontSize * canvasScale;
        style.align = text->align;
        style.colour = premultiply(text->colour, state.alpha, state.shade);
        // Judged on the text's own colour, before alpha and shade, so a pressed or faded button
        // does not switch the halo. Colour (1, 0.8, 0.2) gives about 0.80 and gets one; (1, 0.5,
        // 0) gives about 0.57 and does not.
        const float luminance =
            0.2126f * text->colour.r + 0.7152f * text->colour.g + 0.0722f * text->colour.b;
        // Light text stands on a dark halo: the skies, clouds and sun rays behind it are light.
        style.halo = luminance > 0.6f ? kLightTextHalo : 0.0f;
        style.uvScale = frame.fontUvScale;
        style.uvOffset = frame.fontUvOffset;
        if (style.colour.a > 0.0f) layoutText(text->text, *rect, style, *frame.font, batch);
    }
    // This must come before the effect and the children are added. The effect's origin is already
    // mapped and the children apply the full inherited map themselves, so either would be moved
    // twice.
    if (!state.toScreen.identity()) batch.mapSince(firstQuad, state.toScreen);
    // Effects stay upright on the screen; only where they start follows the element.
    if (const runtime::ParticleEffect* effect = object.get<runtime::ParticleEffect>();
        effect != nullptr && effect->playing && frame.effects != nullptr) {
        // The subtraction is done in double, so a long running clock does not cost the age its
        // precision.
        const auto age = static_cast<float>(frame.time - effect->startedAt);
        // An effect that does not loop stops being drawn once its duration has passed, even while
        // `playing` is still set.
        if (effect->looping || age <= effect->duration) {
            EffectSpace space;
            space.origin = runtime::Vec3(effectCentre, 0.0f);
            // Up is negative because screen y grows downwards.
            space.up = runtime::Vec3(0.0f, -1.0f, 0.0f);
            space.across = runtime::Vec3(1.0f, 0.0f, 0.0f);
            space.depth = runtime::Vec3(0.0f);
            space.billboardRight = runtime::Vec3(1.0f, 0.0f, 0.0f);
            space.billboardUp = runtime::Vec3(0.0f, -1.0f, 0.0f);
            space.unit = 180.0f * canvasScale;
            space.tint = {1.0f, 0.85f, 0.45f, 1.0f};
            space.still = frame.runtime != nullptr && frame.runtime->reducedMotion();
            emitParticleLook(effect->look.id, age, effect->duration, effect->playCount, space,
                             *frame.effects, batch);
        }
    }
    for (const runtime::GameObject* child : object.children()) {
        visit(*child, state, effectCentre, frame, batch);
    }
}

}  // namespace render
