// The particle looks scenes name, in one table (kParticleLooks): each look's name, the atlas
// sprite it draws with, and a function of the effect's age that emits its quads, with every
// particle's randomness drawn from a hash of the play count and its index, so a frame needs no
// state and allocates nothing. A look's id (runtime::ParticleLook::id) is its row in the table:
// Renderer::artNames() hands the names to the runtime in this order.
// Light (glow, ring, sparks, sparkle) is additive; paper (confetti) is blended.
// Under reduced motion (EffectSpace::still) nothing flies, spins or grows: the glow holds its
// size, and every burst becomes one soft light in its place that fades in and out in 0.4 s.
#pragma once

#include <array>
#include <string_view>

#include "render/art/sprite_atlas.hpp"
#include "render/vertex_batch.hpp"
#include "runtime/art_names.hpp"
#include "runtime/math.hpp"

namespace render {

// Where an effect plays: in the world (axes in world units, billboards facing the camera) or on
// the screen (pixels, y down).
struct EffectSpace {
    runtime::Vec3 origin{0.0f};
    runtime::Vec3 up{0.0f, 1.0f, 0.0f};  // against gravity
    runtime::Vec3 across{1.0f, 0.0f, 0.0f};
    runtime::Vec3 depth{0.0f, 0.0f, 1.0f};  // zero on the screen
    runtime::Vec3 billboardRight{1.0f, 0.0f, 0.0f};
    runtime::Vec3 billboardUp{0.0f, 1.0f, 0.0f};
    float unit = 1.0f;       // length of one world unit in this space
    runtime::Colour tint{};  // the carrier's colour (the piece's, the guide's)
    bool still = false;      // the player asked for reduced motion
};

// One play of an effect at one moment.
struct Emission {
    float age = 0.0f;  // seconds since play
    float duration = 1.0f;
    int seed = 0;  // the play count
    const EffectSpace* space = nullptr;
    const art::SpriteRegion* sprite = nullptr;  // the look's sprite
};

namespace looks {
void ring(const Emission& e, QuadBatch& batch);
void glow(const Emission& e, QuadBatch& batch);
void sparks(const Emission& e, QuadBatch& batch);
void confetti(const Emission& e, QuadBatch& batch);
void sparkle(const Emission& e, QuadBatch& batch);
// What a burst is under reduced motion; e.sprite is the glow's.
void calmFade(const Emission& e, QuadBatch& batch);
}  // namespace looks

struct ParticleLookDrawing {
    std::string_view name;    // as scenes name it
    std::string_view sprite;  // in the atlas: white light or white paper, tinted by the look
    void (*emit)(const Emission& e, QuadBatch& batch);
};

inline constexpr std::array<ParticleLookDrawing, 5> kParticleLooks{{
    {"ring", "particle_ring", looks::ring},
    {"glow", "particle_glow", looks::glow},
    {"sparks", "particle_sparks", looks::sparks},  // a streak pointing up, its head at the top
    {"confetti", "particle_confetti", looks::confetti},
    {"sparkle", "particle_sparkle", looks::sparkle},
}};

constexpr runtime::ArtId particleLookId(std::string_view name) {
    for (std::size_t i = 0; i < kParticleLooks.size(); ++i) {
        if (kParticleLooks[i].name == name) return static_cast<runtime::ArtId>(i);
    }
    return runtime::kNoArt;
}

// The looks the 3D pass treats apart: a glow lights its carrier and haloes it; a ring lies on
// the board under its carrier.
inline constexpr runtime::ArtId kGlowLook = particleLookId("glow");
inline constexpr runtime::ArtId kRingLook = particleLookId("ring");
static_assert(kGlowLook != runtime::kNoArt && kRingLook != runtime::kNoArt);

class SpriteLookup;

// The atlas sprites the passes draw effects with: each look's, in table order, and the blob
// under spheres and buttons. They are looked up as they are wanted, so a sprite no effect has
// shown yet need not be drawn; null where the lookup has none.
struct EffectSprites {
    static EffectSprites of(const SpriteLookup& lookup);

    const SpriteLookup* lookup = nullptr;
    std::array<runtime::ArtId, kParticleLooks.size()> lookIds{};  // atlas ids, in table order
    runtime::ArtId shadowId = runtime::kNoArt;

    const art::SpriteRegion* look(std::size_t row) const;
    const art::SpriteRegion* shadow() const;
    const art::SpriteRegion* glow() const { return look(kGlowLook); }
};

// A quad of a sprite centred at `centre`, spanning +-axisX and +-axisY; the sprite's top edge
// lies on the -axisY side.
void spriteQuad(QuadBatch& batch, const art::SpriteRegion& region, runtime::Vec3 centre,
                runtime::Vec3 axisX, runtime::Vec3 axisY, Premultiplied colour);

// Emits the quads of look `look` (its id) at this age. A look without an id emits nothing.
void emitParticleLook(runtime::ArtId look, float age, float duration, int seed,
                      const EffectSpace& space, const EffectSprites& sprites, QuadBatch& batch);

}  // namespace render
