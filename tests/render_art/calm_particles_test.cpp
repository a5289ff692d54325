// Under reduced motion every burst (ring, sparks, confetti, sparkle) is one light in its place
// that fades in and out within 0.4 s, and the carrier's glow holds its size; without it the same
// bursts spread, grow or fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "render/particle_looks.hpp"
#include "render/sprite_lookup.hpp"

namespace {

using runtime::Vec3;

struct Drawn {
    std::size_t quads = 0;
    float reach = 0.0f;     // the farthest corner from the effect's origin
    float strength = 0.0f;  // the brightest quad's largest channel
};

// Every sprite at one blank region: where the quads go is what is measured, not what they show.
const render::SpriteLookup& blankSprites() {
    static const render::SpriteLookup lookup = [] {
        render::art::SpriteAtlas atlas;
        atlas.width = atlas.height = 1;
        for (const std::string& name : render::art::spriteNames())
            atlas.sprites.emplace(name, render::art::SpriteRegion{});
        render::SpriteLookup out;
        out.assign(atlas, 1, 1);
        return out;
    }();
    return lookup;
}

Drawn draw(std::string_view look, float age, bool still) {
    const render::EffectSprites sprites = render::EffectSprites::of(blankSprites());
    render::EffectSpace space;
    space.origin = Vec3(2.0f, 0.5f, 1.0f);
    space.depth = Vec3(0.0f, 0.0f, 1.0f);
    space.tint = {0.9f, 0.8f, 0.3f, 1.0f};
    space.still = still;
    render::QuadBatch batch(256);
    render::emitParticleLook(render::particleLookId(look), age, 1.2f, 7, space, sprites, batch);
    Drawn out{batch.quads()};
    for (std::size_t v = 0; v < batch.quads() * 4; ++v) {
        const render::QuadVertex& q = batch.data()[v];
        const Vec3 p(q.position[0], q.position[1], q.position[2]);
        out.reach = std::max(out.reach, glm::length(p - space.origin));
        out.strength = std::max({out.strength, q.colour[0], q.colour[1], q.colour[2], q.colour[3]});
    }
    return out;
}

TEST(CalmParticles, BurstsBecomeOneFadingLightInPlace) {
    for (const std::string_view look : {"ring", "sparks", "confetti", "sparkle"}) {
        SCOPED_TRACE(look);
        EXPECT_GT(std::abs(draw(look, 0.25f, false).reach - draw(look, 0.05f, false).reach), 0.1f)
            << "without the wish it moves";
        const float size = draw(look, 0.2f, true).reach;
        float last = 0.0f;
        for (const float age : {0.02f, 0.06f, 0.1f, 0.2f, 0.3f, 0.38f}) {
            const Drawn d = draw(look, age, true);
            ASSERT_EQ(d.quads, 1u) << age;
            EXPECT_FLOAT_EQ(d.reach, size) << age;  // the same quad about the origin, only dimmer
            if (age <= 0.1f) {
                EXPECT_GT(d.strength, last) << "fades in at " << age;
            } else {
                EXPECT_LT(d.strength, last) << "fades out at " << age;
            }
            last = d.strength;
        }
        EXPECT_EQ(draw(look, 0.45f, true).quads, 0u) << "over by 0.4 s";
    }
}

TEST(CalmParticles, TheGlowHoldsItsSize) {
    const float rest = draw("glow", 1.0f, true).reach;
    for (const float age : {0.4f, 0.8f, 1.4f, 2.0f})
        EXPECT_FLOAT_EQ(draw("glow", age, true).reach, rest);
    EXPECT_NE(draw("glow", 0.4f, false).reach, draw("glow", 1.2f, false).reach) << "it breathes";
}

}  // namespace
