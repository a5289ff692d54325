// States that must read apart for every player, measured from the drawn pixels under simulated
// colour-vision deficiencies: the countdown bar against its track and its hurry against its calm,
// the guide against the player's piece, the right and the wrong marks of a game over, an unlock
// the stars reach against one they do not, and a locked level against an open one. Each pair is
// two frames and a rectangle; both are passed through protanopia, deuteranopia and tritanopia
// (Machado, Oliveira and Fernandes 2009, severity 1, in linear RGB) as well as normal vision. A
// pixel tells the two apart when its relative luminance differs between them by 3:1 or more; a
// pair stands apart when enough of its rectangle's pixels do. A difference in brightness over the
// whole shape fills the rectangle; a padlock, a cross or a rim fills its own part of it; a pair
// told apart by hue alone leaves it nearly empty.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/render_stage.hpp"
#include "roster/roster.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui_layout.hpp"

namespace render_tests {
namespace {

using Matrix = std::array<float, 9>;

struct Vision {
    const char* name;
    Matrix m;
};

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr std::array<Vision, 4> kVisions{{
    {"normal", {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    {"protanopia",
     {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f,
      1.051998f}},
    {"deuteranopia",
     {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f,
      0.968881f}},
    {"tritanopia",
     {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f,
      0.303900f}},
}};

float linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The relative luminance a viewer with this vision sees.
float seenLuminance(Rgb c, const Matrix& m) {
    const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const auto row = [&](int i) {
        return std::clamp(m[i * 3] * r + m[i * 3 + 1] * g + m[i * 3 + 2] * b, 0.0f, 1.0f);
    };
    return 0.2126f * row(0) + 0.7152f * row(1) + 0.0722f * row(2);
}

float contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
    bool empty() const { return x1 < x0 || y1 < y0; }
    int area() const { return empty() ? 0 : (x1 - x0 + 1) * (y1 - y0 + 1); }
};

using Frame = std::vector<Rgb>;

class ColourVision : public RenderStage {
protected:
    int width() const { return static_cast<int>(screen().x); }
    int height() const { return static_cast<int>(screen().y); }

    Frame capture() {
        draw();
        Frame f(static_cast<std::size_t>(width()) * height());
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                f[static_cast<std::size_t>(y) * width() + x] = pixel(x, y);
        return f;
    }

    // By name, shown or not (a game over's marks wait hidden).
    runtime::GameObject& anyObject(const std::string& name) {
        for (runtime::GameObject* o : runtime().scene().objects())
            if (!o->destroyed() && o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }

    Box boxOf(const std::string& name, float shrinkX = 0.0f, float shrinkY = 0.0f) {
        const auto rect = runtime::screenRect(anyObject(name), screen());
        if (!rect) return {};
        const float dx = rect->size.x * shrinkX, dy = rect->size.y * shrinkY;
        return {std::max(0, static_cast<int>(rect->min.x + dx)),
                std::max(0, static_cast<int>(rect->min.y + dy)),
                std::min(width() - 1, static_cast<int>(rect->min.x + rect->size.x - dx)),
                std::min(height() - 1, static_cast<int>(rect->min.y + rect->size.y - dy))};
    }

    // The bounds of the pixels that differ from `base` in either frame: where a shown object lies.
    Box changedBounds(const Frame& base, const Frame& a, const Frame& b) const {
        Box box{width(), height(), -1, -1};
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width() + x;
                for (const Frame* f : {&a, &b}) {
                    const Rgb p = (*f)[i], q = base[i];
                    if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 0.1f)
                        continue;
                    box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
                    box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
                }
            }
        }
        return box;
    }

    // The share of the boxes' pixels whose luminance, as `v` sees it, differs 3:1 or more between
    // the frames (the boxes are the same size: the same place, or two places of one frame).
    float shareApart(const Frame& a, const Box& boxA, const Frame& b, const Box& boxB,
                     const Vision& v) const {
        int apart = 0;
        for (int y = 0; y <= boxA.y1 - boxA.y0; ++y) {
            for (int x = 0; x <= boxA.x1 - boxA.x0; ++x) {
                const Rgb p = a[static_cast<std::size_t>(boxA.y0 + y) * width() + boxA.x0 + x];
                const Rgb q = b[static_cast<std::size_t>(boxB.y0 + y) * width() + boxB.x0 + x];
                apart += contrast(seenLuminance(p, v.m), seenLuminance(q, v.m)) >= 3.0f;
            }
        }
        return static_cast<float>(apart) / static_cast<float>(boxA.area());
    }

