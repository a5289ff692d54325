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
#include <memory>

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

// A shape's function of a point (its distance, or its paint), called through a pointer to it.
template <class Result>
struct ShapeFunction {
    const void* callable = nullptr;
    Result (*call)(const void*, glm::vec2) = nullptr;

    template <class F>
    static ShapeFunction of(const F& f) {
        return {&f, [](const void* c, glm::vec2 p) -> Result {
                    return (*static_cast<const F*>(c))(p);
                }};
    }
    Result operator()(glm::vec2 p) const { return call(callable, p); }
};

class Canvas {
public:
    // A canvas of `referenceWidth` × `referenceHeight` units drawn at `pixelsPerUnit`.
    Canvas(int pixelWidth, int pixelHeight, float referenceWidth, float referenceHeight)
        : Canvas(pixelWidth, pixelHeight, referenceWidth, referenceHeight, nullptr) {
        own_.reset(new float[static_cast<std::size_t>(pixelWidth * pixelHeight) * 4]());
        pixels_ = own_.get();
    }
    // The same drawing into `pixels` (width * height * 4 floats, zeroed by the caller), which
    // outlives the canvas: the atlas draws every sprite in one buffer, a band of rows at a time.
    Canvas(int pixelWidth, int pixelHeight, float referenceWidth, float referenceHeight,
           float* pixels)
        : width_(pixelWidth),
          height_(pixelHeight),
          scaleX_(static_cast<float>(pixelWidth) / referenceWidth),
          scaleY_(static_cast<float>(pixelHeight) / referenceHeight),
          pixels_(pixels),
          rowEnd_(pixelHeight) {}
    // From now on only rows first to end - 1 are written. Every pixel is worked out as it is
    // with no band, so drawing the bands one after another gives the same picture as drawing
    // it whole.
    void keepToRows(int first, int end) {
        rowFirst_ = std::max(0, first);
        rowEnd_ = std::min(height_, end);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    float referenceWidth() const { return static_cast<float>(width_) / scaleX_; }
    float referenceHeight() const { return static_cast<float>(height_) / scaleY_; }
    // Reference units per pixel, the width of an antialiased edge.
    float unitsPerPixel() const { return 1.0f / std::min(scaleX_, scaleY_); }
    const float* premultiplied() const { return pixels_; }

    // Fills the shape `distance(p)` (reference units, negative inside) inside `bounds` with
    // `paint(p)` (a straight Rgba). `softness` > 0 widens the edge to that many reference units
    // (soft shadows and glows); `opacity` scales the whole shape.
    template <class Distance, class Paint>
    void fill(Box bounds, Distance&& distance, Paint&& paint, float softness = 0.0f,
              float opacity = 1.0f) {
        fillShape(bounds, ShapeFunction<float>::of(distance), ShapeFunction<Rgba>::of(paint),
                  softness, opacity);
    }
    template <class Distance>
    void fill(Box bounds, Distance&& distance, Rgba colour, float softness = 0.0f,
              float opacity = 1.0f) {
        fillShape(bounds, ShapeFunction<float>::of(distance), colour, softness, opacity);
    }
    // Cuts the shape out of what is drawn (a hole shows whatever lies behind the sprite).
    template <class Distance>
    void erase(Box bounds, Distance&& distance) {
        eraseShape(bounds, ShapeFunction<float>::of(distance));
    }
    // Sets every pixel to one colour, whatever was there (the ground of a full picture).
    void clear(Rgba colour) {
        const std::size_t end = static_cast<std::size_t>(rowEnd_ * width_) * 4;
        for (std::size_t i = static_cast<std::size_t>(rowFirst_ * width_) * 4; i < end; i += 4) {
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
    // The pixel loops (canvas.cpp) are compiled once and reach each shape's functions through a
    // pointer, rather than once per shape: the browser's download would carry every copy.
    void fillShape(Box bounds, ShapeFunction<float> distance, ShapeFunction<Rgba> paint,
                   float softness, float opacity);
    void fillShape(Box bounds, ShapeFunction<float> distance, Rgba colour, float softness,
                   float opacity);
    void eraseShape(Box bounds, ShapeFunction<float> distance);
    template <class Each>
    void cover(Box b, ShapeFunction<float> distance, float softness, bool smooth, Each&& each);

    int width_, height_;
    float scaleX_, scaleY_;
    float* pixels_;  // premultiplied RGBA, rows from the top
    std::unique_ptr<float[]> own_;
    int rowFirst_ = 0, rowEnd_;  // the band written (keepToRows)
};

}  // namespace render::art
