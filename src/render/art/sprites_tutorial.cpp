// The tutorial picture, a full-screen card over the menu: a 3×3 board seen from above with the
// mirror line dashed down its middle, the guide's path as numbered gold dots with arrows on one
// side ("WATCH"), the same path mirrored as numbered coral rings on the other ("TAP"), and one
// caption. Tiles and board use the easy level's own colours, so it looks like the first game.
#include "render/art/canvas_text.hpp"
#include "render/art/sdf.hpp"
#include "render/art/spacing.hpp"
#include "render/art/sprite_drawings.hpp"

namespace render::art::draw {

namespace {

using glm::vec2;

const Rgba kShadow = rgba(palette::kShadow);

// An arrow from a to b (shaft and head), `t` thick.
float arrow(vec2 p, vec2 a, vec2 b, float t) {
    const vec2 dir = glm::normalize(b - a);
    const vec2 side(-dir.y, dir.x);
    const float head = t * 3.0f;
    const vec2 base = b - dir * head;
    const float shaft = sdf::capsule(p, a, base, t * 0.5f);
    const float tip =
        sdf::triangle(p, b, base + side * head * 0.7f, base - side * head * 0.7f) - t * 0.15f;
    return std::min(shaft, tip);
}

Box arrowBounds(vec2 a, vec2 b, float t) {
    const float m = t * 3.0f;
    return {std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m,
            std::max(a.y, b.y) + m};
}

}  // namespace

void tutorial(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const auto& easy = palette::kEasy;
    c.clear(rgba(hex(0x08111E), 0.86f));

    // The card.
    const vec2 card(w * 0.5f, h * 0.5f);
    const vec2 cardHalf(w * 0.5f - 70.0f, 730.0f);
    c.fill(
        around(card, cardHalf.x + 50.0f, cardHalf.y + 60.0f),
        [&](vec2 p) {
            // Only the rim of the shadow shows: the card hides the rest.
            return std::max(
                sdf::roundedBox(p, card + vec2(0, 10), cardHalf, spacing::kPanelRadius),
                -sdf::roundedBox(p, card, cardHalf - vec2(4.0f), spacing::kPanelRadius));
        },
        withAlpha(kShadow, 0.5f), 30.0f);
    c.fill(
        around(card, cardHalf.x, cardHalf.y),
        [&](vec2 p) { return sdf::roundedBox(p, card, cardHalf, spacing::kPanelRadius); },
        [&](vec2 p) {
            return mix(rgba(hex(0xFAFCFE)), rgba(hex(0xE3EEF5)),
                       (p.y - card.y + cardHalf.y) / (2 * cardHalf.y));
        });
    const Rgba ink = rgba(palette::kInk);
    const float top = card.y - cardHalf.y;
    drawText(c, "HOW TO PLAY", vec2(card.x, top + 105.0f), spacing::kTypeHeading, ink);

    // The board.
    const float tile = 196.0f, gap = 22.0f, pad = 34.0f;
    const float boardSize = 3.0f * tile + 2.0f * gap + 2.0f * pad;
    const vec2 board(card.x, top + 300.0f + boardSize * 0.5f);
    const Box boardBounds = around(board, boardSize * 0.5f + 30.0f, boardSize * 0.5f + 44.0f);
    c.fill(
        boardBounds,
        [&](vec2 p) {
            return sdf::roundedBox(p, board + vec2(0, 14), vec2(boardSize * 0.5f), 48.0f);
        },
        withAlpha(kShadow, 0.35f), 24.0f);
    c.fill(
        boardBounds,
        [&](vec2 p) { return sdf::roundedBox(p, board, vec2(boardSize * 0.5f), 48.0f); },
        rgba(easy.plane));
    auto tileCentre = [&](int column, int row) {
        return board +
               vec2(static_cast<float>(column - 1), static_cast<float>(row - 1)) * (tile + gap);
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const vec2 t = tileCentre(column, row);
            const Box bounds = around(t, tile * 0.5f + 10.0f, tile * 0.5f + 14.0f);
            const float r = tile * spacing::kCornerRatio;
            c.fill(
                bounds,
                [&](vec2 p) { return sdf::roundedBox(p, t + vec2(0, 9), vec2(tile * 0.5f), r); },
                shade(rgba(easy.tile), 0.62f));
            c.fill(
                bounds, [&](vec2 p) { return sdf::roundedBox(p, t, vec2(tile * 0.5f), r); },
                [&](vec2 p) {
                    return shade(rgba(easy.tile), 1.08f - 0.16f * (p.y - t.y + tile * 0.5f) / tile);
                });
        }
    }

