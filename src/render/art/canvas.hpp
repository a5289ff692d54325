// Canvas: where one sprite is drawn before it goes into the atlas. Shapes are given as signed
// distance functions in the sprite's reference units (negative inside); the canvas turns the
// distance into coverage one pixel wide, so every edge is antialiased at whatever scale the
// sprite is rasterised. Colours compose with premultiplied "over"; only the pixels inside a
// shape's bounds are visited, which keeps the whole atlas cheap to draw at start.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "render/art/palette.hpp"

namespace render::art {

// A straight (not premultiplied) colour with channels from 0 to 1.
struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

constexpr Rgba rgba(Colour8 c, float alpha = 1.0f) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
            static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f * alpha};
}
inline Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
inline Rgba shade(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline Rgba withAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}

// An axis-aligned box in reference units.
struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
};
inline Box around(glm::vec2 centre, float halfWidth, float halfHeight) {
    return {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth,
            centre.y + halfHeight};
}

class Canvas {
public:
    // A canvas of `referenceWidth` × `referenceHeight` units drawn at `pixelsPerUnit`.
    Canvas(int pixelWidth, int pixelHeight, float referenceWidth, float referenceHeight)
        : width_(pixelWidth),
          height_(pixelHeight),
          scaleX_(static_cast<float>(pixelWidth) / referenceWidth),
          scaleY_(static_cast<float>(pixelHeight) / referenceHeight),
          pixels_(static_cast<std::size_t>(pixelWidth * pixelHeight) * 4, 0.0f) {}

    int width() const { return width_; }
    int height() const { return height_; }
    float referenceWidth() const { return static_cast<float>(width_) / scaleX_; }
    float referenceHeight() const { return static_cast<float>(height_) / scaleY_; }
    // Reference units per pixel, the width of an antialiased edge.
    float unitsPerPixel() const { return 1.0f / std::min(scaleX_, scaleY_); }
    const std::vector<float>& premultiplied() const { return pixels_; }

    // Fills the shape `distance(p)` (reference units, negative inside) inside `bounds` with
    // `paint(p)` (a straight Rgba). `softness` > 0 widens the edge to that many reference units
    // (soft shadows and glows); `opacity` scales the whole shape.
    template <class Distance, class Paint>
    void fill(Box bounds, Distance&& distance, Paint&& paint, float softness = 0.0f,
              float opacity = 1.0f) {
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
    template <class Distance>
    void fill(Box bounds, Distance&& distance, Rgba colour, float softness = 0.0f,
              float opacity = 1.0f) {
        fill(
            bounds, distance, [colour](glm::vec2) { return colour; }, softness, opacity);
    }

    // Cuts the shape out of what is drawn (a hole shows whatever lies behind the sprite).
    template <class Distance>
    void erase(Box bounds, Distance&& distance) {
        cover(bounds, distance, 0.0f, false, [](glm::vec2, float* px, float t) {
            for (int k = 0; k < 4; ++k) px[k] *= 1.0f - t;
        });
    }

    // Sets every pixel to one colour, whatever was there (the ground of a full picture).
    void clear(Rgba colour) {
        for (std::size_t i = 0; i < pixels_.size(); i += 4) {
            pixels_[i] = colour.r * colour.a;
            pixels_[i + 1] = colour.g * colour.a;
            pixels_[i + 2] = colour.b * colour.a;
            pixels_[i + 3] = colour.a;
        }
    }

    // Every pixel: a paint for the whole canvas (backgrounds).
    template <class Paint>
    void paintAll(Paint&& paint) {
        fill(
            {0.0f, 0.0f, referenceWidth(), referenceHeight()}, [](glm::vec2) { return -1e9f; },
            paint);
    }

private:
    // Calls `each(p, pixel, coverage)` for every pixel of `bounds` the shape touches. The shape
    // is first asked at the middle of each 8×8 block: a distance function changes by at most the
    // distance moved, so a block far enough outside is skipped and one far enough inside is
    // covered whole without asking again. Only blocks on the edge are asked pixel by pixel.
    template <class Distance, class Each>
    void cover(Box b, Distance&& distance, float softness, bool smooth, Each&& each) {
        const float edge = std::max(softness, unitsPerPixel());
        const int x0 = std::max(0, static_cast<int>(std::floor((b.x0 - edge) * scaleX_)));
        const int y0 = std::max(0, static_cast<int>(std::floor((b.y0 - edge) * scaleY_)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil((b.x1 + edge) * scaleX_)));
        const int y1 = std::min(height_, static_cast<int>(std::ceil((b.y1 + edge) * scaleY_)));
        constexpr int kBlock = 8;
        for (int by = y0; by < y1; by += kBlock) {
            const int ey = std::min(by + kBlock, y1);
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
                for (int y = by; y < ey; ++y) {
                    const float py = (static_cast<float>(y) + 0.5f) / scaleY_;
                    float* row = pixels_.data() + static_cast<std::size_t>(y * width_) * 4;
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

    int width_, height_;
    float scaleX_, scaleY_;
    std::vector<float> pixels_;  // premultiplied RGBA, rows from the top
};

}  // namespace render::art
