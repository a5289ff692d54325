// The meshes scene objects name (cube, sphere, plane, quad), built once in their own space:
// the cube is the unit box about the origin, the sphere has diameter 1, the plane lies in xz and
// the quad in xy, both 1 wide. Box faces carry the two axes that span them, for the edge shade.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/components.hpp"
#include "runtime/math.hpp"

namespace render {

struct ShapeVertex {
    runtime::Vec3 position;
    runtime::Vec3 normal;
    // The local axes spanning this vertex's face (edge shade), or -1 for a smooth surface.
    std::int8_t faceAxisA = -1;
    std::int8_t faceAxisB = -1;
};

struct MeshShape {
    std::vector<ShapeVertex> vertices;
    std::vector<std::uint16_t> indices;  // counter-clockwise front faces
};

const MeshShape& meshShape(runtime::MeshKind kind);

}  // namespace render
