// Fixed-capacity vertex arrays the passes fill each frame; sized once, so a frame never
// allocates. A full batch refuses further quads (and counts them) rather than grow.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/math.hpp"

namespace render {

struct MeshVertex {
    float position[3];
    float normal[3];
    float colour[4];  // rgb, a = emissive amount
    float shade;      // the box edge's darkening (1: none), multiplied into the lit colour
};

struct QuadVertex {
    float position[3];
    float uv[2];
    float colour[4];  // premultiplied; alpha 0 adds light
    float params[4];  // shape and its parameters (see QuadShape)
};

// Premultiplied colour: rgb times alpha. Light is rgb with alpha 0: it adds to what lies under it
// and covers nothing.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

class QuadBatch {
public:
    explicit QuadBatch(std::size_t maxQuads) : vertices_(maxQuads * 4) {}

    // Four corners (counter-clockwise on screen for screen quads), uv at corners 0 and 2.
    void add(const std::array<runtime::Vec3, 4>& corners, runtime::Vec2 uv0, runtime::Vec2 uv1,
             Premultiplied colour, float shape, float p1 = 0, float p2 = 0, float p3 = 0);
    // An axis-aligned rectangle on the screen plane (z = 0).
    void addRect(runtime::Vec2 min, runtime::Vec2 max, runtime::Vec2 uv0, runtime::Vec2 uv1,
                 Premultiplied colour, float shape, float p1 = 0, float p2 = 0, float p3 = 0);

    // Moves the screen positions of the quads from `first` on through the map (z unchanged).
    template <class Map>
    void mapSince(std::size_t first, const Map& map) {
        for (std::size_t i = first * 4; i < quads_ * 4; ++i) {
            float* p = vertices_[i].position;
            const runtime::Vec2 moved = map(runtime::Vec2(p[0], p[1]));
            p[0] = moved.x;
            p[1] = moved.y;
        }
    }

    void clear() {
        quads_ = 0;
        dropped_ = 0;
    }
    std::size_t quads() const { return quads_; }
    std::size_t dropped() const { return dropped_; }
    std::size_t capacity() const { return vertices_.size() / 4; }
    const QuadVertex* data() const { return vertices_.data(); }

private:
    std::vector<QuadVertex> vertices_;
    std::size_t quads_ = 0;
    std::size_t dropped_ = 0;
};

// A batch's quads in runs of one shape (QuadVertex::params[0]) each, so each run is one draw call
// with that shape's shader. On the screen the quads are reordered: every two quads whose bounds
// overlap keep their order, and two that do not overlap cannot tell theirs, so the picture is the
// one drawn in order while the shader changes only a few times (a button's face under its label
// under the next button's face). Quads in the world (whose screen bounds are not known here) keep
// their order and only split where the shape changes. The reordering is in the indices only: the
// vertices stay where the batch put them, so no second copy of them is kept. The arrays are sized
// once.
class QuadRuns {
public:
    struct Run {
        float shape = 0.0f;
        std::size_t first = 0, count = 0;  // in quads of the drawing order
    };

    explicit QuadRuns(std::size_t maxQuads) : indices_(maxQuads * 6), runOf_(maxQuads) {}

    // `onScreen`: the positions are screen pixels and the quads may be reordered. Returns the
    // indices to draw the runs with (six a quad, the triangles 0 1 2 and 2 3 0 of its corners), or
    // nullptr when the batch's own order is the drawing order (the quad at q drawn from indices
    // 6q on of the plain quad list). No runs for a batch whose shapes change more often than there
    // are runs: the caller then draws it quad by quad in its own order.
    const std::uint16_t* build(const QuadBatch& batch, bool onScreen);
    const Run* runs() const { return runs_.data(); }
    std::size_t runCount() const { return runCount_; }

private:
    static constexpr std::size_t kMaxRuns = 32;
    // A run's screen area as a few boxes: one box around all of it would cover the whole screen
    // as soon as its quads lie at the top and at the bottom, and force every later quad after it.
    static constexpr std::size_t kBoxes = 12;
    struct Bounds {
        float x0, y0, x1, y1;
        bool overlaps(const Bounds& o) const {
            return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
    };
    struct Area {
        std::array<Bounds, kBoxes> boxes{};
        std::size_t count = 0;
        bool overlaps(const Bounds& b) const;
        void add(const Bounds& b);
    };
    void inOrder(const QuadBatch& batch);

    std::vector<std::uint16_t> indices_;
    std::vector<std::uint8_t> runOf_;  // by quad, while reordering
    std::array<Run, kMaxRuns> runs_{};
    std::array<Area, kMaxRuns> areas_{};
    std::size_t runCount_ = 0;
};

class MeshBatch {
public:
    MeshBatch(std::size_t maxVertices, std::size_t maxIndices)
        : vertices_(maxVertices), indices_(maxIndices) {}

    // Room for this many more; when there is none the caller skips the mesh.
    bool fits(std::size_t vertices, std::size_t indices) const {
        return vertexCount_ + vertices <= vertices_.size() &&
               indexCount_ + indices <= indices_.size();
    }
    MeshVertex* vertices() { return vertices_.data() + vertexCount_; }
    std::uint16_t* indices() { return indices_.data() + indexCount_; }
    std::uint16_t base() const { return static_cast<std::uint16_t>(vertexCount_); }
    // What was committed, to write again in place (KeptMeshes).
    MeshVertex* vertexAt(std::size_t first) { return vertices_.data() + first; }
    std::uint16_t* indexAt(std::size_t first) { return indices_.data() + first; }
    void commit(std::size_t vertices, std::size_t indices) {
        vertexCount_ += vertices;
        indexCount_ += indices;
    }
    void clear() { vertexCount_ = indexCount_ = 0; }
    std::size_t vertexCount() const { return vertexCount_; }
    std::size_t indexCount() const { return indexCount_; }
    const MeshVertex* vertexData() const { return vertices_.data(); }
    const std::uint16_t* indexData() const { return indices_.data(); }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::size_t vertexCount_ = 0;
    std::size_t indexCount_ = 0;
};

}  // namespace render
