// Signed distance functions of the shapes the sprites are made of, in reference units:
// negative inside, zero on the edge. Combine with min (union), max (intersection) and
// max(a, -b) (a without b).
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace render::art::sdf {

inline constexpr float kPi = 3.14159265358979f;

inline float circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// A rectangle of half size `half` with corners rounded by `radius`.
inline float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A line from a to b, `radius` thick on each side, with round ends.
inline float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// The outline of a shape, `width` wide, centred on its edge.
inline float outline(float distance, float width) {
    return std::abs(distance) - width * 0.5f;
}

// atan2(y, x) to within about 1e-4 radians, several times cheaper than the library's: angles
// here only choose a sector or a dash, never a position.
inline float fastAtan2(float y, float x) {
    const float ax = std::abs(x), ay = std::abs(y);
    const float big = std::max(ax, ay);
    if (big == 0.0f) return 0.0f;
    const float a = std::min(ax, ay) / big;
    const float s = a * a;
    float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
    if (ay > ax) r = 1.57079637f - r;
    if (x < 0.0f) r = 3.14159274f - r;
    return y < 0.0f ? -r : r;
}

// The angle of `q` from straight up (screen y grows downwards), clockwise, in (-pi, pi].
inline float angleFromUp(glm::vec2 q) {
    return fastAtan2(q.x, -q.y);
}

// A regular star of `points` points: outer radius `radius`, inner radius `radius * inner`,
// rotated so one point looks straight up.
inline float star(glm::vec2 p, glm::vec2 centre, float radius, int points, float inner) {
    const glm::vec2 q = p - centre;
    const float sector = 2.0f * kPi / static_cast<float>(points);
    // Turn the point into the sector of the arm pointing up, then fold it onto the right half.
    const float turn = std::round(angleFromUp(q) / sector) * sector;
    const float c = std::cos(turn), s = std::sin(turn);
    // Up is (0, -1) on screen; in the arm's frame x runs across it and y along it, outwards.
    const glm::vec2 local(std::abs(c * q.x + s * q.y), -(-s * q.x + c * q.y));
    const glm::vec2 tip(0.0f, radius);
    const glm::vec2 corner(std::sin(sector * 0.5f) * radius * inner,
                           std::cos(sector * 0.5f) * radius * inner);
    const glm::vec2 e = corner - tip, w = local - tip;
    const float h = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    const float d = glm::length(w - e * h);
    const float side = e.x * w.y - e.y * w.x;  // which side of the edge
    return side < 0.0f ? -d : d;
}

// The same star as star(), with what depends only on its size worked out once: the turn of each
// arm's sector and the corner between two arms, which star() asks the sine and cosine for at
// every point. The arithmetic is star()'s, in the same order, so the distances are the same.
class Star {
public:
    Star(glm::vec2 centre, float radius, int points, float inner)
        : centre_(centre), sector_(2.0f * kPi / static_cast<float>(points)), tip_(0.0f, radius) {
        const glm::vec2 corner(std::sin(sector_ * 0.5f) * radius * inner,
                               std::cos(sector_ * 0.5f) * radius * inner);
        e_ = corner - tip_;
        ee_ = glm::dot(e_, e_);
        // An angle in (-pi, pi] over a sector rounds to at most half the points and one more.
        first_ = -(points / 2 + 1);
        for (int k = 0; k < kMaxTurns && first_ + k <= points / 2 + 1; ++k) {
            const float turn = static_cast<float>(first_ + k) * sector_;
            cos_[k] = std::cos(turn);
            sin_[k] = std::sin(turn);
        }
    }
    float operator()(glm::vec2 p) const {
        const glm::vec2 q = p - centre_;
        // Clamped only against a star of more points than the table holds (never reached here).
        const int k = std::clamp(static_cast<int>(std::round(angleFromUp(q) / sector_)) - first_, 0,
                                 kMaxTurns - 1);
        const float c = cos_[k], s = sin_[k];
        const glm::vec2 local(std::abs(c * q.x + s * q.y), -(-s * q.x + c * q.y));
        const glm::vec2 w = local - tip_;
        const float h = std::clamp(glm::dot(w, e_) / ee_, 0.0f, 1.0f);
        const float d = glm::length(w - e_ * h);
        const float side = e_.x * w.y - e_.y * w.x;
        return side < 0.0f ? -d : d;
    }

private:
    static constexpr int kMaxTurns = 24;  // stars of up to 20 points
    glm::vec2 centre_;
    float sector_;
    glm::vec2 tip_, e_;
    float ee_;
    int first_;
    float cos_[kMaxTurns] = {}, sin_[kMaxTurns] = {};
};

// A triangle with corners a, b, c (any winding).
inline float triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    const glm::vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    const glm::vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const glm::vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const glm::vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    const float s = (e0.x * e2.y - e0.y * e2.x) > 0.0f ? 1.0f : -1.0f;
    const float dx = std::min({glm::dot(pq0, pq0), glm::dot(pq1, pq1), glm::dot(pq2, pq2)});
    const float dy = std::min({s * (v0.x * e0.y - v0.y * e0.x), s * (v1.x * e1.y - v1.y * e1.x),
                               s * (v2.x * e2.y - v2.y * e2.x)});
    return -std::sqrt(dx) * (dy > 0.0f ? 1.0f : -1.0f);
}

// An arc of a ring: centre, radius, thickness, from angle `from` to `to` (radians, 0 up,
// clockwise).
inline float arc(glm::vec2 p, glm::vec2 centre, float radius, float thickness, float from,
                 float to) {
    const glm::vec2 q = p - centre;
    float angle = angleFromUp(q);
    if (angle < from) angle += 2.0f * kPi;
    if (angle >= from && angle <= to) return std::abs(glm::length(q) - radius) - thickness * 0.5f;
    auto end = [&](float a) { return centre + glm::vec2(std::sin(a), -std::cos(a)) * radius; };
    return std::min(glm::length(p - end(from)), glm::length(p - end(to))) - thickness * 0.5f;
}

// `p` turned by `-angle` about `centre`: draw a shape in its own upright frame, then turn it.
inline glm::vec2 rotate(glm::vec2 p, glm::vec2 centre, float angle) {
    const glm::vec2 q = p - centre;
    const float c = std::cos(angle), s = std::sin(angle);
    return centre + glm::vec2(c * q.x + s * q.y, -s * q.x + c * q.y);
}

inline float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace render::art::sdf
