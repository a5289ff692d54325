/*
 * Turns one moment of an effect into quads. emitParticleLook checks the id, finds the sprite and
 * calls the look's function from kParticleLooks, which works out every particle from the age alone
 * and appends it to the batch through billboard or spriteQuad. No particle is stored: hash01 gives
 * the same numbers for the same play, so successive frames trace continuous paths. Sizes and
 * speeds are in world units and are scaled by EffectSpace::unit, so the same look serves the world
 * and the screen.
 */
#include "render/particle_looks.hpp"

#include <algorithm>
#include <cmath>

#include "render/shaders.hpp"
#include "render/sprite_lookup.hpp"

namespace render {

namespace {

using runtime::Vec2;
using runtime::Vec3;

constexpr float kTau = 6.2831853f;

// A repeatable number in [0, 1) for particle `index` of play `seed`, channel `k`.
float hash01(int seed, int index, int k) {
    // Unsigned arithmetic wraps, so a negative seed or a large product is well defined. Each draw
    // within a particle needs its own `k`, or two properties would vary together.
    std::uint32_t h = static_cast<std::uint32_t>(seed) * 0x9E3779B1u ^
                      static_cast<std::uint32_t>(index) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(k) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Only the top 24 bits are kept, because a float holds them exactly: the largest result is
    // 16777215/16777216, so it cannot round up to 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// Zero alpha under the renderer's blend (ONE, ONE_MINUS_SRC_ALPHA) leaves what is behind in place
// and adds to it.
Premultiplied light(runtime::Colour c, float strength) {
    return {c.r * strength, c.g * strength, c.b * strength, 0.0f};
}

Premultiplied paper(runtime::Colour c, float alpha) {
    return {c.r * alpha, c.g * alpha, c.b * alpha, alpha};
}

// Moves each channel part of the way to 1: 0.2 with 0.5 gives 0.6. The input's alpha is dropped.
runtime::Colour brighten(runtime::Colour c, float towardsWhite) {
    return {c.r + (1.0f - c.r) * towardsWhite, c.g + (1.0f - c.g) * towardsWhite,
            c.b + (1.0f - c.b) * towardsWhite, 1.0f};
}

void billboard(QuadBatch& batch, const EffectSpace& s, const art::SpriteRegion& region, Vec3 centre,
               float halfSize, Premultiplied colour) {
    // Up is negated because spriteQuad puts the sprite's top on the -axisY side.
    spriteQuad(batch, region, centre, s.billboardRight * (halfSize * s.unit),
               -s.billboardUp * (halfSize * s.unit), colour);
}

// Holds 1 until `from`, then falls in a line to 0 at t = 1: with `from` 0.4, t = 0.7 gives 0.5.
// `from` must be below 1, or the division breaks down.
float fadeOut(float t, float from) {
    return t < from ? 1.0f : std::max(0.0f, 1.0f - (t - from) / (1.0f - from));
}

}  // namespace

namespace looks {

void glow(const Emission& e, QuadBatch& batch) {
    const EffectSpace& s = *e.space;
    const float age = e.age;
    // The half size swings 8% about 1.25, from 1.15 to 1.35, once every 1.6 s. The duration is not
    // read, so the glow lasts for as long as it is emitted.
    const float breathe = s.still ? 1.0f : 1.0f + 0.08f * std::sin(age * kTau / 1.6f);
    const float in = std::min(1.0f, age / 0.25f);
    billboard(batch, s, *e.sprite, s.origin, 1.25f * breathe,
              light(brighten(s.tint, 0.3f), 0.55f * in));
}

void ring(const Emission& e, QuadBatch& batch) {
    const EffectSpace& s = *e.space;
    const float age = e.age, duration = e.duration;
    // A long duration does not slow the ring: it is over after 0.35 s at most.
    const float t = std::clamp(age / std::min(duration, 0.35f), 0.0f, 1.0f);
    if (t >= 1.0f) return;
    // Fast at first, then slowing: at t = 0.5 the ease is 0.75 and the radius 0.625.
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    const float radius = 0.25f + 0.5f * ease;
    const Vec3 centre = s.origin + s.up * (0.02f * s.unit);
    const float strength = 0.9f * (1.0f - t);
    const Premultiplied colour = light(brighten(s.tint, 0.6f), strength);
    // On the screen depth is zero, and a quad spanned by it would have no area, so the ring faces
    // the viewer instead.
    if (glm::length(s.depth) > 0.0f) {
        spriteQuad(batch, *e.sprite, centre, s.across * (radius * s.unit),
                   s.depth * (radius * s.unit), colour);
    } else {
        billboard(batch, s, *e.sprite, centre, radius, colour);
    }
}

void sparks(const Emission& e, QuadBatch& batch) {
    const EffectSpace& s = *e.space;
    const float age = e.age, duration = e.duration;
    const int seed = e.seed;
    constexpr int kCount = 16;
    const float life = std::max(0.2f, duration);
    if (age > life) return;
    const float t = age / life;
    for (int i = 0; i < kCount; ++i) {
        // Each spark stays in its own sixteenth of the circle, so the jitter cannot leave a wide
        // gap: i = 4 with a hash of 0.5 points at 101.25 degrees.
        const float angle = kTau * (static_cast<float>(i) + hash01(seed, i, 0)) / kCount;
        const float speed = 1.4f + 1.4f * hash01(seed, i, 1);
        const float lift = 0.6f + 1.2f * hash01(seed, i, 2);
        Vec3 v = (s.across * std::cos(angle) + s.depth * std::sin(angle)) * speed + s.up * lift;
        // Without a depth axis the circle is laid in the across-up plane, and the lift is not
        // used.
        if (glm::length(s.depth) == 0.0f)
            v = s.across * std::cos(angle) * speed + s.up * std::sin(angle) * speed;
        // The integral of exp(-3 * age): a spark's own speed carries it no further than a third of
        // `v`, while the fall below keeps growing.
        const float drag = (1.0f - std::exp(-3.0f * age)) / 3.0f;
        const Vec3 p = s.origin + (v * drag - s.up * (1.2f * age * age)) * s.unit;
        // The streak lies along its motion as seen on the screen.
        Vec3 motion = v - s.up * (2.4f * age);
        // Unit length only if the billboard axes are perpendicular unit vectors; the projection
        // that follows depends on it.
        const Vec3 facing = glm::cross(s.billboardRight, s.billboardUp);
        motion -= facing * glm::dot(motion, facing);
        const float len = glm::length(motion);
        // A spark moving straight along the view has no direction on the screen; the fallback
        // avoids dividing by almost zero.
        const Vec3 ax = len > 1e-4f ? motion / len : s.billboardRight;
        const Vec3 across = glm::normalize(glm::cross(facing, ax));
        const float bright = fadeOut(t, 0.4f);
        // Head first: the sprite's top towards the motion.
        spriteQuad(batch, *e.sprite, p, across * (0.035f * s.unit),
                   -ax * ((0.16f - 0.06f * t) * s.unit),
                   light(brighten(s.tint, 0.5f), 1.1f * bright));
    }
}

void confetti(const Emission& e, QuadBatch& batch) {
    const EffectSpace& s = *e.space;
    const float age = e.age, duration = e.duration;
    const int seed = e.seed;
    constexpr int kCount = 36;
    const float life = std::max(0.3f, duration);
    if (age > life) return;
    const float t = age / life;
    const runtime::Colour palette[5] = {brighten(s.tint, 0.2f),
                                        {1.0f, 0.435f, 0.38f, 1.0f},
                                        {0.122f, 0.65f, 0.627f, 1.0f},
                                        {1.0f, 0.76f, 0.24f, 1.0f},
                                        {0.48f, 0.18f, 0.56f, 1.0f}};
    for (int i = 0; i < kCount; ++i) {
        const float angle = kTau * hash01(seed, i, 0);
        const float spread = 0.6f + 1.2f * hash01(seed, i, 1);
        const float lift = 2.4f + 1.6f * hash01(seed, i, 2);
        const Vec3 v =
            (s.across * std::cos(angle) + s.depth * std::sin(angle)) * spread + s.up * lift;
        const float fall = 4.5f;
        // Plain ballistic flight without drag: a lift of 3.2 peaks after about 0.71 s, some 1.14
        // units up.
        const Vec3 p = s.origin + (v * age - s.up * (0.5f * fall * age * age)) * s.unit;
        const float spin = kTau * (0.8f + 1.5f * hash01(seed, i, 3)) * age + angle;
        const Vec3 ax = s.billboardRight * std::cos(spin) + s.billboardUp * std::sin(spin);
        const Vec3 ay = -s.billboardRight * std::sin(spin) + s.billboardUp * std::cos(spin);
        // Narrows the piece as if it were tumbling, but never below 0.35 of its width, so it does
        // not vanish edge-on.
        const float flutter = 0.35f + 0.65f * std::abs(std::cos(spin * 1.7f));
        const runtime::Colour c = palette[i % 5];
        spriteQuad(batch, *e.sprite, p, ax * (0.07f * flutter * s.unit), ay * (0.045f * s.unit),
                   paper(c, fadeOut(t, 0.65f)));
    }
}

void sparkle(const Emission& e, QuadBatch& batch) {
    const EffectSpace& s = *e.space;
    const float age = e.age, duration = e.duration;
    const int seed = e.seed;
    constexpr int kCount = 14;
    const float life = std::max(0.3f, duration);
    if (age > life) return;
    for (int i = 0; i < kCount; ++i) {
        // Starts fall in the first 60% of the life and each sparkle lasts 40%, so all end in time:
        // with a life of 1, a hash of 0.5 runs from 0.3 to 0.7.
        const float start = 0.6f * life * hash01(seed, i, 0);
        const float local = (age - start) / (0.4f * life);
        if (local < 0.0f || local > 1.0f) continue;
        const float x = (hash01(seed, i, 1) * 2.0f - 1.0f) * 1.4f;
        const float y = (hash01(seed, i, 2) * 2.0f - 1.0f) * 0.6f;
        const Vec3 p = s.origin + (s.across * x + s.up * (y + 0.3f * local)) * s.unit;
        const float size = 0.12f + 0.12f * hash01(seed, i, 3);
        // Half a sine wave: dark at both ends and brightest midway, where the size is also full.
        const float twinkle = std::sin(local * 3.14159f);
        billboard(batch, s, *e.sprite, p, size * (0.5f + 0.5f * twinkle),
                  light(brighten(s.tint, 0.7f), 1.2f * twinkle));
    }
}

void calmFade(const Emission& e, QuadBatch& batch) {
    constexpr float kLife = 0.4f, kIn = 0.1f;
    const EffectSpace& s = *e.space;
    // Between 0.2 and 0.4 s. The lower bound stays above kIn, which keeps the divisor of the
    // fade-out positive.
    const float life = std::min(kLife, std::max(e.duration, 0.2f));
    if (e.age > life) return;
    const float strength =
        e.age < kIn ? e.age / kIn : std::max(0.0f, 1.0f - (e.age - kIn) / (life - kIn));
    billboard(batch, s, *e.sprite, s.origin, 0.8f, light(brighten(s.tint, 0.5f), 0.6f * strength));
}

}  // namespace looks

void spriteQuad(QuadBatch& batch, const art::SpriteRegion& region, Vec3 centre, Vec3 axisX,
                Vec3 axisY, Premultiplied colour) {
    // The corners go round the edge, as the renderer's index pattern (0, 1, 2 and 2, 3, 0) needs;
    // corner 0 takes u0, v0 and corner 2 takes u1, v1.
    batch.add({centre - axisX - axisY, centre + axisX - axisY, centre + axisX + axisY,
               centre - axisX + axisY},
              Vec2(region.u0, region.v0), Vec2(region.u1, region.v1), colour,
              static_cast<float>(QuadShape::Sprite));
}

EffectSprites EffectSprites::of(const SpriteLookup& lookup) {
    EffectSprites sprites;
    // Only the address is kept, so the lookup must outlive this object. The ids are resolved once
    // here, so build it again after the lookup is reassigned, as GlRenderer::place does.
    sprites.lookup = &lookup;
    for (std::size_t row = 0; row < kParticleLooks.size(); ++row)
        sprites.lookIds[row] = lookup.idOf(kParticleLooks[row].sprite);
    sprites.shadowId = lookup.idOf("shadow");
    return sprites;
}

const art::SpriteRegion* EffectSprites::look(std::size_t row) const {
    // A default-made EffectSprites has no lookup and gives null, as does a row past the table.
    return lookup != nullptr && row < lookIds.size() ? lookup->at(lookIds[row]) : nullptr;
}

const art::SpriteRegion* EffectSprites::shadow() const {
    return lookup != nullptr ? lookup->at(shadowId) : nullptr;
}

void emitParticleLook(runtime::ArtId look, float age, float duration, int seed,
                      const EffectSpace& space, const EffectSprites& sprites, QuadBatch& batch) {
    if (look < 0 || static_cast<std::size_t>(look) >= kParticleLooks.size()) return;
    const auto row = static_cast<std::size_t>(look);
    // The glow is let through because it handles `still` itself, by not breathing.
    if (space.still && look != kGlowLook) {
        if (const art::SpriteRegion* glow = sprites.glow())
            looks::calmFade({age, duration, seed, &space, glow}, batch);
        return;
    }
    // The Emission is a temporary pointing at the caller's space, so a look must not keep it after
    // returning. Without a sprite nothing is drawn.
    if (const art::SpriteRegion* region = sprites.look(row))
        kParticleLooks[row].emit({age, duration, seed, &space, region}, batch);
}

}  // namespace render
