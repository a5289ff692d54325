// The 3D pass's contents: every shown mesh outside the user interface, transformed into one
// vertex batch and lit by the scene's lights (the first four enabled ones), and the quads drawn
// over them: blob shadows under spheres, the glow of a sphere that carries a "glow" effect (an
// emissive core and a soft halo), and every playing particle effect in the world.
#pragma once

#include "render/particle_looks.hpp"
#include "render/shaders.hpp"
#include "render/vertex_batch.hpp"
#include "runtime/camera_projection.hpp"
#include "runtime/scene.hpp"

namespace render {

struct SceneLights {
    float position[kMaxLights * 4] = {};  // xyz, range (0: off)
    float colour[kMaxLights * 4] = {};
    int count = 0;
};

void collectLights(const runtime::Scene& scene, SceneLights& out);
void buildMeshes(const runtime::Scene& scene, MeshBatch& batch);
// Blob shadows, drawn against the depth of the meshes.
void buildShadows(const runtime::Scene& scene, const EffectSprites& sprites, QuadBatch& batch);
// Halos and particles: light over the board, drawn without depth so nothing cuts them.
// `still`: reduced motion (render/particle_looks.hpp).
void buildGlows(const runtime::Scene& scene, const runtime::CameraProjection& camera, double now,
                bool still, const EffectSprites& sprites, QuadBatch& batch);

// An object in a user-interface tree (drawn by the UI pass, not here).
bool underCanvas(const runtime::GameObject& object);

}  // namespace render
