// The grid each box face is drawn as, which carries the edge shade in its vertices: for boxes
// from thin lines to slabs, the triangles cover every face exactly once, face outwards, and
// carry the shade the face has at their corners (darkening over 0.07 towards each edge).
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "render/scene_pass.hpp"
#include "runtime/runtime.hpp"
#include "runtime/scene_loader.hpp"

namespace {

float shadeAt(runtime::Vec3 p, runtime::Vec3 size, int normalAxis) {
    float reach = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (axis != normalAxis)
            reach = std::min(reach, (0.5f * size[axis] - std::abs(p[axis])) / 0.07f);
    }
    const float t = std::clamp(reach, 0.0f, 1.0f);
    return 0.72f + 0.28f * t * t * (3.0f - 2.0f * t);
}

TEST(BoxFaces, TileEveryFaceOnceOutwardsWithTheEdgeShade) {
    const runtime::Vec3 sizes[] = {{1, 1, 1},           {3.5f, 0.1f, 3.5f},    {0.1f, 0.01f, 3.3f},
                                   {0.9f, 0.12f, 0.9f}, {0.05f, 0.05f, 0.05f}, {0.14f, 2, 0.2f}};
    runtime::BehaviourRegistry registry;
    for (const runtime::Vec3 size : sizes) {
        const std::string json = R"({"objects": [{"name": "Box", "scale": [)" +
                                 std::to_string(size.x) + "," + std::to_string(size.y) + "," +
                                 std::to_string(size.z) +
                                 R"(], "components": [{"type": "renderer", "mesh": "cube"}]}]})";
        const runtime::SceneText texts[] = {{"Box", json}};
        runtime::Runtime runtime(registry, "/nowhere");
        runtime.useSceneTexts(texts);
        ASSERT_EQ(runtime.loadScene("Box"), runtime::SceneLoad::Loaded);
        render::MeshBatch batch(4096, 8192);
        render::buildMeshes(runtime.scene(), batch);
        ASSERT_GT(batch.indexCount(), 0u);

        const auto at = [&](std::uint16_t i) {
            const float* p = batch.vertexData()[i].position;
            return runtime::Vec3(p[0], p[1], p[2]);
        };
        float area[3][2] = {};  // by the normal's axis and sign
        for (std::size_t v = 0; v < batch.vertexCount(); ++v) {
            const render::MeshVertex& m = batch.vertexData()[v];
            const runtime::Vec3 n(m.normal[0], m.normal[1], m.normal[2]);
            const int axis = std::abs(n.x) > 0.5f ? 0 : std::abs(n.y) > 0.5f ? 1 : 2;
            EXPECT_NEAR(m.shade, shadeAt(at(static_cast<std::uint16_t>(v)), size, axis), 1e-4f)
                << "box " << size.x << "x" << size.y << "x" << size.z;
        }
        for (std::size_t t = 0; t < batch.indexCount(); t += 3) {
            const std::uint16_t* i = batch.indexData() + t;
            const render::MeshVertex& m = batch.vertexData()[i[0]];
            const runtime::Vec3 n(m.normal[0], m.normal[1], m.normal[2]);
            const runtime::Vec3 a = at(i[0]), b = at(i[1]), c = at(i[2]);
            const runtime::Vec3 turn = glm::cross(b - a, c - a);
            const int axis = std::abs(n.x) > 0.5f ? 0 : std::abs(n.y) > 0.5f ? 1 : 2;
            EXPECT_GE(glm::dot(turn, n), -1e-7f) << "a triangle faces inwards";
            area[axis][n[axis] > 0.0f ? 1 : 0] += 0.5f * glm::length(turn);
            // Inside a triangle the shade stays near the face's own (the ramp is eased).
            const float between =
                (m.shade + batch.vertexData()[i[1]].shade + batch.vertexData()[i[2]].shade) / 3.0f;
            EXPECT_NEAR(between, shadeAt((a + b + c) / 3.0f, size, axis), 0.03f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            const float face = size[(axis + 1) % 3] * size[(axis + 2) % 3];
            for (const float covered : area[axis]) {
                EXPECT_NEAR(covered, face, face * 1e-4f) << "axis " << axis;
            }
        }
    }
}

}  // namespace
