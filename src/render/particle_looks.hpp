// The particle looks scenes name ("ring", "glow", "sparks", "confetti", "sparkle"): each a
// function of the effect's age that emits quads, with every particle's randomness drawn from a
// hash of the play count and its index, so a frame needs no state and allocates nothing.
// Light (glow, ring, sparks, sparkle) is additive; paper (confetti) is blended.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math.hpp"
#include "render/vertex_batch.hpp"

namespace render {

// Where an effect plays: in the world (axes in world units, billboards facing the camera) or on
// the screen (pixels, y down).
struct EffectSpace {
    platform::Vec3 origin{0.0f};
    platform::Vec3 up{0.0f, 1.0f, 0.0f};  // against gravity
    platform::Vec3 across{1.0f, 0.0f, 0.0f};
    platform::Vec3 depth{0.0f, 0.0f, 1.0f};  // zero on the screen
    platform::Vec3 billboardRight{1.0f, 0.0f, 0.0f};
    platform::Vec3 billboardUp{0.0f, 1.0f, 0.0f};
    float unit = 1.0f;        // length of one world unit in this space
    platform::Colour tint{};  // the carrier's colour (the piece's, the guide's)
};

// Emits the look's quads at this age (seconds since play). An unknown look emits nothing.
void emitParticleLook(std::string_view look, float age, float duration, int seed,
                      const EffectSpace& space, QuadBatch& batch);

// The look names above.
const std::vector<std::string_view>& particleLookNames();

}  // namespace render
