// The meshes scene objects name (cube, sphere, plane, quad), built once in their own space:
// the cube is the unit box about the origin, the sphere has diameter 1, the plane lies in xz and
// the quad in xy, both 1 wide. (The scene pass lays its own grid on a box's faces for the edge
// shade, fitted to each box's size: `addBox` in scene_pass.cpp.)
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/components.hpp"
#include "runtime/math.hpp"

namespace render {

struct ShapeVertex {
    runtime::Vec3 position;
    runtime::Vec3 normal;
};

struct MeshShape {
    std::vector<ShapeVertex> vertices;
    std::vector<std::uint16_t> indices;  // counter-clockwise front faces
};

const MeshShape& meshShape(runtime::MeshKind kind);

}  // namespace render
