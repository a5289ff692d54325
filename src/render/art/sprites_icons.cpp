// Icons: the speaker (on and off), the video, the padlock (closed and open) and the star.
#include "render/art/sdf.hpp"
#include "render/art/spacing.hpp"
#include "render/art/sprite_drawings.hpp"

namespace render::art::draw {

namespace {

using glm::vec2;
using sdf::kPi;

const Rgba kWhiteFace = rgba(palette::kWhite);
const Rgba kShadow = rgba(palette::kShadow);

Box whole(const Canvas& c) {
    return {0.0f, 0.0f, c.referenceWidth(), c.referenceHeight()};
}

// A round-cornered tile like the buttons beside it, in its own colour (the sound toggle has no
// button sprite under it).
void iconFace(Canvas& c, Rgba colour) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const float side = 10.0f, top = 6.0f, lip = spacing::kButtonLip, bottom = 8.0f + lip;
    const vec2 centre(w * 0.5f, (top + h - bottom) * 0.5f);
    const vec2 half((w - 2.0f * side) * 0.5f, (h - top - bottom) * 0.5f);
    const float r = spacing::kButtonRadius;
    c.fill(
        whole(c), [&](vec2 p) { return sdf::roundedBox(p, centre + vec2(0, lip + 3), half, r); },
        withAlpha(kShadow, 0.30f), 10.0f);
    c.fill(
        whole(c), [&](vec2 p) { return sdf::roundedBox(p, centre + vec2(0, lip), half, r); },
        shade(colour, 0.72f));
    c.fill(
        whole(c), [&](vec2 p) { return sdf::roundedBox(p, centre, half, r); },
        [&](vec2 p) {
            return shade(colour, 1.05f - 0.15f * (p.y - centre.y + half.y) / (2.0f * half.y));
        });
}

// The speaker: a box and a flared cone, facing right; `at` is the centre of the glyph.
float speaker(vec2 p, vec2 at, float s) {
    const float box =
        sdf::roundedBox(p, at + vec2(-0.42f, 0.0f) * s, vec2(0.14f, 0.17f) * s, 0.05f * s);
    const float cone = sdf::triangle(p, at + vec2(-0.36f, 0.0f) * s, at + vec2(0.02f, -0.40f) * s,
                                     at + vec2(0.02f, 0.40f) * s);
    return std::min(box, cone) - 0.02f * s;
}

void soundGlyph(Canvas& c, bool on) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const vec2 at(w * 0.5f - (on ? 0.0f : 4.0f),
                  (6.0f + h - 18.0f - spacing::kButtonLip + 10.0f) * 0.5f - 4.0f);
    const float s = w * 0.44f;
    const Rgba ink = rgba(palette::kWhite);
    const Box bounds = around(at, 0.62f * s, 0.55f * s);
    c.fill(
        bounds, [&](vec2 p) { return speaker(p, at, s); }, ink);
    const float thick = 0.085f * s;
    if (on) {
        for (float radius : {0.28f, 0.52f}) {
            c.fill(
                bounds,
                [&](vec2 p) {
                    return sdf::arc(p, at + vec2(0.02f, 0.0f) * s, radius * s, thick, kPi * 0.22f,
                                    kPi * 0.78f);
                },
                ink);
        }
    } else {
        const vec2 x = at + vec2(0.40f, 0.0f) * s;
        const float k = 0.17f * s;
        c.fill(
            around(x, k + thick, k + thick),
            [&](vec2 p) {
                return std::min(sdf::capsule(p, x + vec2(-k, -k), x + vec2(k, k), thick * 0.5f),
                                sdf::capsule(p, x + vec2(-k, k), x + vec2(k, -k), thick * 0.5f));
            },
            ink);
    }
}

}  // namespace

void soundIcon(Canvas& c) {
    iconFace(c, rgba(palette::kButtonTeal));
    soundGlyph(c, true);
}

void soundIconOff(Canvas& c) {
    iconFace(c, rgba(palette::kButtonTeal));
    soundGlyph(c, false);
}

// A rounded screen with the play triangle cut out of it, in the continue button's ink.
void videoIcon(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const vec2 centre(w * 0.5f, h * 0.5f);
    const float s = w;
    c.fill(
        whole(c),
        [&](vec2 p) { return sdf::roundedBox(p, centre, vec2(0.42f, 0.32f) * s, 0.10f * s); },
        rgba(palette::kWarmInk));
    c.erase(whole(c), [&](vec2 p) {
        return sdf::triangle(p, centre + vec2(-0.11f, -0.16f) * s, centre + vec2(-0.11f, 0.16f) * s,
                             centre + vec2(0.17f, 0.0f) * s) -
               0.02f * s;
    });
}

