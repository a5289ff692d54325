/*
 * Builds unit-sized meshes on the CPU: a cube, a sphere of diameter 1 and two flat squares. The
 * flat-sided shapes come from one face builder, the sphere from a grid of rings and segments. Each
 * mesh is made once, on the first request for any kind, and shared by reference from then on.
 */
#include "render/mesh_shapes.hpp"

#include <cmath>

namespace render {

namespace {

using runtime::Vec3;

void addFace(MeshShape& m, Vec3 normal, Vec3 a, Vec3 b) {
    // Corners centre + (+-a +-b) / 2, wound counter-clockwise seen from outside.
    const Vec3 c = normal * 0.5f;
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    const Vec3 corners[4] = {c - a * 0.5f - b * 0.5f, c + a * 0.5f - b * 0.5f,
                             c + a * 0.5f + b * 0.5f, c - a * 0.5f + b * 0.5f};
    for (const Vec3& p : corners) m.vertices.push_back({p, normal});
    // The index order follows from the axes, so callers may pass a and b either way round. For the
    // cube's -x face, y cross z is +x, the dot product is -1, and the reversed order is used.
    const bool counterClockwise = glm::dot(glm::cross(a, b), normal) > 0.0f;
    const std::uint16_t order[6] = {0, 1, 2, 2, 3, 0};
    const std::uint16_t reversed[6] = {0, 2, 1, 2, 0, 3};
    for (std::uint16_t i : counterClockwise ? order : reversed) {
        m.indices.push_back(static_cast<std::uint16_t>(base + i));
    }
}

MeshShape makeCube() {
    MeshShape m;
    const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    addFace(m, x, y, z);
    addFace(m, -x, y, z);
    addFace(m, y, z, x);
    addFace(m, -y, z, x);
    addFace(m, z, x, y);
    addFace(m, -z, x, y);
    return m;
}

MeshShape makeSphere() {
    constexpr int kRings = 16, kSegments = 28;
    constexpr float kPi = 3.14159265358979f;
    MeshShape m;
    for (int r = 0; r <= kRings; ++r) {
        const float theta = kPi * static_cast<float>(r) / kRings;
        // The last column repeats the first at the seam, giving 29 vertices a ring and 17 * 29 =
        // 493 in all, well within 16-bit indices.
        for (int s = 0; s <= kSegments; ++s) {
            const float phi = 2.0f * kPi * static_cast<float>(s) / kSegments;
            const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                         std::sin(theta) * std::sin(phi));
            m.vertices.push_back({n * 0.5f, n});
        }
    }
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            // b lies straight below a, one ring further on.
            const auto a = static_cast<std::uint16_t>(r * (kSegments + 1) + s);
            const auto b = static_cast<std::uint16_t>(a + kSegments + 1);
            // Seen from outside, a -> a+1 runs one way round; wind so the outside faces front.
            const std::uint16_t tri[6] = {
                a, static_cast<std::uint16_t>(a + 1), b,
                b, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1)};
            m.indices.insert(m.indices.end(), tri, tri + 6);
        }
    }
    return m;
}

MeshShape makeFlat(Vec3 normal, Vec3 a, Vec3 b) {
    MeshShape m;
    addFace(m, normal, a, b);
    // addFace sets the face half a unit out along its normal, as a cube needs; this takes that
    // offset back.
    for (auto& v : m.vertices) v.position -= normal * 0.5f;  // through the origin
    return m;
}

}  // namespace

const MeshShape& meshShape(runtime::MeshKind kind) {
    static const MeshShape cube = makeCube();
    static const MeshShape sphere = makeSphere();
    static const MeshShape plane = makeFlat(Vec3(0, 1, 0), Vec3(0, 0, 1), Vec3(1, 0, 0));
    static const MeshShape quad = makeFlat(Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0));
    switch (kind) {
        case runtime::MeshKind::Sphere:
            return sphere;
        case runtime::MeshKind::Plane:
            return plane;
        case runtime::MeshKind::Quad:
            return quad;
        case runtime::MeshKind::Cube:
            break;
    }
    // Also the answer for a value outside the enum.
    return cube;
}

}  // namespace render
