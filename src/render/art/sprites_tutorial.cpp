// The tutorial's card pictures, drawn in the game's own colours so the first game looks like the
// card: the board's navy plate and teal tiles, the mirror line as play draws it, the guide's path
// as numbered white-mint glows and the player's taps as numbered gold pieces, and the countdown
// bar. Words stay out of the pictures: the scene sets them as texts over the card, so they are
// crisp at every size and measured like every other text.
//   "tutorial":      the rule. The guide walks an L that turns toward a vertical line; the taps
//                    turn the other way, which a plain copy to the other side would not.
//   "tutorial_turn": the same with the line turned horizontal (MEDIUM and HARD turn it).
// Both cards are 960 x 1500 reference pixels; make_scenes.py places
// the texts, the dots and the buttons on the same grid.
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
    const float head = t * 2.6f;
    const vec2 base = b - dir * head;
    const float shaft = sdf::capsule(p, a, base, t * 0.5f);
    const float tip =
        sdf::triangle(p, b, base + side * head * 0.75f, base - side * head * 0.75f) - t * 0.15f;
    return std::min(shaft, tip);
}

Box boundsOf(vec2 a, vec2 b, float margin) {
    return {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
            std::max(a.y, b.y) + margin};
}

struct Tile {
    int column, row;
};

// One small board as play shows it, centred at `centre`, with its mirror line vertical or
// horizontal, and a path of numbered marks over it: the guide's glows or the player's pieces.
class Board {
public:
    static constexpr float kTile = 108.0f, kGap = 16.0f, kPad = 24.0f;
    static constexpr float kSize = 3.0f * kTile + 2.0f * kGap + 2.0f * kPad;

    Board(Canvas& c, vec2 centre) : c_(c), centre_(centre) {}

    vec2 tile(Tile t) const {
        return centre_ + vec2(static_cast<float>(t.column - 1), static_cast<float>(t.row - 1)) *
                             (kTile + kGap);
    }

    void plate(bool verticalLine) {
        const auto& easy = palette::kEasy;
        const float half = kSize * 0.5f;
        const Box bounds = around(centre_, half + 30.0f, half + 36.0f);
        c_.fill(
            bounds,
            [&](vec2 p) { return sdf::roundedBox(p, centre_ + vec2(0, 12), vec2(half), 30.0f); },
            withAlpha(kShadow, 0.45f), 20.0f);
        c_.fill(
            bounds, [&](vec2 p) { return sdf::roundedBox(p, centre_, vec2(half), 30.0f); },
            rgba(easy.plane));
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const vec2 t = tile({column, row});
                const float r = kTile * 0.12f;
                c_.fill(
                    around(t, kTile * 0.5f + 4.0f, kTile * 0.5f + 4.0f),
                    [&](vec2 p) { return sdf::roundedBox(p, t, vec2(kTile * 0.5f), r); },
                    [&](vec2 p) {
                        return shade(rgba(easy.tile),
                                     1.08f - 0.2f * (p.y - t.y + kTile * 0.5f) / kTile);
                    });
            }
        }
        // The mirror line, light and solid as in play, a little past the plate's edge.
        const float reach = half + 14.0f;
        const vec2 a = verticalLine ? centre_ + vec2(0, -reach) : centre_ + vec2(-reach, 0);
        const vec2 b = verticalLine ? centre_ + vec2(0, reach) : centre_ + vec2(reach, 0);
        c_.fill(
            boundsOf(a, b, 14.0f), [&](vec2 p) { return sdf::capsule(p, a, b, 6.0f); },
            rgba(hex(0xE8F4F8)));
    }

    // `guide`: the white-mint glow of the guide; otherwise the player's gold piece.
    void path(std::initializer_list<Tile> tiles, bool guide) {
        static const char* const kNumbers[] = {"1", "2", "3", "4"};
        const Rgba mark = guide ? rgba(palette::kEasy.guide) : rgba(palette::kAmber);
        const Rgba numberInk = guide ? rgba(palette::kInk) : rgba(palette::kWarmInk);
        const float radius = 36.0f;
        const Tile* previous = nullptr;
        for (const Tile& t : tiles) {
            if (previous != nullptr) {
                const vec2 a = tile(*previous), b = tile(t);
                const vec2 dir = glm::normalize(b - a);
                const vec2 from = a + dir * (radius + 6.0f), to = b - dir * (radius + 4.0f);
                c_.fill(
                    boundsOf(from, to, 30.0f), [&](vec2 p) { return arrow(p, from, to, 12.0f); },
                    withAlpha(kShadow, 0.6f), 6.0f);
                c_.fill(
                    boundsOf(from, to, 30.0f), [&](vec2 p) { return arrow(p, from, to, 12.0f); },
                    mark);
            }
            previous = &t;
        }
        int k = 0;
        for (const Tile& t : tiles) {
            const vec2 centre = tile(t);
            const Box bounds = around(centre, radius + 40.0f, radius + 40.0f);
            if (guide) {
                // The guide's halo: the brightest thing on the board, as in play.
                c_.fill(
                    bounds, [&](vec2 p) { return sdf::circle(p, centre, radius + 10.0f); },
                    withAlpha(mark, 0.55f), 26.0f);
            } else {
                c_.fill(
                    bounds, [&](vec2 p) { return sdf::circle(p, centre + vec2(0, 6), radius); },
                    withAlpha(kShadow, 0.5f), 8.0f);
            }
            c_.fill(
                bounds, [&](vec2 p) { return sdf::circle(p, centre, radius); },
                [&](vec2 p) {
                    const float down =
                        std::clamp((p.y - centre.y + radius) / (2 * radius), 0.f, 1.f);
                    return mix(mix(rgba(palette::kWhite), mark, 0.35f), shade(mark, 0.92f), down);
                });
            drawText(c_, kNumbers[k++], centre + vec2(0, 2), 50.0f, numberInk);
        }
    }