    // How much two shown things cover the same pixels, as `v` sees them: each one's mask is where
    // it changes the luminance of `base` by 1.25:1 or more; the figure is the masks' intersection
    // over their union (1: the same shape, 0: nothing in common).
    float maskOverlap(const Frame& base, const Frame& a, const Frame& b, const Box& box,
                      const Vision& v) const {
        int both = 0, either = 0;
        for (int y = box.y0; y <= box.y1; ++y) {
            for (int x = box.x0; x <= box.x1; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width() + x;
                const float under = seenLuminance(base[i], v.m);
                const bool inA = contrast(seenLuminance(a[i], v.m), under) >= 1.25f;
                const bool inB = contrast(seenLuminance(b[i], v.m), under) >= 1.25f;
                both += inA && inB;
                either += inA || inB;
            }
        }
        return either == 0 ? 1.0f : static_cast<float>(both) / static_cast<float>(either);
    }

    // Enough of the box is apart in brightness, for every vision.
    void expectApart(const std::string& pair, const Frame& a, const Box& boxA, const Frame& b,
                     const Box& boxB, float share) {
        ASSERT_FALSE(boxA.empty()) << pair;
        ASSERT_EQ(boxA.x1 - boxA.x0, boxB.x1 - boxB.x0) << pair;
        ASSERT_EQ(boxA.y1 - boxA.y0, boxB.y1 - boxB.y0) << pair;
        for (const Vision& v : kVisions) {
            const float seen = shareApart(a, boxA, b, boxB, v);
            std::printf("apart %-34s %-13s %5.1f %% of %d px (needs %.0f %%)\n", pair.c_str(),
                        v.name, seen * 100.0f, boxA.area(), share * 100.0f);
            EXPECT_GE(seen, share) << pair << " under " << v.name;
        }
    }
    void expectApart(const std::string& pair, const Frame& a, const Frame& b, const Box& box,
                     float share) {
        expectApart(pair, a, box, b, box, share);
    }

    // Apart in brightness over `share` of the box, or in shape: masks that overlap `overlap` or
    // less of their union.
    void expectApartOrOtherShape(const std::string& pair, const Frame& base, const Frame& a,
                                 const Frame& b, const Box& box, float share, float overlap) {
        ASSERT_FALSE(box.empty()) << pair;
        for (const Vision& v : kVisions) {
            const float seen = shareApart(a, box, b, box, v);
            const float shared = maskOverlap(base, a, b, box, v);
            std::printf(
                "apart %-34s %-13s %5.1f %% of %d px (needs %.0f %%), masks overlap "
                "%.2f (needs %.2f or less)\n",
                pair.c_str(), v.name, seen * 100.0f, box.area(), share * 100.0f, shared, overlap);
            EXPECT_TRUE(seen >= share || shared <= overlap) << pair << " under " << v.name;
        }
    }

