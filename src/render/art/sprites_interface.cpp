// Buttons, the panel and the countdown bar: drawn white and grey so the image colour tints them,
// with the shadow in black (which a tint leaves dark). Shapes fill their sprite minus a margin for
// the shadow; the 9-slice borders in sprite_catalogue.cpp hold the corners whole.
#include <algorithm>
#include <cmath>

#include "render/art/sdf.hpp"
#include "render/art/spacing.hpp"
#include "render/art/sprite_drawings.hpp"

namespace render::art::draw {

namespace {

const Rgba kWhiteFace = rgba(palette::kWhite);
const Rgba kShadow = rgba(palette::kShadow);

struct FaceLayout {
    Box face;  // the top of the button
    float lip = 0.0f, radius = 0.0f;
};

FaceLayout buttonLayout(const Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const float side = 10.0f, top = 6.0f, bottom = 8.0f + spacing::kButtonLip;
    return {{side, top, w - side, h - bottom}, spacing::kButtonLip, spacing::kButtonRadius};
}

float faceDistance(glm::vec2 p, const Box& b, float radius, float dy = 0.0f) {
    const glm::vec2 centre((b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f + dy);
    return sdf::roundedBox(p, centre, glm::vec2(b.x1 - b.x0, b.y1 - b.y0) * 0.5f, radius);
}

Box grown(Box b, float by, float dy = 0.0f) {
    return {b.x0 - by, b.y0 - by + dy, b.x1 + by, b.y1 + by + dy};
}

// Shadow, darker base showing below the face, then the face with a soft top-to-bottom shade.
void drawButtonBody(Canvas& c, const FaceLayout& l, float topShade, float bottomShade) {
    c.fill(
        grown(l.face, 12.0f, l.lip + 4.0f),
        [&](glm::vec2 p) { return faceDistance(p, l.face, l.radius, l.lip + 3.0f); },
        withAlpha(kShadow, 0.30f), 10.0f);
    c.fill(
        grown(l.face, 1.0f, l.lip),
        [&](glm::vec2 p) { return faceDistance(p, l.face, l.radius, l.lip); },
        shade(kWhiteFace, 0.68f));
    const float y0 = l.face.y0, y1 = l.face.y1;
    c.fill(
        grown(l.face, 1.0f), [&](glm::vec2 p) { return faceDistance(p, l.face, l.radius); },
        [&](glm::vec2 p) {
            return shade(kWhiteFace, topShade + (bottomShade - topShade) * (p.y - y0) / (y1 - y0));
        });
}

}  // namespace

void blank(Canvas& c) {
    c.paintAll([](glm::vec2) { return rgba(palette::kWhite); });
}

void button(Canvas& c) {
    const FaceLayout l = buttonLayout(c);
    drawButtonBody(c, l, 0.97f, 0.87f);
    // A thin bright line along the top edge: the key light catching the rim.
    const Box& f = l.face;
    c.fill(
        grown(f, 1.0f),
        [&](glm::vec2 p) {
            const float inside = faceDistance(p, f, l.radius);
            const float lower = faceDistance(p, f, l.radius, 3.0f);
            return std::max(inside, -lower);
        },
        withAlpha(kWhiteFace, 0.9f));
}

// The continue slot's face: glossy, a brighter upper half over a deeper lower half, so it reads
// as the one special button of the game-over screen.
void buttonVideo(Canvas& c) {
    const FaceLayout l = buttonLayout(c);
    drawButtonBody(c, l, 0.86f, 0.80f);
    const Box& f = l.face;
    const Box gloss{f.x0 + 6.0f, f.y0 + 5.0f, f.x1 - 6.0f, f.y0 + (f.y1 - f.y0) * 0.48f};
    c.fill(
        grown(gloss, 1.0f), [&](glm::vec2 p) { return faceDistance(p, gloss, l.radius - 6.0f); },
        [&](glm::vec2 p) {
            const float t = (p.y - gloss.y0) / (gloss.y1 - gloss.y0);
            return withAlpha(kWhiteFace, 0.95f - 0.45f * t);
        });
}

void panel(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const float m = 22.0f;
    const Box face{m, m - 6.0f, w - m, h - m - 4.0f};
    const float r = spacing::kPanelRadius;
    c.fill(
        grown(face, 24.0f, 8.0f),
        [&](glm::vec2 p) {
            // Only the rim of the shadow shows: the panel hides the rest.
            return std::max(faceDistance(p, face, r, 8.0f),
                            -faceDistance(p, grown(face, -4.0f), r));
        },
        withAlpha(kShadow, 0.45f), 22.0f);
    c.fill(
        grown(face, 1.0f), [&](glm::vec2 p) { return faceDistance(p, face, r); },
        [&](glm::vec2 p) {
            return shade(kWhiteFace, 1.0f - 0.12f * (p.y - face.y0) / (face.y1 - face.y0));
        });
    // An inner frame a shade darker, like a pressed rim around the card's content.
    const Box inner = grown(face, -12.0f);
    c.fill(
        grown(inner, 3.0f),
        [&](glm::vec2 p) { return sdf::outline(faceDistance(p, inner, r - 12.0f), 3.0f); },
        withAlpha(kShadow, 0.22f));
}

// The keyboard's focus: a light ring (tinted) between a dark edge and a soft dark halo, so it
// stands out on the pale sky and on the night one alike. It hugs a button's rounded corners.
void focusRing(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const Box ring{24.0f, 24.0f, w - 24.0f, h - 24.0f};
    const float r = spacing::kButtonRadius + 6.0f;
    const auto edge = [&](glm::vec2 p) { return faceDistance(p, ring, r); };
    c.fill(
        grown(ring, 24.0f), [&](glm::vec2 p) { return sdf::outline(edge(p), 26.0f); },
        withAlpha(kShadow, 0.4f), 12.0f);
    c.fill(
        grown(ring, 10.0f), [&](glm::vec2 p) { return sdf::outline(edge(p), 17.0f); },
        withAlpha(kShadow, 0.9f));
    c.fill(
        grown(ring, 6.0f), [&](glm::vec2 p) { return sdf::outline(edge(p), 9.0f); }, kWhiteFace);
}

namespace {

// The bar's face; `striped` lays dark slanted bands across it, one every kBarStripePeriod, so the
// repeated middle of the 9-slice (sprite_catalogue.cpp) joins band to band.
void drawBar(Canvas& c, bool striped) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const Box pill{0.0f, 0.0f, w, h};
    const float r = h * 0.5f;
    c.fill(
        pill, [&](glm::vec2 p) { return faceDistance(p, pill, r); },
        [&](glm::vec2 p) {
            const float lit = 1.0f - (1.0f - palette::kBarFaceLowest) * p.y / h;
            if (!striped) return shade(kWhiteFace, lit);
            // Distance across the band, in reference pixels, antialiased over one of them.
            const float along = std::fmod(p.x + p.y, spacing::kBarStripePeriod);
            const float fromMiddle = std::abs(along - spacing::kBarStripePeriod * 0.5f) -
                                     spacing::kBarStripeWidth * 0.5f;
            const float band = std::clamp(0.5f - fromMiddle, 0.0f, 1.0f);
            return shade(kWhiteFace, lit * (1.0f - (1.0f - palette::kBarStripeShade) * band));
        });
    const Box shine{r * 0.6f, h * 0.16f, w - r * 0.6f, h * 0.40f};
    c.fill(
        shine, [&](glm::vec2 p) { return faceDistance(p, shine, (shine.y1 - shine.y0) * 0.5f); },
        withAlpha(kWhiteFace, striped ? 0.3f : 0.55f), 2.0f);
}

}  // namespace

void bar(Canvas& c) {
    drawBar(c, false);
}

// The hurry: the same face banded like a warning tape, a cue in shape besides the warm colour
// (gameflow/hurry_look.hpp swaps it in).
void barHurry(Canvas& c) {
    drawBar(c, true);
}

// The bar's track: a dark groove, drawn untinted and opaque so that the fill's contrast against it
// does not hang on the sky, with its lower lip catching the light.
void barBack(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const Box pill{0.0f, 0.0f, w, h};
    const float r = h * 0.5f;
    c.fill(
        pill, [&](glm::vec2 p) { return faceDistance(p, pill, r); },
        [&](glm::vec2 p) {
            const float deep = sdf::smoothstep(h, 0.0f, p.y);
            return shade(rgba(palette::kBarGroove), 0.6f + 0.4f * (1.0f - deep));
        });
    // The lip: the pill less itself raised a little, a crescent along the bottom edge only.
    c.fill(
        pill,
        [&](glm::vec2 p) {
            return std::max(faceDistance(p, pill, r),
                            -faceDistance(p + glm::vec2(0.0f, 2.5f), pill, r));
        },
        withAlpha(kWhiteFace, 0.5f));
    // A fine light rim, so the groove still shows its length on a night sky.
    c.fill(
        pill, [&](glm::vec2 p) { return sdf::outline(faceDistance(p, pill, r) + 1.0f, 1.5f); },
        withAlpha(kWhiteFace, 0.45f));
}

}  // namespace render::art::draw