namespace {

// The padlock, closed or open. Open, the shackle stands lifted out of the body with its right
// leg clear of it: the same lock a moment after the key turned, so the change reads as opening.
void drawPadlock(Canvas& c, bool open) {
    const float w = c.referenceWidth();
    const float s = w;
    const vec2 body(w * 0.5f, 0.62f * s);
    const vec2 bodyHalf = vec2(0.34f, 0.26f) * s;
    const float lift = open ? 0.13f * s : 0.0f;
    const vec2 shackleCentre(w * 0.5f, 0.38f * s - lift);
    const float shackleR = 0.20f * s, shackleT = 0.085f * s;
    const float leftLeg = 0.2f * s + lift, rightLeg = open ? 0.0f : 0.2f * s;
    // Shackle: a half ring over two legs going into the body.
    auto shackle = [&](vec2 p) {
        const float ring = sdf::arc(p, shackleCentre, shackleR, shackleT, -kPi * 0.5f, kPi * 0.5f);
        const float legs =
            std::min(sdf::capsule(p, shackleCentre + vec2(-shackleR, 0),
                                  shackleCentre + vec2(-shackleR, leftLeg), shackleT * 0.5f),
                     sdf::capsule(p, shackleCentre + vec2(shackleR, 0),
                                  shackleCentre + vec2(shackleR, rightLeg), shackleT * 0.5f));
        return std::min(ring, legs);
    };
    c.fill(
        whole(c),
        [&](vec2 p) { return sdf::roundedBox(p, body + vec2(0, 0.05f * s), bodyHalf, 0.08f * s); },
        withAlpha(kShadow, 0.35f), 0.05f * s);
    c.fill(whole(c), shackle, [&](vec2 p) {
        return mix(rgba(hex(0xE9EEF3)), rgba(hex(0x8894A3)),
                   std::clamp((p.x - w * 0.3f) / (w * 0.4f), 0.0f, 1.0f));
    });
    c.fill(
        whole(c), [&](vec2 p) { return sdf::outline(shackle(p), 0.02f * s); },
        withAlpha(rgba(hex(0x4A5563)), 0.8f));
    c.fill(
        whole(c), [&](vec2 p) { return sdf::roundedBox(p, body, bodyHalf, 0.08f * s); },
        [&](vec2 p) {
            return mix(rgba(hex(0x4E5F75)), rgba(hex(0x26313F)),
                       (p.y - body.y + bodyHalf.y) / (2 * bodyHalf.y));
        });
    c.fill(
        whole(c),
        [&](vec2 p) {
            return sdf::outline(sdf::roundedBox(p, body, bodyHalf, 0.08f * s), 0.025f * s);
        },
        rgba(hex(0x1A222D)));
    // Keyhole in gold: a disc over a short tapered slot.
    const vec2 key = body + vec2(0.0f, -0.04f * s);
    c.fill(
        whole(c),
        [&](vec2 p) {
            return std::min(
                sdf::circle(p, key, 0.065f * s),
                sdf::triangle(p, key + vec2(-0.04f, 0.0f) * s, key + vec2(0.04f, 0.0f) * s,
                              key + vec2(0.0f, 0.14f) * s) -
                    0.015f * s);
        },
        rgba(palette::kGold));
}

}  // namespace

void padlock(Canvas& c) {
    drawPadlock(c, false);
}

void padlockOpen(Canvas& c) {
    drawPadlock(c, true);
}

void star(Canvas& c) {
    const float w = c.referenceWidth();
    const vec2 centre(w * 0.5f, w * 0.53f);
    const float r = w * 0.42f, round = w * 0.035f;
    const sdf::Star body(centre, r - round, 5, 0.50f);
    auto shape = [&](vec2 p) { return body(p) - round; };
    c.fill(
        whole(c), [&](vec2 p) { return shape(p - vec2(0.0f, w * 0.03f)); },
        withAlpha(kShadow, 0.35f), w * 0.04f);
    c.fill(whole(c), shape, [&](vec2 p) {
        const float t = std::clamp((p.y - (centre.y - r)) / (2.0f * r), 0.0f, 1.0f);
        return mix(rgba(hex(0xFFE98F)), rgba(hex(0xFFA51F)), t);
    });
    // Facets: the half of each arm that faces away from the light a little deeper.
    c.fill(
        whole(c),
        [&](vec2 p) {
            const vec2 q = p - centre;
            const float sector = 2.0f * kPi / 5.0f;
            float angle = sdf::angleFromUp(q);
            angle = std::fmod(angle + 8.0f * kPi, sector);
            const float side = angle < sector * 0.5f ? 1.0f : -1.0f;  // clockwise half of an arm
            return std::max(shape(p) + 0.02f * w, side * 0.5f);
        },
        withAlpha(rgba(palette::kGoldDeep), 0.35f));
    c.fill(
        whole(c), [&](vec2 p) { return sdf::outline(shape(p), w * 0.025f); },
        rgba(palette::kGoldDeep));
    c.fill(
        around(centre + vec2(-0.12f, -0.14f) * w, 0.1f * w, 0.1f * w),
        [&](vec2 p) { return sdf::circle(p, centre + vec2(-0.12f, -0.14f) * w, 0.06f * w); },
        withAlpha(kWhiteFace, 0.75f), 0.04f * w);
}

}  // namespace render::art::draw
