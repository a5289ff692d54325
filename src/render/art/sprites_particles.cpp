// Particle sprites: white light (glow, ring, sparks, sparkle) that the renderer colours and adds,
// white paper (confetti) that it tints and lays over, and the soft blob shadow.
#include "render/art/sdf.hpp"
#include "render/art/sprite_drawings.hpp"

namespace render::art::draw {

namespace {

using glm::vec2;

Box whole(const Canvas& c) {
    return {0.0f, 0.0f, c.referenceWidth(), c.referenceHeight()};
}
vec2 middle(const Canvas& c) {
    return {c.referenceWidth() * 0.5f, c.referenceHeight() * 0.5f};
}

// A radial falloff to zero at the sprite's edge, premultiplied: light that fades without a rim.
template <class Falloff>
void radial(Canvas& c, Rgba colour, Falloff&& falloff) {
    const vec2 centre = middle(c);
    const float r = c.referenceWidth() * 0.5f;
    c.paintAll([&](vec2 p) {
        const float t = std::clamp(glm::length(p - centre) / r, 0.0f, 1.0f);
        return withAlpha(colour, colour.a * falloff(t));
    });
}

}  // namespace

void particleGlow(Canvas& c) {
    radial(c, rgba(palette::kWhite), [](float t) {
        const float edge = 1.0f - t * t;
        return edge * edge * (0.35f + 0.65f * std::exp(-t * 5.0f));
    });
}

void particleRing(Canvas& c) {
    const vec2 centre = middle(c);
    const float r = c.referenceWidth() * 0.5f;
    c.fill(
        whole(c),
        [&](vec2 p) { return sdf::outline(sdf::circle(p, centre, r * 0.78f), r * 0.16f); },
        rgba(palette::kWhite, 0.35f), r * 0.14f);
    c.fill(
        whole(c),
        [&](vec2 p) { return sdf::outline(sdf::circle(p, centre, r * 0.78f), r * 0.07f); },
        rgba(palette::kWhite), r * 0.03f);
}

// A streak pointing up: bright head, fading tail.
void particleSparks(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const vec2 head(w * 0.5f, w * 0.5f), tail(w * 0.5f, h - w * 0.5f);
    c.fill(
        whole(c), [&](vec2 p) { return sdf::capsule(p, head, tail, w * 0.32f); },
        [&](vec2 p) {
            return rgba(palette::kWhite, 1.0f - 0.85f * (p.y - head.y) / (tail.y - head.y));
        },
        w * 0.3f);
}

void particleConfetti(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const vec2 centre = middle(c);
    c.fill(
        whole(c),
        [&](vec2 p) { return sdf::roundedBox(p, centre, vec2(w * 0.46f, h * 0.42f), h * 0.12f); },
        [&](vec2 p) { return shade(rgba(palette::kWhite), p.x < centre.x ? 1.0f : 0.84f); });
}

// A four-pointed twinkle with a soft halo.
void particleSparkle(Canvas& c) {
    const vec2 centre = middle(c);
    const float r = c.referenceWidth() * 0.5f;
    c.fill(
        whole(c), [&](vec2 p) { return sdf::circle(p, centre, r * 0.3f); },
        rgba(palette::kWhite, 0.4f), r * 0.5f);
    c.fill(
        whole(c), [&](vec2 p) { return sdf::star(p, centre, r * 0.92f, 4, 0.18f); },
        rgba(palette::kWhite), r * 0.06f);
}

void blobShadow(Canvas& c) {
    radial(c, rgba(palette::kShadow), [](float t) {
        const float edge = 1.0f - t * t;
        return 0.55f * edge * edge;
    });
}

}  // namespace render::art::draw
