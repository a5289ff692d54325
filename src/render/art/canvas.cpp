#include "render/art/canvas.hpp"

namespace render::art {

void Canvas::fillShape(Box bounds, ShapeFunction<float> distance, ShapeFunction<Rgba> paint,
                       float softness, float opacity) {
    const bool smooth = softness > unitsPerPixel();
    cover(bounds, distance, softness, smooth, [&](glm::vec2 p, float* px, float t) {
        const Rgba c = paint(p);
        const float a = c.a * t * opacity;
        const float keep = 1.0f - a;
        px[0] = c.r * a + px[0] * keep;
        px[1] = c.g * a + px[1] * keep;
        px[2] = c.b * a + px[2] * keep;
        px[3] = a + px[3] * keep;
    });
}

void Canvas::fillShape(Box bounds, ShapeFunction<float> distance, Rgba colour, float softness,
                       float opacity) {
    const auto paint = [colour](glm::vec2) { return colour; };
    fillShape(bounds, distance, ShapeFunction<Rgba>::of(paint), softness, opacity);
}

void Canvas::eraseShape(Box bounds, ShapeFunction<float> distance) {
    cover(bounds, distance, 0.0f, false, [](glm::vec2, float* px, float t) {
        for (int k = 0; k < 4; ++k) px[k] *= 1.0f - t;
    });
}

// Calls `each(p, pixel, coverage)` for every pixel of `bounds` the shape touches. The shape is
// first asked at the middle of each 8×8 block: a distance function changes by at most the
// distance moved, so a block far enough outside is skipped and one far enough inside is covered
// whole without asking again. Only blocks on the edge are asked pixel by pixel.
template <class Each>
void Canvas::cover(Box b, ShapeFunction<float> distance, float softness, bool smooth, Each&& each) {
    const float edge = std::max(softness, unitsPerPixel());
    const int x0 = std::max(0, static_cast<int>(std::floor((b.x0 - edge) * scaleX_)));
    const int y0 = std::max(0, static_cast<int>(std::floor((b.y0 - edge) * scaleY_)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil((b.x1 + edge) * scaleX_)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil((b.y1 + edge) * scaleY_)));
    constexpr int kBlock = 8;
    // The blocks stay where they are without a band, so a band changes no pixel's sum.
    for (int by = y0; by < y1; by += kBlock) {
        const int ey = std::min(by + kBlock, y1);
        if (ey <= rowFirst_ || by >= rowEnd_) continue;
        for (int bx = x0; bx < x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1);
            const glm::vec2 centre(static_cast<float>(bx + ex) * 0.5f / scaleX_,
                                   static_cast<float>(by + ey) * 0.5f / scaleY_);
            const float spanX = static_cast<float>(ex - bx) / scaleX_,
                        spanY = static_cast<float>(ey - by) / scaleY_;
            const float reach = 0.5f * std::sqrt(spanX * spanX + spanY * spanY);
            const float middle = distance(centre);
            if (middle - reach >= edge * 0.5f) continue;
            const bool inside = middle + reach <= -edge * 0.5f;
            for (int y = std::max(by, rowFirst_); y < std::min(ey, rowEnd_); ++y) {
                const float py = (static_cast<float>(y) + 0.5f) / scaleY_;
                float* row = pixels_ + static_cast<std::size_t>(y * width_) * 4;
                for (int x = bx; x < ex; ++x) {
                    const glm::vec2 p((static_cast<float>(x) + 0.5f) / scaleX_, py);
                    float t = 1.0f;
                    if (!inside) {
                        t = std::clamp(0.5f - distance(p) / edge, 0.0f, 1.0f);
                        if (t <= 0.0f) continue;
                        if (smooth) t = t * t * (3.0f - 2.0f * t);
                    }
                    each(p, row + x * 4, t);
                }
            }
        }
    }
}

}  // namespace render::art
