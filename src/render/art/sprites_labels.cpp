// The words of the continue slot, drawn over the amber button: "CONTINUE" beside the video
// icon while a video is ready, the restart arrow and "TRY AGAIN" while none is.
#include "render/art/canvas_text.hpp"
#include "render/art/sdf.hpp"
#include "render/art/sprite_drawings.hpp"

namespace render::art::draw {

namespace {

using glm::vec2;
using sdf::kPi;

}  // namespace

// The restart arrow and "TRY AGAIN", where the video icon and "CONTINUE" stand when a video is
// ready, so the slot keeps its layout either way.
void tryAgainLabel(Canvas& c) {
    const float h = c.referenceHeight();
    const Rgba ink = rgba(palette::kWarmInk);
    const vec2 icon(90.0f, h * 0.5f - 6.0f);
    const float r = 30.0f, t = 11.0f;
    c.fill(
        around(icon, r + t, r + t),
        [&](vec2 p) { return sdf::arc(p, icon, r, t, kPi * 0.35f, kPi * 1.85f); }, ink);
    const vec2 tip = icon + vec2(std::sin(kPi * 0.35f), -std::cos(kPi * 0.35f)) * r;
    c.fill(
        around(tip, 26.0f, 26.0f),
        [&](vec2 p) {
            return sdf::triangle(p, tip + vec2(-20.0f, -14.0f), tip + vec2(12.0f, -20.0f),
                                 tip + vec2(4.0f, 14.0f)) -
                   1.5f;
        },
        ink);
    drawText(c, "TRY AGAIN", vec2(410.0f, h * 0.5f - 6.0f), 66.0f, ink);
}

void continueLabel(Canvas& c) {
    const float h = c.referenceHeight();
    drawText(c, "CONTINUE", vec2(410.0f, h * 0.5f - 6.0f), 66.0f, rgba(palette::kWarmInk));
}

}  // namespace render::art::draw
