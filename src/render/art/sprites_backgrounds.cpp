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

// Calm morning: deep sky to a pale horizon, a soft warm sun low on the right, slow white clouds,
// and a still lake at the bottom that mirrors it all, broken by faint ripples.
void easyBackground(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const auto& level = palette::kEasy;
    const float shore = h * 0.8f;
    const vec2 sun(w * 0.78f, h * 0.44f);
    struct Cloud {
        vec2 at;
        float size;
    };
    const Cloud clouds[] = {{{w * 0.2f, h * 0.34f}, 1.0f},
                            {{w * 0.86f, h * 0.58f}, 1.25f},
                            {{w * 0.3f, h * 0.66f}, 0.8f}};
    const Rgba white = rgba(palette::kWhite);
    // The sky's colour by height, worked out once a row: the sky and the lake's mirror of it ask
    // for one height all along a row.
    float rowY = -1.0f;
    Rgba rowSky;
    auto skyAt = [&](vec2 p) {
        if (p.y != rowY) {
            rowY = p.y;
            rowSky = sky(level, std::min(p.y / shore, 1.0f), 0.5f);
        }
        Rgba colour = rowSky;
        const float toSun = glm::length(p - sun);
        // Warm light laid over the blue (adding it would turn it cyan), then the sun's soft disc.
        // Past the disc's edge its alpha is exactly 0, which leaves the colour as it is.
        colour = over(colour, rgba(hex(0xFFE2B8)), 0.55f * std::exp(-toSun / (w * 0.22f)));
        if (toSun < w * 0.1f)
            colour = over(colour, rgba(hex(0xFFF8EA)),
                          1.0f - sdf::smoothstep(w * 0.07f, w * 0.1f, toSun));
        for (const Cloud& cl : clouds) {
            const float s = cl.size * w * 0.1f;
            // Every puff and the base lie within 2.2 s of the middle across and their distances
            // are true bounds, so further out the cloud's alpha is exactly 0 and it is skipped.
            if (std::abs(p.y - cl.at.y) > s * 2.5f || std::abs(p.x - cl.at.x) > s * 2.5f) continue;
            const float d = std::min({sdf::circle(p, cl.at, s),
                                      sdf::circle(p, cl.at + vec2(-1.2f, 0.35f) * s, s * 0.75f),
                                      sdf::circle(p, cl.at + vec2(1.3f, 0.3f) * s, s * 0.8f),
                                      sdf::roundedBox(p, cl.at + vec2(0.0f, 0.55f) * s,
                                                      vec2(2.2f, 0.45f) * s, 0.45f * s)});
            // Lit from above: white on top, a little sky-blue shade along the underside.
            const float underside = sdf::smoothstep(cl.at.y, cl.at.y + s, p.y);
            const Rgba puff = mix(white, rgba(hex(0xD7ECF6)), underside);
            colour = over(colour, puff, 0.7f * (1.0f - sdf::smoothstep(-s * 0.12f, s * 0.12f, d)));
        }
        return colour;
    };
    c.paintAll([&](vec2 p) {
        if (p.y < shore) return skyAt(p);
        // The lake: the sky seen upside down, deeper blue with depth (white buttons stand out on
        // it, pressable or faded), with slow horizontal ripples.
        const float depth = (p.y - shore) / (h - shore);
        const float ripple = std::sin(p.y * 0.09f + std::sin(p.x * 0.004f) * 2.0f) * 6.0f * depth;
        Rgba colour = skyAt(vec2(p.x + ripple, 2.0f * shore - p.y));
        colour = mix(colour, rgba(hex(0x3F93B8)), 0.45f + 0.3f * depth);
        const float glint = std::sin(p.y * 0.12f) * std::sin(p.x * 0.01f + p.y * 0.02f);
        colour = plus(colour, white, 0.08f * sdf::smoothstep(0.6f, 1.0f, glint));
        return over(colour, white, 0.5f * (1.0f - sdf::smoothstep(0.0f, h * 0.004f, p.y - shore)));
    });
}

// Bold afternoon: a burnt orange sky, a big sun low on the right and broad rays from it across
// the whole screen, warm haze near the ground.
void hardBackground(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const auto& level = palette::kHard;
    const vec2 sun(w * 0.8f, h * 0.46f);
    c.paintAll([&](vec2 p) {
        Rgba colour = sky(level, p.y / h, 0.5f);
        const vec2 q = p - sun;
        const float angle = sdf::fastAtan2(q.y, q.x);
        const float rays = 0.5f + 0.5f * std::cos(angle * 18.0f);
        const float far = sdf::smoothstep(0.0f, h * 0.3f, glm::length(q));
        colour = plus(colour, rgba(hex(0xFFE2B0)),
                      0.2f * sdf::smoothstep(0.3f, 0.7f, rays) * far *
                          (1.0f - sdf::smoothstep(h * 0.3f, h * 1.1f, glm::length(q))));
        const float disc = sdf::circle(p, sun, w * 0.12f);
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
