// The 3D pass's contents: every shown mesh outside the user interface, transformed into one
// vertex batch and lit by the scene's lights (the first four enabled ones), and the quads drawn
// over them: blob shadows under spheres, the glow of a sphere that carries a "glow" effect (an
// emissive core and a soft halo), and every playing particle effect in the world. The mesh batch
// is kept from frame to frame (KeptMeshes): only the objects that moved or changed colour are
// transformed again and handed to the GL.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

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

// The mesh batch as the last frame left it, with what each of its objects was drawn from (mesh,
// world matrix, colour): most frames move a few tiles or none, and transforming every vertex
// again and uploading the whole batch cost more than the rest of the frame's script. An object
// whose drawing is unchanged keeps its vertices; one that changed is written again in its own
// place; when the meshes shown change in number or kind, or an object's vertex count changes,
// the batch is built again from the start. The batch holds exactly what buildMeshes would build.
class KeptMeshes {
public:
    // What changed since the last update, in vertices and indices of the batch, to upload.
    struct Span {
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };

    KeptMeshes(std::size_t maxVertices, std::size_t maxIndices, std::size_t maxObjects);

    void update(const runtime::Scene& scene);
    const MeshBatch& batch() const { return batch_; }
    const Span* changes() const { return changes_.data(); }
    std::size_t changeCount() const { return changeCount_; }

private:
    struct Drawn {
        runtime::MeshKind mesh{};
        glm::mat4 model{0.0f};
        float colour[4] = {};
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    static constexpr std::size_t kMaxChanges = 8;
    bool keep(const runtime::Scene& scene);
    void rebuild(const runtime::Scene& scene);
    void changed(const Drawn& drawn);

    MeshBatch batch_;
    std::vector<Drawn> drawn_;
    std::size_t count_ = 0;
    // Nothing built yet, or more objects than drawn_ holds (then built again every frame).
    bool overflowed_ = true;
    std::array<Span, kMaxChanges> changes_{};
    std::size_t changeCount_ = 0;
};

// Blob shadows, drawn against the depth of the meshes.
void buildShadows(const runtime::Scene& scene, const EffectSprites& sprites, QuadBatch& batch);
// Halos and particles: light over the board, drawn without depth so nothing cuts them.
// `still`: reduced motion (render/particle_looks.hpp).
void buildGlows(const runtime::Scene& scene, const runtime::CameraProjection& camera, double now,
                bool still, const EffectSprites& sprites, QuadBatch& batch);

// An object in a user-interface tree (drawn by the UI pass, not here).
bool underCanvas(const runtime::GameObject& object);

}  // namespace render
