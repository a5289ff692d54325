// The mesh batch kept across frames: after any change to the objects on show, what the GL's
// buffer holds (the last frame's plus the spans handed over) is exactly what building the batch
// from nothing gives, and an unchanged frame hands nothing over.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/particle_looks.hpp"
#include "render/scene_pass.hpp"
#include "runtime/scene.hpp"

namespace {

using runtime::GameObject;
using runtime::MeshKind;
using runtime::Vec3;

// The kept batch, the batch built from nothing and the mirror below share these capacities. take()
// does no bounds check of its own, so it relies on spans staying within them.
constexpr std::size_t kVertices = 8192, kIndices = 24576;

// The GL's side: buffers that only learn what the spans carry.
struct Uploaded {
    // Starts zeroed and at full capacity, so a vertex that no span has carried stays visibly wrong
    // in the comparison.
    std::vector<render::MeshVertex> vertices = std::vector<render::MeshVertex>(kVertices);
    std::vector<std::uint16_t> indices = std::vector<std::uint16_t>(kIndices);
    std::size_t bytes = 0;

    // Copies each span to the same offset it has in the batch. A change that the spans leave out
    // therefore stays stale here and fails the byte comparison. The byte count only grows, so the
    // caller must zero it before each measured step.
    void take(const render::KeptMeshes& kept) {
        const render::MeshBatch& batch = kept.batch();
        for (std::size_t c = 0; c < kept.changeCount(); ++c) {
            const render::KeptMeshes::Span& s = kept.changes()[c];
            std::copy_n(batch.vertexData() + s.firstVertex, s.vertexCount,
                        vertices.begin() + static_cast<std::ptrdiff_t>(s.firstVertex));
            std::copy_n(batch.indexData() + s.firstIndex, s.indexCount,
                        indices.begin() + static_cast<std::ptrdiff_t>(s.firstIndex));
            bytes +=
                s.vertexCount * sizeof(render::MeshVertex) + s.indexCount * sizeof(std::uint16_t);
        }
    }
};

// The pointers borrow objects made through the scene. Once the step that destroys the sphere has
// run, its pointer must not be used, and no later step does.
struct Board {
    runtime::Scene scene;
    GameObject* tiles[4] = {};
    GameObject* sphere = nullptr;
    GameObject* holder = nullptr;  // a parent whose child box moves with it
    GameObject* held = nullptr;

