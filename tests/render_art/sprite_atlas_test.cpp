/*
 * Checks the sprite atlas that buildSpriteAtlas paints for a pixel scale: which sprites it holds,
 * where their regions lie, and what the texels in and around them look like. The parameterised
 * tests run once per scale and read shared atlases through atlasAt(); pixelRect() turns a region's
 * fractions into whole texels and pixel() then reads the bytes. The remaining tests draw again or
 * compare: a second build must match the first, sprites drawn singly or in bands must match the
 * whole atlas, unusable scales must be clamped, and the medals must differ from one another.
 */
#include "render/art/sprite_atlas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/particle_looks.hpp"
#include "scene_art.hpp"

namespace {

using render::art::buildSpriteAtlas;
using render::art::SpriteAtlas;
using render::art::SpriteRegion;
using render_art_test::sceneArt;

// The atlas is drawn once per scale for all tests: drawing it is the slow part.
const SpriteAtlas& atlasAt(float scale) {
    // Both atlases are built on the first call, whichever scale it asks for, and live until the
    // program ends, so references and region pointers into them stay valid. Later calls only
    // choose: anything below 0.75 gets the half-scale atlas, anything else the full one.
    static const SpriteAtlas small = buildSpriteAtlas(0.5f);
    static const SpriteAtlas phone = buildSpriteAtlas(1.0f);
    return scale < 0.75f ? small : phone;
}

// Texel bounds with x1 and y1 exclusive, so x1 - x0 is the width and x1 is already the first
// gutter column on the right.
struct Rect {
    int x0, y0, x1, y1;
};
// The region's corners are fractions of the atlas size, and multiplying back can land a hair under
// a whole texel. Rounding turns 36.9999 into 37, where a plain cast would give 36 and shift every
// later comparison by one.
Rect pixelRect(const SpriteAtlas& atlas, const SpriteRegion& r) {
    return {static_cast<int>(std::lround(r.u0 * static_cast<float>(atlas.width))),
            static_cast<int>(std::lround(r.v0 * static_cast<float>(atlas.height))),
            static_cast<int>(std::lround(r.u1 * static_cast<float>(atlas.width))),
            static_cast<int>(std::lround(r.v1 * static_cast<float>(atlas.height)))};
}
// Rows are stored top to bottom without padding, four bytes a texel: in an atlas 512 wide, (3, 2)
// starts at byte (2 * 512 + 3) * 4 = 4108. Nothing is bounds-checked, so callers must keep x and y
// inside the atlas.
const std::uint8_t* pixel(const SpriteAtlas& atlas, int x, int y) {
    return &atlas.rgba[static_cast<std::size_t>(y * atlas.width + x) * 4];
}

class SpriteAtlasAtScale : public ::testing::TestWithParam<float> {};

TEST_P(SpriteAtlasAtScale, HasArtForEverySpriteAndLookTheScenesName) {
    const SpriteAtlas& atlas = atlasAt(GetParam());
    // Without this an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(sceneArt().sprites.empty());
    for (const std::string& name : sceneArt().sprites) {
        EXPECT_NE(atlas.find(name), nullptr) << "sprite " << name;
        // The two ends of the search come from separate spriteNames() calls, so that function has
        // to return the same sequence each time and not a fresh copy.
        EXPECT_NE(
            std::find(render::art::spriteNames().begin(), render::art::spriteNames().end(), name),
            render::art::spriteNames().end())
            << "sprite " << name << " missing from spriteNames()";
    }
    ASSERT_FALSE(sceneArt().looks.empty());
    for (const std::string& look : sceneArt().looks) {
        const runtime::ArtId id = render::particleLookId(look);
        // The id indexes kParticleLooks just below, so an unknown look has to end the test here;
        // carrying on would use kNoArt as an index.
        ASSERT_NE(id, runtime::kNoArt) << "particle look " << look;
        EXPECT_NE(atlas.find(render::kParticleLooks[static_cast<std::size_t>(id)].sprite), nullptr)
            << "particle look " << look;
    }
    EXPECT_NE(atlas.find("shadow"), nullptr);
    // A name the atlas lacks gives a null pointer, which is what makes the null checks above
    // meaningful.
    EXPECT_EQ(atlas.find("no_such_sprite"), nullptr);
}

TEST_P(SpriteAtlasAtScale, RegionsLieInsideTheAtlasApartWithTheirGutters) {
    const SpriteAtlas& atlas = atlasAt(GetParam());
    ASSERT_EQ(atlas.rgba.size(), static_cast<std::size_t>(atlas.width * atlas.height) * 4);
    ASSERT_EQ(atlas.sprites.size(), render::art::spriteNames().size());
    std::vector<std::pair<std::string, Rect>> rects;
    for (const auto& [name, region] : atlas.sprites) {
        const Rect r = pixelRect(atlas, region);
        EXPECT_EQ(r.x1 - r.x0, region.width) << name;
        EXPECT_EQ(r.y1 - r.y0, region.height) << name;
        // Two texels of gutter on every side stay inside the atlas.
        EXPECT_GE(r.x0, 2) << name;
        EXPECT_GE(r.y0, 2) << name;
        EXPECT_LE(r.x1 + 2, atlas.width) << name;
        EXPECT_LE(r.y1 + 2, atlas.height) << name;
        // Each rectangle is grown by its own gutter, so two neighbours need four texels between
        // them: a sprite ending at 40 and one starting at 44 both grow to 42 and just pass.
        rects.emplace_back(name, Rect{r.x0 - 2, r.y0 - 2, r.x1 + 2, r.y1 + 2});
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const Rect& a = rects[i].second;
            const Rect& b = rects[j].second;
            // Two rectangles are apart when one ends before the other begins on at least one axis.
            // Ends are exclusive, so touching edges count as apart.
            const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
            EXPECT_TRUE(apart) << rects[i].first << " overlaps " << rects[j].first;
        }
    }
}

