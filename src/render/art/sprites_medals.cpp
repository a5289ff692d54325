// The five medals. They differ in shape and emblem as well as metal, so they read apart without
// colour: none is an empty dashed ring; bronze a plain disc with one star; silver a beaded rim
// and two stars; gold a scalloped rosette and three stars; platinum a rayed rosette with a gem.
#include "render/art/sdf.hpp"
#include "render/art/sprite_drawings.hpp"

namespace render::art::draw {

namespace {

using glm::vec2;
using sdf::kPi;

const Rgba kShadow = rgba(palette::kShadow);

// Where the disc sits in the sprite, in units of the sprite's width.
constexpr float kDiscY = 0.42f, kDiscR = 0.31f;

// Two ribbon tails hanging from behind the disc, each with a V cut at its end.
void ribbons(Canvas& c, const palette::MedalPalette& m) {
    const float w = c.referenceWidth();
    for (float side : {-1.0f, 1.0f}) {
        const vec2 top(w * (0.5f + side * 0.09f), w * 0.55f);
        const float angle = side * 0.38f;
        const vec2 centre = top + vec2(std::sin(-angle), std::cos(angle)) * (w * 0.2f);
        auto tail = [&](vec2 p) {
            const vec2 q = sdf::rotate(p, centre, -angle);
            const float strip = sdf::roundedBox(q, centre, vec2(0.085f, 0.2f) * w, 0.01f * w);
            const vec2 end = centre + vec2(0.0f, 0.2f * w);
            const float notch =
                sdf::triangle(q, end + vec2(-0.10f, 0.01f) * w, end + vec2(0.10f, 0.01f) * w,
                              end + vec2(0.0f, -0.08f) * w);
            return std::max(strip, -notch);
        };
        const Box bounds = around(centre, 0.19f * w, 0.25f * w);
        c.fill(
            bounds, [&](vec2 p) { return tail(p - vec2(0.0f, 0.012f * w)); },
            withAlpha(kShadow, 0.3f), 0.02f * w);
        c.fill(bounds, tail, [&](vec2 p) {
            const vec2 q = sdf::rotate(p, centre, -angle) - centre;
            return q.x * side < 0.0f ? rgba(m.ribbon) : rgba(m.ribbonDark);
        });
    }
}

// The metal disc: outline given by `shape`, radial shading from the upper left, a darker rim and
// an inner ring.
template <class Shape>
void disc(Canvas& c, const palette::MedalPalette& m, Shape&& shape) {
    const float w = c.referenceWidth();
    const vec2 centre(w * 0.5f, w * kDiscY);
    const vec2 light = centre + vec2(-0.12f, -0.14f) * w;
    const Box bounds = around(centre, (kDiscR + 0.07f) * w, (kDiscR + 0.07f) * w);
    c.fill(
        bounds, [&](vec2 p) { return shape(p - vec2(0.0f, 0.018f * w)); }, withAlpha(kShadow, 0.4f),
        0.03f * w);
    c.fill(bounds, shape, rgba(m.rim));
    c.fill(
        bounds, [&](vec2 p) { return shape(p) + 0.022f * w; },
        [&](vec2 p) {
            return mix(rgba(m.light), rgba(m.dark),
                       std::clamp(glm::length(p - light) / (0.5f * w), 0.0f, 1.0f));
        });
    c.fill(
        around(centre, kDiscR * w * 0.8f, kDiscR * w * 0.8f),
        [&](vec2 p) {
            return sdf::outline(sdf::circle(p, centre, kDiscR * w * 0.74f), 0.014f * w);
        },
        withAlpha(rgba(m.rim), 0.55f));
}

// An embossed star emblem with a dark rim.
void emblemStar(Canvas& c, const palette::MedalPalette& m, vec2 at, float r) {
    auto shape = [&](vec2 p) { return sdf::star(p, at, r * 0.9f, 5, 0.48f) - r * 0.1f; };
    const Box bounds = around(at, r * 1.25f, r * 1.25f);
    c.fill(
        bounds, [&](vec2 p) { return shape(p - vec2(0.0f, r * 0.08f)); },
        withAlpha(rgba(m.rim), 0.7f), r * 0.08f);
    // Struck a shade deeper than the face around it, lighter towards the top.
    c.fill(bounds, shape, [&](vec2 p) {
        const float t = std::clamp((p.y - at.y + r) / (2.0f * r), 0.0f, 1.0f);
        return mix(rgba(m.dark), rgba(m.light), 0.55f - 0.4f * t);
    });
    c.fill(
        bounds, [&](vec2 p) { return sdf::outline(shape(p), r * 0.07f); }, rgba(m.rim));
}

vec2 discCentre(const Canvas& c) {
    return {c.referenceWidth() * 0.5f, c.referenceWidth() * kDiscY};
}

}  // namespace

// No medal yet: a dashed ring and an empty star outline, quiet on the dark panel.
void medalNone(Canvas& c) {
    const float w = c.referenceWidth();
    const vec2 centre = discCentre(c);
    const Rgba mist = rgba(palette::kMist, 0.7f);
    const Box bounds = around(centre, (kDiscR + 0.03f) * w, (kDiscR + 0.03f) * w);
    c.fill(
        bounds,
        [&](vec2 p) {
            const float ring = sdf::outline(sdf::circle(p, centre, kDiscR * w), 0.025f * w);
            const vec2 q = p - centre;
            const float angle = sdf::angleFromUp(q);
            const float dashes = 16.0f;
            const float phase = std::fmod(angle / (2.0f * kPi) * dashes + 16.25f, 1.0f);
            const float gap = (std::abs(phase - 0.5f) - 0.32f) * (2.0f * kPi * kDiscR * w / dashes);
            return std::max(ring, -gap);
        },
        mist);
    c.fill(
        around(centre, 0.18f * w, 0.18f * w),
        [&](vec2 p) {
            return sdf::outline(sdf::star(p, centre, 0.15f * w, 5, 0.48f) - 0.01f * w, 0.02f * w);
        },
        withAlpha(mist, 0.5f));
}

void medalBronze(Canvas& c) {
    const float w = c.referenceWidth();
    const vec2 centre = discCentre(c);
    const auto& m = palette::kBronze;
    ribbons(c, m);
    disc(c, m, [&](vec2 p) { return sdf::circle(p, centre, kDiscR * w); });
    emblemStar(c, m, centre + vec2(0.0f, 0.005f * w), 0.14f * w);
}

void medalSilver(Canvas& c) {
    const float w = c.referenceWidth();
    const vec2 centre = discCentre(c);
    const auto& m = palette::kSilver;
    ribbons(c, m);
    // A beaded rim: the disc with a ring of small bumps around it.
    disc(c, m, [&](vec2 p) {
        const vec2 q = p - centre;
        const float angle = sdf::angleFromUp(q);
        const float beads = 20.0f;
        const float a = std::round(angle / (2.0f * kPi) * beads) * (2.0f * kPi) / beads;
        const vec2 bead = centre + vec2(std::sin(a), -std::cos(a)) * (kDiscR * w * 0.97f);
        return std::min(sdf::circle(p, centre, kDiscR * w * 0.95f),
                        sdf::circle(p, bead, 0.035f * w));
    });
    for (float side : {-1.0f, 1.0f})
        emblemStar(c, m, centre + vec2(side * 0.095f, 0.01f) * w, 0.09f * w);
}

void medalGold(Canvas& c) {
    const float w = c.referenceWidth();
    const vec2 centre = discCentre(c);
    const auto& m = palette::kGoldMedal;
    ribbons(c, m);
    // A scalloped rosette: a many-pointed star rounded into soft waves.
    disc(c, m,
         [&](vec2 p) { return sdf::star(p, centre, kDiscR * w * 0.98f, 14, 0.9f) - 0.02f * w; });
    emblemStar(c, m, centre + vec2(0.0f, -0.045f) * w, 0.085f * w);
    for (float side : {-1.0f, 1.0f})
        emblemStar(c, m, centre + vec2(side * 0.12f, 0.05f) * w, 0.07f * w);
}

void medalPlatinum(Canvas& c) {
    const float w = c.referenceWidth();
    const vec2 centre = discCentre(c);
    const auto& m = palette::kPlatinum;
    // Rays behind everything: a sixteen-pointed burst of light.
    c.fill(
        around(centre, 0.48f * w, 0.48f * w),
        [&](vec2 p) { return sdf::star(p, centre, 0.47f * w, 16, 0.62f); },
        [&](vec2 p) {
            const float t = glm::length(p - centre) / (0.47f * w);
            return withAlpha(rgba(palette::kGem), 0.75f * (1.0f - t * t));
        });
    ribbons(c, m);
    disc(c, m, [&](vec2 p) { return sdf::star(p, centre, kDiscR * w, 8, 0.86f) - 0.025f * w; });
    // The gem: a cut stone, table on top, facets below, one bright glint.
    const vec2 g = centre + vec2(0.0f, 0.01f * w);
    const float s = 0.15f * w;
    const Box gemBounds = around(g, 1.8f * s, 1.8f * s);
    auto crown = [&](vec2 p) {
        return sdf::roundedBox(p, g + vec2(0.0f, -0.33f) * s, vec2(0.95f, 0.26f) * s, 0.05f * s);
    };
    auto pavilion = [&](vec2 p) {
        return sdf::triangle(p, g + vec2(-0.95f, -0.07f) * s, g + vec2(0.95f, -0.07f) * s,
                             g + vec2(0.0f, 0.95f) * s);
    };
    auto gem = [&](vec2 p) {
        const float top = std::max(
            crown(p), sdf::triangle(p, g + vec2(-1.6f, -0.07f) * s, g + vec2(1.6f, -0.07f) * s,
                                    g + vec2(0.0f, -1.4f) * s));
        return std::min(top, pavilion(p));
    };
    c.fill(
        gemBounds, [&](vec2 p) { return gem(p - vec2(0.0f, 0.08f * s)); },
        withAlpha(kShadow, 0.45f), 0.1f * s);
    c.fill(gemBounds, gem, [&](vec2 p) {
        const float t = std::clamp((p.y - g.y + 0.6f * s) / (1.6f * s), 0.0f, 1.0f);
        const bool left = p.x < g.x;
        return mix(rgba(palette::kGem), rgba(palette::kGemDeep),
                   left ? t * 0.6f : 0.35f + t * 0.65f);
    });
    c.fill(gemBounds, crown, withAlpha(rgba(palette::kWhite), 0.35f));
    for (float x : {-0.45f, 0.45f}) {
        c.fill(
            gemBounds,
            [&](vec2 p) {
                return sdf::capsule(p, g + vec2(x * 1.6f, -0.07f) * s, g + vec2(0.0f, 0.95f) * s,
                                    0.03f * s);
            },
            withAlpha(rgba(palette::kWhite), 0.4f));
    }
    c.fill(
        gemBounds, [&](vec2 p) { return sdf::outline(gem(p), 0.07f * s); }, rgba(hex(0x123E7A)));
    c.fill(
        gemBounds,
        [&](vec2 p) { return sdf::star(p, g + vec2(-0.45f, -0.35f) * s, 0.35f * s, 4, 0.25f); },
        rgba(palette::kWhite));
}

}  // namespace render::art::draw