    Board() {
        for (int i = 0; i < 4; ++i) {
            GameObject& tile = scene.create("Tile" + std::to_string(i));
            // Centres the row on x = 0: the four tiles stand at -1.5, -0.5, 0.5 and 1.5.
            tile.localPosition = Vec3(static_cast<float>(i) - 1.5f, 0.0f, 0.0f);
            tile.localScale = Vec3(0.9f, 0.12f, 0.9f);
            tile.add(runtime::Renderer{MeshKind::Cube, {0.2f, 0.3f, 0.8f, 1.0f}, true});
            tiles[i] = &tile;
        }
        sphere = &scene.create("Guide");
        sphere->localPosition = Vec3(0.0f, 0.6f, 0.0f);
        sphere->add(runtime::Renderer{MeshKind::Sphere, {1.0f, 0.9f, 0.3f, 1.0f}, true});
        holder = &scene.create("Holder");
        holder->localPosition = Vec3(0.0f, 0.0f, 2.0f);
        held = &scene.create("Held", holder);
        held->localScale = Vec3(3.5f, 0.1f, 0.4f);
        held->add(runtime::Renderer{MeshKind::Cube, {0.5f, 0.5f, 0.5f, 1.0f}, true});
    }
};

// Compares bits, not values, so it is stricter than comparing floats: 0.0 and -0.0 count as
// different.
bool sameBytes(const void* a, const void* b, std::size_t size) {
    return std::memcmp(a, b, size) == 0;
}

TEST(KeptMeshes, WhatTheGlHoldsIsAlwaysTheBatchBuiltFromNothing) {
    struct Step {
        const char* what;
        std::function<void(Board&)> change;
        // True where the set of drawn objects or the vertex count changes; false where the layout
        // holds and less than half the batch may go over.
        bool rebuilds;  // the whole batch handed over
    };
    // The steps run in order on one board, each starting from the state the last one left. The
    // glow needs the sphere before it is destroyed, and the hidden tile must go before it can come
    // back.
    const Step steps[] = {
        {"a tile moves", [](Board& b) { b.tiles[1]->localPosition.y += 0.25f; }, false},
        {"a tile changes colour",
         [](Board& b) { b.tiles[2]->get<runtime::Renderer>()->colour.g = 1; }, false},
        {"the first and the last tile turn",
         [](Board& b) {
             // Two objects apart from each other change in one frame, so a single update has to
             // cover both.
             b.tiles[0]->turnAboutWorldVertical(30.0f);
             b.tiles[3]->turnAboutWorldVertical(-12.0f);
         },
         false},
        {"the sphere starts to glow",
         [](Board& b) {
             // The new child carries an effect and no Renderer, so the batch is expected to keep
             // its layout.
             GameObject& glow = b.scene.create("Glow", b.sphere);
             runtime::ParticleEffect effect;
             effect.look.id = render::kGlowLook;
             glow.add(effect);
         },
         false},
        {"a parent moves its child", [](Board& b) { b.holder->localPosition.x = 0.7f; }, false},
        {"a tile grows past its edge bands (more vertices)",
         [](Board& b) { b.tiles[1]->localScale.y = 0.6f; }, true},
        {"a tile goes", [](Board& b) { b.tiles[2]->setActive(false); }, true},
        {"it comes back", [](Board& b) { b.tiles[2]->setActive(true); }, true},
        {"a tile is hidden",
         [](Board& b) { b.tiles[0]->get<runtime::Renderer>()->visible = false; }, true},
        {"a new box appears",
         [](Board& b) {
             GameObject& box = b.scene.create("New");
             box.localScale = Vec3(0.3f);
             box.add(runtime::Renderer{MeshKind::Cube, {1.0f, 0.0f, 0.0f, 1.0f}, true});
         },
         true},
        {"the sphere is destroyed", [](Board& b) { b.scene.destroy(*b.sphere); }, true},
        {"nothing changes", [](Board&) {}, false},
    };

    Board board;
    render::KeptMeshes kept(kVertices, kIndices, 64);
    Uploaded gl;
    // The first update fills the mirror before any step. Without it, a partial update would leave
    // the rest of the mirror zeroed and the first step would fail.
    kept.update(board.scene);
    gl.take(kept);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Copied before the change is taken over, because take() overwrites the mirror in place.
        const std::vector<render::MeshVertex> before(gl.vertices);
        step.change(board);
        gl.bytes = 0;
        kept.update(board.scene);
        gl.take(kept);

        render::MeshBatch fresh(kVertices, kIndices);
        render::buildMeshes(board.scene, fresh);
        const render::MeshBatch& batch = kept.batch();
        // The counts must agree first: they set how many bytes are compared below. Only that front
        // part is checked, since the mirror keeps old data past the end when the batch shrinks.
        ASSERT_EQ(batch.vertexCount(), fresh.vertexCount());
        ASSERT_EQ(batch.indexCount(), fresh.indexCount());
        EXPECT_TRUE(sameBytes(gl.vertices.data(), fresh.vertexData(),
                              fresh.vertexCount() * sizeof(render::MeshVertex)));
        EXPECT_TRUE(sameBytes(gl.indices.data(), fresh.indexData(),
                              fresh.indexCount() * sizeof(std::uint16_t)));

        const std::size_t all = fresh.vertexCount() * sizeof(render::MeshVertex) +
                                fresh.indexCount() * sizeof(std::uint16_t);
        if (step.rebuilds) {
            // An exact match also rules out sending any part twice, which would push the count
            // above the total.
            EXPECT_EQ(gl.bytes, all);
        } else {
            // Only what changed went over: whatever else differs from the last frame was sent.
            std::size_t differing = 0;
            // Counts vertices that differ from the previous frame, each adding 0 or 1. Indices are
            // left out, so this is a lower bound: 24 differing vertices need at least 24 vertices'
            // worth of bytes sent.
            for (std::size_t v = 0; v < fresh.vertexCount(); ++v) {
                differing +=
                    !sameBytes(&before[v], &fresh.vertexData()[v], sizeof(render::MeshVertex));
            }
            EXPECT_LE(differing * sizeof(render::MeshVertex), gl.bytes);
            EXPECT_LT(gl.bytes, all / 2);
            // The bounds above would still let an idle frame send a little; this demands no spans
            // at all.
            if (differing == 0) {
                EXPECT_EQ(kept.changeCount(), 0u);
            }
        }
    }
}

}  // namespace