    // The mirror line, dashed, down the middle column.
    const float lineTop = board.y - boardSize * 0.5f - 40.0f,
                lineBottom = board.y + boardSize * 0.5f + 40.0f;
    c.fill(
        around(vec2(board.x, (lineTop + lineBottom) * 0.5f), 12.0f,
               (lineBottom - lineTop) * 0.5f + 4.0f),
        [&](vec2 p) {
            const float period = 44.0f;
            const float phase = std::fmod(p.y - lineTop + period * 10.0f, period);
            const float dash = std::abs(phase - period * 0.5f) - period * 0.3f;
            return std::max(
                sdf::capsule(p, vec2(board.x, lineTop), vec2(board.x, lineBottom), 6.0f), dash);
        },
        rgba(palette::kWhite));

    // Above the board: which side shows, which side the player taps.
    const Rgba gold = rgba(palette::kGold), coral = rgba(palette::kCoral);
    const float labelsY = board.y - boardSize * 0.5f - 62.0f;
    drawText(c, "WATCH", vec2(tileCentre(0, 0).x, labelsY), spacing::kTypeLabel,
             shade(rgba(palette::kGoldDeep), 0.85f));
    drawText(c, "TAP", vec2(tileCentre(2, 0).x, labelsY), spacing::kTypeLabel, shade(coral, 0.9f));
    const vec2 swapA = vec2(tileCentre(0, 0).x + 130.0f, labelsY),
               swapB = vec2(tileCentre(2, 0).x - 110.0f, labelsY);
    c.fill(
        arrowBounds(swapA, swapB, 10.0f), [&](vec2 p) { return arrow(p, swapA, swapB, 10.0f); },
        rgba(palette::kMist));

    // The guide's path and its mirror image.
    const int rows[] = {0, 1, 2};
    const char* numbers[] = {"1", "2", "3"};
    const float dot = 62.0f;
    for (int k = 0; k + 1 < 3; ++k) {
        const vec2 a = tileCentre(0, rows[k]), b = tileCentre(0, rows[k + 1]);
        c.fill(
            arrowBounds(a, b, 12.0f),
            [&](vec2 p) { return arrow(p, a + vec2(0, dot + 8), b - vec2(0, dot + 8), 12.0f); },
            shade(rgba(palette::kGoldDeep), 0.95f));
        const vec2 ma = tileCentre(2, rows[k]), mb = tileCentre(2, rows[k + 1]);
        c.fill(
            arrowBounds(ma, mb, 12.0f),
            [&](vec2 p) { return arrow(p, ma + vec2(0, dot + 8), mb - vec2(0, dot + 8), 12.0f); },
            coral);
    }
    for (int k = 0; k < 3; ++k) {
        const vec2 g = tileCentre(0, rows[k]);
        const Box gb = around(g, dot + 30.0f, dot + 30.0f);
        c.fill(
            gb, [&](vec2 p) { return sdf::circle(p, g, dot + 14.0f); }, withAlpha(gold, 0.45f),
            22.0f);
        c.fill(
            gb, [&](vec2 p) { return sdf::circle(p, g, dot); },
            [&](vec2 p) {
                return mix(rgba(hex(0xFFE38A)), gold,
                           std::clamp((p.y - g.y + dot) / (2.0f * dot), 0.0f, 1.0f));
            });
        drawText(c, numbers[k], g, 72.0f, ink);
        const vec2 m = tileCentre(2, rows[k]);
        const Box mbx = around(m, dot + 12.0f, dot + 12.0f);
        c.fill(
            mbx, [&](vec2 p) { return sdf::circle(p, m, dot - 4.0f); },
            rgba(palette::kWhite, 0.9f));
        c.fill(
            mbx, [&](vec2 p) { return sdf::outline(sdf::circle(p, m, dot - 4.0f), 16.0f); }, coral);
        drawText(c, numbers[k], m, 72.0f, shade(coral, 0.85f));
    }

    // Ripples beside the first ring: this is where the finger goes first.
    const vec2 first = tileCentre(2, rows[0]);
    for (int k = 0; k < 2; ++k) {
        const float radius = dot + 24.0f + 22.0f * static_cast<float>(k);
        c.fill(
            around(first, radius + 8.0f, radius + 8.0f),
            [&](vec2 p) {
                return sdf::arc(p, first, radius, 8.0f, sdf::kPi * 0.12f, sdf::kPi * 0.38f);
            },
            withAlpha(coral, k == 0 ? 0.8f : 0.45f));
    }

    // The rule in words, and how to close.
    const float captionY = board.y + boardSize * 0.5f + 120.0f;
    drawText(c, "Tap the mirror image", vec2(card.x, captionY), 70.0f, ink);
    drawText(c, "of the path", vec2(card.x, captionY + 92.0f), 70.0f, ink);
    drawText(c, "Tap anywhere to close", vec2(card.x, card.y + cardHalf.y - 60.0f),
             spacing::kTypeCaption, rgba(hex(0x6A7A8C)));
}

}  // namespace render::art::draw
