// The particle looks scenes name ("ring", "glow", "sparks", "confetti", "sparkle"): each a
// function of the effect's age that emits quads, with every particle's randomness drawn from a
// hash of the play count and its index, so a frame needs no state and allocates nothing.
// Light (glow, ring, sparks, sparkle) is additive; paper (confetti) is blended.
#pragma once

#include <string_view>
#include <vector>

#include "render/art/sprite_atlas.hpp"
#include "render/vertex_batch.hpp"
#include "runtime/math.hpp"

namespace render {

// The atlas sprites the looks draw with (white light and white paper, tinted here).
struct EffectSprites {
    const art::SpriteRegion* glow = nullptr;
    const art::SpriteRegion* ring = nullptr;
    const art::SpriteRegion* spark = nullptr;  // a streak pointing up, its head at the top
    const art::SpriteRegion* sparkle = nullptr;
    const art::SpriteRegion* paper = nullptr;
    const art::SpriteRegion* shadow = nullptr;
    bool complete() const { return glow && ring && spark && sparkle && paper && shadow; }
};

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
    const EffectSprites* sprites = nullptr;
};

// A quad of a sprite centred at `centre`, spanning +-axisX and +-axisY; the sprite's top edge
// lies on the -axisY side.
void spriteQuad(QuadBatch& batch, const art::SpriteRegion& region, runtime::Vec3 centre,
                runtime::Vec3 axisX, runtime::Vec3 axisY, Premultiplied colour);

// Emits the look's quads at this age (seconds since play). An unknown look emits nothing.
void emitParticleLook(std::string_view look, float age, float duration, int seed,
                      const EffectSpace& space, QuadBatch& batch);

// The look names above.
const std::vector<std::string_view>& particleLookNames();

}  // namespace render
