// The renderer's shader programs in GLSL ES 1.00, and their compilation.
//   mesh:   lit meshes in world space (lights per vertex, hemisphere ambient, emissive glow)
//   quads:  every flat quad out of one atlas texture with one fetch, through one transform
//           (screen or camera), in two programs sharing the vertex layout, one per QuadShape:
//           sprite (sprites, 9-sliced or not, particles, shadows) and signed-distance text
// All write premultiplied colour; a zero alpha adds light (additive) under the one blend mode.
#pragma once

#include <string>

#include "render/gl_api.hpp"

namespace render {

inline constexpr int kMaxLights = 4;

// Attribute slots, bound before linking.
enum MeshAttribute : GLuint { kMeshPosition = 0, kMeshNormal = 1, kMeshColour = 2, kMeshShade = 3 };
enum QuadAttribute : GLuint { kQuadPosition = 0, kQuadUv = 1, kQuadColour = 2, kQuadParams = 3 };

// What a quad's fragment draws (the quad shader's params.x).
enum class QuadShape {
    Sprite = 0,  // atlas texel times tint
    Text = 1,    // signed-distance glyph; params.y the edge softness in distance units, z the
                 // halo's width in distance units and w its opacity (positive dark, negative light)
};

struct MeshProgram {
    GLuint program = 0;
    GLint viewProjection = -1, cameraPosition = -1, lightPosition = -1, lightColour = -1,
          ambientSky = -1, ambientGround = -1;
};

struct QuadProgram {
    GLuint program = 0;
    GLint transform = -1, atlas = -1;
};

// The mesh program and the quad programs of both shapes (QuadShape::Sprite, QuadShape::Text);
// false with `error` naming the shader and the driver's log when one does not build. `meanwhile`
// (given `context`) runs while the driver builds them, before the start waits to hear how it went.
bool buildPrograms(const GlApi& gl, MeshProgram& mesh, QuadProgram& sprite, QuadProgram& text,
                   std::string& error, void (*meanwhile)(void*), void* context);

}  // namespace render