private:
    Canvas& c_;
    vec2 centre_;
};

void cardFace(Canvas& c) {
    const float w = c.referenceWidth(), h = c.referenceHeight();
    const vec2 centre(w * 0.5f, h * 0.5f);
    const vec2 half(w * 0.5f - 20.0f, h * 0.5f - 24.0f);
    c.fill(
        around(centre, half.x + 20.0f, half.y + 24.0f),
        [&](vec2 p) {
            return sdf::roundedBox(p, centre + vec2(0, 8), half, spacing::kPanelRadius);
        },
        withAlpha(kShadow, 0.5f), 18.0f);
    c.fill(
        around(centre, half.x, half.y),
        [&](vec2 p) { return sdf::roundedBox(p, centre, half, spacing::kPanelRadius); },
        [&](vec2 p) {
            const float down = (p.y - centre.y + half.y) / (2 * half.y);
            return mix(rgba(palette::kTutorialCardTop), rgba(palette::kTutorialCardBottom), down);
        });
}

// Where the two boards stand, and the arrow between their labels (the scene's WATCH and TAP,
// 245 px from the card's top): from what the guide shows to what the player taps.
constexpr float kBoardsY = 500.0f;
constexpr float kLeftX = 250.0f, kRightX = 710.0f;

void watchToTap(Canvas& c) {
    const vec2 a(kLeftX + 110.0f, 245.0f), b(kRightX - 90.0f, 245.0f);
    c.fill(
        boundsOf(a, b, 30.0f), [&](vec2 p) { return arrow(p, a, b, 10.0f); }, rgba(palette::kMist));
}

// The countdown bar as play draws it: a dark groove and the easy level's fill, most of it left.
void countdownBar(Canvas& c, float y) {
    const float w = c.referenceWidth();
    const float halfWidth = 330.0f, halfHeight = 22.0f;
    const vec2 centre(w * 0.5f, y);
    c.fill(
        around(centre, halfWidth + 6.0f, halfHeight + 6.0f),
        [&](vec2 p) { return sdf::roundedBox(p, centre, vec2(halfWidth, halfHeight), halfHeight); },
        rgba(palette::kBarGroove));
    const float fillRight = centre.x - halfWidth + 2.0f * halfWidth * 0.62f;
    const vec2 fillCentre((centre.x - halfWidth + fillRight) * 0.5f, y);
    const vec2 fillHalf((fillRight - (centre.x - halfWidth)) * 0.5f - 5.0f, halfHeight - 5.0f);
    c.fill(
        around(fillCentre, fillHalf.x + 2.0f, fillHalf.y + 2.0f),
        [&](vec2 p) { return sdf::roundedBox(p, fillCentre, fillHalf, fillHalf.y); },
        [&](vec2 p) {
            const float down = (p.y - fillCentre.y + fillHalf.y) / (2 * fillHalf.y);
            const Rgba face = mix(rgba(palette::kWhite), rgba(palette::kEasy.bar), 0.55f);
            return mix(face, shade(face, palette::kBarFaceLowest), down);
        });
}

}  // namespace

void tutorial(Canvas& c) {
    cardFace(c);
    Board watch(c, vec2(kLeftX, kBoardsY)), tap(c, vec2(kRightX, kBoardsY));
    watch.plate(true);
    tap.plate(true);
    // Down, then toward the line; the mirror goes down, then toward the line from the other side.
    watch.path({{0, 0}, {0, 1}, {1, 1}}, true);
    tap.path({{2, 0}, {2, 1}, {1, 1}}, false);
    watchToTap(c);
    countdownBar(c, 1010.0f);
}

void tutorialTurn(Canvas& c) {
    cardFace(c);
    Board watch(c, vec2(kLeftX, kBoardsY)), tap(c, vec2(kRightX, kBoardsY));
    watch.plate(false);
    tap.plate(false);
    watch.path({{0, 0}, {1, 0}, {1, 1}}, true);
    tap.path({{0, 2}, {1, 2}, {1, 1}}, false);
    watchToTap(c);
}

// The tutorial's close control: a light cross in a quiet ring.
void closeIcon(Canvas& c) {
    const float w = c.referenceWidth();
    const vec2 centre(w * 0.5f);
    c.fill(
        around(centre, w * 0.5f, w * 0.5f),
        [&](vec2 p) { return sdf::circle(p, centre, w * 0.42f); }, rgba(palette::kWhite, 0.14f));
    const float arm = w * 0.17f;
    c.fill(
        around(centre, arm + 10.0f, arm + 10.0f),
        [&](vec2 p) {
            return std::min(
                sdf::capsule(p, centre - vec2(arm), centre + vec2(arm), 5.0f),
                sdf::capsule(p, centre + vec2(arm, -arm), centre + vec2(-arm, arm), 5.0f));
        },
        rgba(palette::kWhite));
}

// Which card shows: a round dot, tinted by the scene.
void dot(Canvas& c) {
    const float w = c.referenceWidth();
    c.fill(
        around(vec2(w * 0.5f), w * 0.5f, w * 0.5f),
        [&](vec2 p) { return sdf::circle(p, vec2(w * 0.5f), w * 0.5f - 2.0f); },
        rgba(palette::kWhite));
}

}  // namespace render::art::draw
