#include "render/vertex_batch.hpp"

namespace render {

void QuadBatch::add(const std::array<runtime::Vec3, 4>& corners, runtime::Vec2 uv0,
                    runtime::Vec2 uv1, Premultiplied colour, float shape, float p1, float p2,
                    float p3) {
    if (quads_ * 4 + 4 > vertices_.size()) {
        ++dropped_;
        return;
    }
    const runtime::Vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    QuadVertex* v = vertices_.data() + quads_ * 4;
    for (int i = 0; i < 4; ++i) {
        v[i] = QuadVertex{{corners[i].x, corners[i].y, corners[i].z},
                          {uvs[i].x, uvs[i].y},
                          {colour.r, colour.g, colour.b, colour.a},
                          {shape, p1, p2, p3}};
    }
    ++quads_;
}

void QuadBatch::addRect(runtime::Vec2 min, runtime::Vec2 max, runtime::Vec2 uv0, runtime::Vec2 uv1,
                        Premultiplied colour, float shape, float p1, float p2, float p3) {
    add({runtime::Vec3(min.x, min.y, 0.0f), runtime::Vec3(max.x, min.y, 0.0f),
         runtime::Vec3(max.x, max.y, 0.0f), runtime::Vec3(min.x, max.y, 0.0f)},
        uv0, uv1, colour, shape, p1, p2, p3);
}

}  // namespace render