// Bilinear sampling at a sprite's edge reads the gutter: it must repeat the edge, not a neighbour.
TEST_P(SpriteAtlasAtScale, GuttersRepeatTheSpriteEdge) {
    const SpriteAtlas& atlas = atlasAt(GetParam());
    for (const auto& [name, region] : atlas.sprites) {
        const Rect r = pixelRect(atlas, region);
        for (int y = r.y0; y < r.y1; ++y) {
            for (int k = 0; k < 4; ++k) {
                ASSERT_EQ(pixel(atlas, r.x0 - 1, y)[k], pixel(atlas, r.x0, y)[k])
                    << name << " left, row " << y;
                ASSERT_EQ(pixel(atlas, r.x1, y)[k], pixel(atlas, r.x1 - 1, y)[k])
                    << name << " right, row " << y;
            }
        }
        // The sides were read one texel out; above and below, the outer of the two gutter rows is
        // read. Since y1 is exclusive, y1 + 1 is the second row under the sprite and y1 - 1 its
        // last own row.
        for (int x = r.x0; x < r.x1; ++x) {
            for (int k = 0; k < 4; ++k) {
                ASSERT_EQ(pixel(atlas, x, r.y0 - 2)[k], pixel(atlas, x, r.y0)[k]) << name << " top";
                ASSERT_EQ(pixel(atlas, x, r.y1 + 1)[k], pixel(atlas, x, r.y1 - 1)[k])
                    << name << " bottom";
            }
        }
    }
}

TEST_P(SpriteAtlasAtScale, IsPremultipliedAndEverySpriteShowsSomething) {
    const SpriteAtlas& atlas = atlasAt(GetParam());
    // Premultiplied colour has been scaled by alpha, so no channel may exceed it: (200, 0, 0, 100)
    // would fail. The walk covers the whole buffer, gutters and gaps included, so a texel with
    // zero alpha must be zero in colour too.
    for (std::size_t i = 0; i < atlas.rgba.size(); i += 4) {
        const std::uint8_t a = atlas.rgba[i + 3];
        ASSERT_LE(atlas.rgba[i], a) << "at byte " << i;
        ASSERT_LE(atlas.rgba[i + 1], a) << "at byte " << i;
        ASSERT_LE(atlas.rgba[i + 2], a) << "at byte " << i;
    }
    for (const auto& [name, region] : atlas.sprites) {
        const Rect r = pixelRect(atlas, region);
        // One texel with alpha above 128 is enough; a sprite made only of faint haze counts as
        // empty.
        int opaque = 0;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) opaque += pixel(atlas, x, y)[3] > 128 ? 1 : 0;
        }
        EXPECT_GT(opaque, 0) << name << " is empty";
    }
}

TEST_P(SpriteAtlasAtScale, NineSliceBordersFitTheirSprites) {
    const SpriteAtlas& atlas = atlasAt(GetParam());
    for (const char* name : {"button", "button_video", "panel", "bar", "bar_back"}) {
        const SpriteRegion* r = atlas.find(name);
        ASSERT_NE(r, nullptr) << name;
        for (float b : r->border) EXPECT_GT(b, 0.0f) << name;
        // Borders 0 and 2 share the width, 1 and 3 the height. The strict comparison leaves some
        // middle between them to stretch.
        EXPECT_LT(r->border[0] + r->border[2], static_cast<float>(r->width)) << name;
        EXPECT_LT(r->border[1] + r->border[3], static_cast<float>(r->height)) << name;
        // On screen the border keeps its reference size whatever the atlas scale.
        EXPECT_NEAR(r->border[0] * r->referencePixelsPerAtlasPixel,
                    atlasAt(1.0f).find(name)->border[0], 1.0f)
            << name;
    }
}

