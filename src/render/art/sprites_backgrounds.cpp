// The menu's three level backgrounds, full-screen pictures behind the 3D scene. They are smooth
// (gradients, glows, soft shapes), so they are drawn at a low resolution and scaled up; each is
// one pass over its pixels. The top stays dark enough for the white title and icons.
#include "render/art/sdf.hpp"
#include "render/art/sprite_drawings.hpp"

namespace render::art::draw {

namespace {

using glm::vec2;

Rgba over(Rgba under, Rgba top, float alpha) {
    const float a = std::clamp(alpha, 0.0f, 1.0f) * top.a;
    return {under.r + (top.r - under.r) * a, under.g + (top.g - under.g) * a,
            under.b + (top.b - under.b) * a, 1.0f};
}
Rgba plus(Rgba under, Rgba light, float amount) {
    return {std::min(1.0f, under.r + light.r * amount), std::min(1.0f, under.g + light.g * amount),
            std::min(1.0f, under.b + light.b * amount), 1.0f};
}

Rgba sky(const palette::LevelPalette& level, float t, float middle) {
    return t < middle
               ? mix(rgba(level.skyTop), rgba(level.skyMiddle), t / middle)
               : mix(rgba(level.skyMiddle), rgba(level.skyBottom), (t - middle) / (1.0f - middle));
}

// A cheap hash for sprinkled detail (stars, bokeh) that stays the same on every run.
float hash(float x, float y) {
    const float h = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
    return h - std::floor(h);
}

}  // namespace

// Calm morning: deep sky to a pale horizon, a soft sun to the upper right, slow clouds, a few
// drifting discs of light.
void easyBackground(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const auto& level = palette::kEasy;
    const vec2 sun(w * 0.78f, h * 0.34f);
    struct Cloud {
        vec2 at;
        float size;
    };
    const Cloud clouds[] = {{{w * 0.18f, h * 0.36f}, 1.0f},
                            {{w * 0.82f, h * 0.52f}, 1.3f},
                            {{w * 0.35f, h * 0.7f}, 0.9f}};
    const Rgba white = rgba(palette::kWhite);
    c.paintAll([&](vec2 p) {
        Rgba colour = sky(level, p.y / h, 0.45f);
        const float sunLight = std::exp(-glm::length(p - sun) / (w * 0.22f));
        colour = plus(colour, rgba(hex(0xFFF4D6)), 0.55f * sunLight);
        for (const Cloud& cl : clouds) {
            const float s = cl.size * w * 0.1f;
            const float d = std::min({sdf::circle(p, cl.at, s),
                                      sdf::circle(p, cl.at + vec2(-1.2f, 0.35f) * s, s * 0.75f),
                                      sdf::circle(p, cl.at + vec2(1.3f, 0.3f) * s, s * 0.8f),
                                      sdf::roundedBox(p, cl.at + vec2(0.0f, 0.55f) * s,
                                                      vec2(2.2f, 0.45f) * s, 0.45f * s)});
            colour =
                over(colour, white, 0.28f * (1.0f - sdf::smoothstep(-s * 0.35f, s * 0.35f, d)));
        }
        // Soft discs of light rising from the horizon.
        const vec2 cell = glm::floor(p / (w * 0.25f));
        const float r = hash(cell.x, cell.y);
        if (r > 0.55f) {
            const vec2 centre = (cell + vec2(hash(cell.y, cell.x), r)) * (w * 0.25f);
            const float d = sdf::circle(p, centre, w * 0.03f * (0.6f + r));
            colour = over(colour, white,
                          0.18f * (p.y / h) * (1.0f - sdf::smoothstep(-w * 0.01f, w * 0.01f, d)));
        }
        return colour;
    });
}

// Bold afternoon: a burnt orange sky, a big low sun to the upper left and broad rays from it.
void hardBackground(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const auto& level = palette::kHard;
    const vec2 sun(w * 0.12f, h * 0.08f);
    c.paintAll([&](vec2 p) {
        Rgba colour = sky(level, p.y / h, 0.5f);
        const vec2 q = p - sun;
        const float angle = sdf::fastAtan2(q.y, q.x);
        const float rays = 0.5f + 0.5f * std::cos(angle * 22.0f);
        const float far = sdf::smoothstep(0.0f, h * 0.3f, glm::length(q));
        colour = plus(colour, rgba(hex(0xFFE2B0)),
                      0.16f * sdf::smoothstep(0.45f, 0.55f, rays) * far *
                          (1.0f - sdf::smoothstep(h * 0.3f, h * 1.1f, glm::length(q))));
        const float disc = sdf::circle(p, sun, w * 0.16f);
        colour =
            plus(colour, rgba(hex(0xFFD08A)), 0.5f * std::exp(-std::max(disc, 0.0f) / (w * 0.12f)));
        colour = over(colour, rgba(hex(0xFFF0C8)), 1.0f - sdf::smoothstep(-6.0f, 6.0f, disc));
        // Two broad bands of warm haze low on the screen, like heat over a field.
        for (float y : {0.72f, 0.86f}) {
            const float band =
                std::abs(p.y - h * y - std::sin(p.x / w * 6.0f + y * 9.0f) * h * 0.015f) -
                h * 0.02f;
            colour = over(colour, rgba(hex(0xFFF3DD)),
                          0.22f * (1.0f - sdf::smoothstep(-h * 0.02f, h * 0.02f, band)));
        }
        return colour;
    });
}

// Dark and electric: deep indigo, a glowing horizon, a neon grid running to it, a few sharp
// stars and two crackling streaks of light between the title and the buttons.
void crazyBackground(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const auto& level = palette::kCrazy;
    const float horizon = h * 0.64f;
    const Rgba cyan = rgba(palette::kElectricCyan), pink = rgba(level.accent);
    const float px = c.unitsPerPixel();
    // Light falling off with distance; far from a line it is nothing, and not worth an exp.
    auto glow = [](float d, float width) { return d > width * 9.0f ? 0.0f : std::exp(-d / width); };
    c.paintAll([&](vec2 p) {
        Rgba colour = sky(level, p.y / h, 0.5f);
        colour = plus(colour, pink, 0.45f * glow(std::abs(p.y - horizon), h * 0.05f));
        if (p.y > horizon) {
            // Perspective grid: lines to a vanishing point on the horizon, rows closer together
            // far off, fading out before they crowd into a shimmer.
            const float depth = (p.y - horizon) / (h - horizon);
            const float x = (p.x - w * 0.5f) / std::max(depth, 0.02f);
            const float column =
                std::abs(std::fmod(x / (w * 0.18f) + 100.5f, 1.0f) - 0.5f) * (w * 0.18f) * depth;
            const float rowCoord = 1.0f / std::max(depth, 0.02f);
            const float row = std::abs(std::fmod(rowCoord * 1.2f + 100.5f, 1.0f) - 0.5f) /
                              (1.2f * rowCoord * rowCoord) * (h - horizon);
            const float line = std::min(column, row);
            const float fade = sdf::smoothstep(0.04f, 0.4f, depth);
            colour = plus(colour, cyan,
                          fade * (0.9f * glow(line, px * 0.9f) + 0.25f * glow(line, px * 5.0f)));
        }
        // Zigzag streaks of light across the sky, clear of the title.
        for (int k = 0; k < 2; ++k) {
            const float y0 = h * (k == 0 ? 0.30f : 0.50f), tilt = k == 0 ? 0.06f : -0.05f;
            const float period = w * 0.16f;
            const float t = std::fmod(p.x / period + 10.0f, 1.0f);
            const float zig = (t < 0.5f ? t : 1.0f - t) * 2.0f - 0.5f;
            const float y = y0 + p.x * tilt + zig * h * 0.03f;
            const float d = std::abs(p.y - y);
            colour = plus(colour, k == 0 ? cyan : pink,
                          0.8f * glow(d, px * 0.7f) + 0.3f * glow(d, px * 6.0f));
        }
        return colour;
    });
    // Stars: a few crisp points, drawn as shapes so they stay points when the picture is scaled.
    for (int k = 0; k < 28; ++k) {
        const float fk = static_cast<float>(k);
        const vec2 at(hash(fk, 1.0f) * w, hash(fk, 2.0f) * horizon * 0.9f);
        const float r = px * (0.35f + 0.5f * hash(fk, 3.0f));
        c.fill(
            around(at, r * 4.0f, r * 4.0f), [&](vec2 p) { return sdf::circle(p, at, r); },
            rgba(palette::kWhite, 0.5f + 0.5f * hash(fk, 4.0f)), px);
    }
}

}  // namespace render::art::draw