    void tapObject(const std::string& name) {
        const auto rect = runtime::screenRect(object(name), screen());
        ASSERT_TRUE(rect.has_value()) << name;
        host().tap(rect->centre());
        host().step(30);
    }
};

// The bar's fill against its track, and its hurry against its calm: the same row of the bar,
// its middle half in height (the rim and the lip are the track's edge, not its face).
TEST_F(ColourVision, TheCountdownBarStandsApartFromItsTrackAndItsHurryFromItsCalm) {
    for (const char* scene : {"SampleScene", "HardScene", "CrazyScene"}) {
        load(scene);
        auto& bar = object("TimerBar");
        auto* image = bar.get<runtime::Image>();
        // Wait for the player's turn: the bar runs.
        for (int frame = 0; frame < 60 * 30 && bar.localScale.x > 0.9f; ++frame) host().step();
        ASSERT_LT(bar.localScale.x, 0.95f) << scene;
        // The left fifth of the bar (full there while it runs), and the same row with no fill.
        const Box track = boxOf("TimerBack", 0.0f, 0.25f);
        const Box left{track.x0 + (track.x1 - track.x0) / 20, track.y0,
                       track.x0 + (track.x1 - track.x0) / 5, track.y1};
        const Frame calm = capture();
        image->enabled = false;
        const Frame empty = capture();
        image->enabled = true;
        expectApart(std::string(scene) + " bar/track", calm, empty, left, 0.9f);
        // The hurry's bands stand apart from the calm fill, its light face from the track.

        // Into the hurry, and through one whole pulse of it.
        for (int frame = 0; frame < 60 * 30 && bar.localScale.x > 0.28f; ++frame) host().step();
        ASSERT_LE(bar.localScale.x, 0.28f) << scene;
        for (int look = 0; look < 4 && bar.localScale.x > 0.22f; ++look) {
            expectApart(std::string(scene) + " hurry/calm " + std::to_string(look), capture(), calm,
                        left, 0.25f);
            expectApart(std::string(scene) + " hurry/track " + std::to_string(look), capture(),
                        empty, left, 0.5f);
            host().step(4);
        }
    }
}

// The guide, glowing, on a tile and the player's piece on the same tile, each against the other
// over the bounds of both: its halo, its size or its brightness.
TEST_F(ColourVision, TheGuideAndThePieceReadApart) {
    for (const char* scene : {"SampleScene", "HardScene", "CrazyScene"}) {
        load(scene);
        host().step(2);
        auto& guide = object(std::string(game::objects::kGuide));
        auto& piece = object(std::string(game::objects::kPlayerPiece));
        auto* guideLook = guide.get<runtime::Renderer>();
        auto* pieceLook = piece.get<runtime::Renderer>();
        const runtime::Vec3 at = object("Cube5").localPosition + runtime::Vec3(0.0f, 0.4f, 0.0f);
        guide.setWorldPosition(at);
        piece.setWorldPosition(at);
        guideLook->visible = pieceLook->visible = false;
        const Frame none = capture();
        guideLook->visible = true;
        const Frame guideShown = capture();
        guideLook->visible = false;
        pieceLook->visible = true;
        const Frame pieceShown = capture();
        const Box both = changedBounds(none, guideShown, pieceShown);
        expectApartOrOtherShape(std::string(scene) + " guide/piece", none, guideShown, pieceShown,
                                both, 0.25f, 0.5f);
    }
}

// A game over's marks, each on the same tile: the tile the path wanted and the one tapped.
TEST_F(ColourVision, TheRightAndTheWrongMarksReadApart) {
    for (const char* scene : {"SampleScene", "HardScene", "CrazyScene"}) {
        load(scene);
        host().step(2);
        auto& right = anyObject("RightMark");
        auto& wrong = anyObject("WrongMark");
        const runtime::Vec3 at = object("Cube5").localPosition;
        right.localPosition = runtime::Vec3(at.x, right.localPosition.y, at.z);
        wrong.localPosition = runtime::Vec3(at.x, wrong.localPosition.y, at.z);
        right.setActive(false);
        wrong.setActive(false);
        const Frame none = capture();
        right.setActive(true);
        const Frame rightShown = capture();
        right.setActive(false);
        wrong.setActive(true);
        const Frame wrongShown = capture();
        const Box both = changedBounds(none, rightShown, wrongShown);
        expectApart(std::string(scene) + " right/wrong", rightShown, wrongShown, both, 0.5f);
    }
}

// An unlock the stars reach against one they do not, over the button; a locked level against
// the same level open, over the selector and its lock.
TEST_F(ColourVision, LockedAndOpenReadApart) {
    // The stored flag is 1 while MEDIUM is locked, 0 once it is open.
    const auto menuWith = [&](int stars, int lockedFlag) {
        runtime().settings().setInt(std::string(game::keys::kStarsScore), stars);
        runtime().settings().setInt(std::string(game::keys::kUnlocked), lockedFlag);
        load("Menu");
        host().step(60);
    };
    menuWith(0, 1);
    const Box button = boxOf("UnlockHardButton");
    const Frame short_ = capture();
    tapObject("DifficultyButton");
    const Frame locked = capture();
    useSceneFolder(MIRRORSTEP_SCENE_DIR);
    menuWith(500, 1);
    const Frame reached = capture();
    expectApart("unlock reached/short", reached, short_, button, 0.3f);

    useSceneFolder(MIRRORSTEP_SCENE_DIR);
    menuWith(0, 0);
    tapObject("DifficultyButton");
    const Frame open = capture();
    // The padlock beside the selector, there while MEDIUM is locked and gone once it is open.
    expectApart("selector locked/open", locked, open, boxOf("HardLock"), 0.3f);
}

}  // namespace
}  // namespace render_tests