// A contained picture is surrounded with its corner texel, so its whole edge must be that colour;
// the full-screen pictures keep their aspect at all.
TEST_P(SpriteAtlasAtScale, PicturesKeepTheirAspectAndContainedOnesHaveAPlainEdge) {
    const SpriteAtlas& atlas = atlasAt(GetParam());
    EXPECT_EQ(atlas.find("tutorial")->fit, render::art::SpriteFit::Contain);
    for (const char* name : {"easy_background", "hard_background", "crazy_background"}) {
        EXPECT_EQ(atlas.find(name)->fit, render::art::SpriteFit::Cover) << name;
    }
    EXPECT_EQ(atlas.find("button")->fit, render::art::SpriteFit::Stretch);
    for (const auto& [name, region] : atlas.sprites) {
        if (region.fit != render::art::SpriteFit::Contain) continue;
        const Rect r = pixelRect(atlas, region);
        const std::uint8_t* corner = pixel(atlas, r.x0, r.y0);
        // Compares all four bytes, so the edge has to match the corner in alpha as well as in
        // colour.
        auto same = [&](int x, int y) {
            return std::equal(corner, corner + 4, pixel(atlas, x, y));
        };
        for (int x = r.x0; x < r.x1; ++x) {
            ASSERT_TRUE(same(x, r.y0) && same(x, r.y1 - 1)) << name << " column " << x;
        }
        for (int y = r.y0; y < r.y1; ++y) {
            ASSERT_TRUE(same(r.x0, y) && same(r.x1 - 1, y)) << name << " row " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SpriteAtlasAtScale, ::testing::Values(0.5f, 1.0f),
                         [](const ::testing::TestParamInfo<float>& scale) {
                             // The suffix becomes part of the test name, where GoogleTest accepts
                             // no dot, so the scale itself could not be used as it is.
                             return scale.param < 0.75f ? std::string("Window")
                                                        : std::string("Phone");
                         });

TEST(SpriteAtlas, DrawsTheSameBytesEveryTime) {
    const SpriteAtlas again = buildSpriteAtlas(0.5f);
    EXPECT_EQ(again.width, atlasAt(0.5f).width);
    EXPECT_TRUE(again.rgba == atlasAt(0.5f).rgba);
}

// A sprite drawn on its own (whole, out of order, or a band of rows at a time with another one
// drawn in between) must give the very texels, gutter included, that the whole atlas holds there.
TEST(SpriteAtlas, SpritesDrawnOneAtATimeGiveTheWholeAtlasTexels) {
    const SpriteAtlas& whole = atlasAt(0.5f);
    render::art::SpriteAtlasDrawing drawing(0.5f);
    ASSERT_EQ(drawing.atlas().width, whole.width);
    // The drawing knows its layout from the start but holds no atlas texels, so results have to be
    // collected sprite by sprite as they finish.
    ASSERT_TRUE(drawing.atlas().rgba.empty());
    const std::size_t count = render::art::spriteNames().size();
    const auto expectSame = [&](std::size_t id, const char* how) {
        // finishedTexels() takes no id, so this must be called right after sprite id is finished
        // and before another is drawn.
        const render::art::SpriteAtlasDrawing::Rect r = drawing.rectWithGutter(id);
        std::size_t differ = 0;
        for (int y = 0; y < r.height; ++y) {
            for (int x = 0; x < r.width * 4; ++x) {
                // x counts bytes here, not texels. The sprite's buffer is packed at its own width
                // while the atlas steps by the atlas width: with r.width 10, byte 13 of row 2 is
                // at 2 * 40 + 13 = 93, and is channel 1 of texel 3.
                differ += drawing.finishedTexels()[static_cast<std::size_t>(y * r.width * 4 + x)] !=
                          pixel(whole, r.x, r.y + y)[x];
            }
        }
        EXPECT_EQ(differ, 0u) << render::art::spriteNames()[id] << ", " << how;
        const render::art::SpritePixels own = drawing.finishedPixels(id);
        const render::art::SpritePixels there = whole.pixelsOf(drawing.region(id));
        ASSERT_NE(there.rgba, nullptr);
        EXPECT_EQ(own.width, there.width);
        // First and last texels are compared because a wrong start shows at one and a wrong row
        // step at the other.
        EXPECT_TRUE(std::equal(own.at(0, 0), own.at(0, 0) + 4, there.at(0, 0)));
        EXPECT_TRUE(std::equal(own.at(own.width - 1, own.height - 1),
                               own.at(own.width - 1, own.height - 1) + 4,
                               there.at(there.width - 1, there.height - 1)));
    };
    // Every third sprite from the end whole, then the rest in bands of seven rows, each band
    // run broken once by a sprite drawn whole.
    for (std::size_t id = count; id-- > 0;) {
        // The loop decrements in its condition, so the unsigned id still reaches 0 and then stops.
        // With ten sprites this draws 9, 6, 3 and 0.
        if (id % 3 != 0) continue;
        drawing.draw(id);
        expectSame(id, "drawn whole");
    }
    bool broken = false;
    while (!drawing.complete()) {
        // A result of zero or more is the sprite this band completed; a negative one means that
        // sprite still has rows to go, which is the moment to interrupt it.
        const int id = drawing.drawRows(7);
        if (id >= 0) expectSame(static_cast<std::size_t>(id), "drawn in bands");
        if (!broken && id < 0) {
            // The flag is not cleared again, so the interruption happens once in the whole loop.
            broken = true;
            std::size_t other = count;
            // Searches down from the highest id for a sprite not yet drawn. The decrement comes
            // before the test, so other already names that sprite when the loop stops.
            while (other-- > 0 && drawing.drawn(other)) {
            }
            drawing.draw(other);
            expectSame(other, "drawn whole in the middle of another's bands");
        }
    }
    EXPECT_EQ(drawing.drawnCount(), count);
}

TEST(SpriteAtlas, ClampsScalesOutsideItsRange) {
    // NaN is listed beside the small values because it compares false with everything, so an
    // ordinary less-than check would let it through.
    for (float scale : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), 0.01f}) {
        const SpriteAtlas atlas = buildSpriteAtlas(scale);
        ASSERT_GT(atlas.width, 0) << scale;
        const SpriteRegion* button = atlas.find("button");
        ASSERT_NE(button, nullptr);
        // The expected figure is the reciprocal of the smallest scale, showing that each of these
        // inputs was raised to it.
        EXPECT_NEAR(button->referencePixelsPerAtlasPixel, 1.0f / render::art::kMinPixelScale, 0.05f)
            << scale;
    }
}

// Medals must read apart at a glance, in grey as well as in colour: compare each pair over the
// sprite, once on colour and once on brightness only.
TEST(SpriteAtlas, MedalsDifferFromEachOtherInColourAndInShape) {
    const SpriteAtlas& atlas = atlasAt(1.0f);
    const char* medals[] = {"medal_none", "medal_bronze", "medal_silver", "medal_gold",
                            "medal_platinum"};
    auto texel = [&](const SpriteRegion& r, int x, int y) {
        return pixel(atlas, pixelRect(atlas, r).x0 + x, pixelRect(atlas, r).y0 + y);
    };
    for (int i = 0; i < 5; ++i) {
        // Starting at i + 1 visits each of the ten pairs once and keeps a medal from being
        // compared with itself.
        for (int j = i + 1; j < 5; ++j) {
            const SpriteRegion& a = *atlas.find(medals[i]);
            const SpriteRegion& b = *atlas.find(medals[j]);
            ASSERT_EQ(a.width, b.width);
            double colour = 0.0, brightness = 0.0;
            for (int y = 0; y < a.height; ++y) {
                for (int x = 0; x < a.width; ++x) {
                    const std::uint8_t* p = texel(a, x, y);
                    const std::uint8_t* q = texel(b, x, y);
                    double dc = 0.0;
                    // The bytes widen to int before the subtraction, so 10 - 200 gives -190 and
                    // counts as 190 without wrapping.
                    for (int k = 0; k < 4; ++k) dc += std::abs(p[k] - q[k]);
                    // Dividing by four full channels makes a texel add between 0 and 1.
                    colour += dc / (4.0 * 255.0);
                    // The weights sum to 1, so opaque white gives 255. The colours are
                    // premultiplied, so a transparent texel counts as black.
                    const double lp = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
                    const double lq = 0.2126 * q[0] + 0.7152 * q[1] + 0.0722 * q[2];
                    brightness += std::abs(lp - lq) / 255.0;
                }
            }
            // The mean is taken over the full sprite, so texels that are clear in both medals
            // dilute it. At 100 by 100 the colour sum must pass 500 and the brightness sum 300.
            const double n = static_cast<double>(a.width * a.height);
            EXPECT_GT(colour / n, 0.05) << medals[i] << " vs " << medals[j];
            EXPECT_GT(brightness / n, 0.03) << medals[i] << " vs " << medals[j];
        }
    }
}

}  // namespace
