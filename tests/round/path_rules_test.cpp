// How the guide draws its path, pinned with scripted draws: the first-tile rule, the continuity
// check at a later round's first tile, the no-repeat check of hops, and scene presets that would
// otherwise index past the lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "guide_stage.hpp"

namespace {

using round_testing::EasyPlayGuide;
using round_testing::GuideStage;
using round_testing::Tile;
using runtime::Vec3;
using testing::ElementsAre;
using Draw = round_testing::SplitRandom::Draw;

const Draw kAny{0, 3};     // a fresh coordinate
const Draw kRedraw{1, 3};  // a redrawn x

Vec3 at(Tile t) {
    return {static_cast<float>(t.x), 0.0f, static_cast<float>(t.z)};
}

std::vector<Draw> drawsFrom(const std::vector<Draw>& all, std::size_t first) {
    return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
}

TEST(PathRules, FirstTileOfAGuidesFirstRoundIsNeverTheOrigin) {
    struct Case {
        std::initializer_list<Tile> queued;
        Tile expected;
        std::vector<Draw> draws;
    };
    const Case cases[] = {
        {{{0, 0}, {2, 1}}, {2, 1}, {kAny, kAny, kRedraw, kAny}},
        {{{0, 0}, {1, 0}}, {1, 0}, {kAny, kAny, kRedraw, kAny}},
        {{{0, 1}}, {0, 1}, {kAny, kAny}},
        {{{2, 0}}, {2, 0}, {kAny, kAny}},
    };
    for (const Case& c : cases) {
        GuideStage<EasyPlayGuide> stage;
        stage.random().queueTiles(c.queued);
        ASSERT_TRUE(stage.load());
        stage.host().step();
        const auto& guide = stage.guide();
        const Vec3 tile = at(c.expected);
        EXPECT_EQ(stage.sphere().worldPosition(), tile);
        EXPECT_THAT(guide.arrayListx, ElementsAre(tile.x));
        EXPECT_THAT(guide.arrayListz, ElementsAre(tile.z));
        EXPECT_TRUE(guide.arrayList2x.empty() && guide.arrayList2z.empty());
        EXPECT_EQ(stage.random().draws(), c.draws);
        EXPECT_FALSE(stage.random().outOfRange());
    }
}

TEST(PathRules, LaterRoundNeverBeginsWhereThePreviousOneEnded) {
    struct Case {
        Tile lastOfRoundOne;
        std::initializer_list<Tile> queued;
        Tile expected;
        std::vector<Draw> draws;
    };
    const Case cases[] = {
        // Redrawn until it differs, each redraw checked again.
        {{2, 1}, {{2, 1}, {2, 1}, {1, 1}}, {1, 1}, {kAny, kAny, kRedraw, kAny, kRedraw, kAny}},
        // A tile with x = 0 is left by one redraw.
        {{0, 2}, {{0, 2}, {1, 2}}, {1, 2}, {kAny, kAny, kRedraw, kAny}},
        // From the second round on the origin is a fine first tile.
        {{1, 0}, {{0, 0}}, {0, 0}, {kAny, kAny}},
        {{0, 0}, {{0, 0}, {2, 0}}, {2, 0}, {kAny, kAny, kRedraw, kAny}},
    };
    for (const Case& c : cases) {
        GuideStage<EasyPlayGuide> stage;
        stage.random().queueTiles({{1, 0}, {2, 2}, c.lastOfRoundOne});
        ASSERT_TRUE(stage.load());
        ASSERT_GT(stage.stepUntilPlayersTurn(), 0);
        auto& guide = stage.guide();
        // Round one: three tiles, and x on the last one's predecessor.
        EXPECT_THAT(guide.arrayListx,
                    ElementsAre(1.0f, 2.0f, static_cast<float>(c.lastOfRoundOne.x)));
        EXPECT_THAT(guide.arrayListz,
                    ElementsAre(0.0f, 2.0f, static_cast<float>(c.lastOfRoundOne.z)));
        EXPECT_EQ(guide.x, 2);
        EXPECT_EQ(stage.sphere().worldPosition(), at(c.lastOfRoundOne));

        stage.random().queueTiles(c.queued);
        const std::size_t before = stage.random().draws().size();
        stage.advance();
        EXPECT_EQ(stage.sphere().worldPosition(), at(c.expected));
        EXPECT_THAT(guide.arrayListx, ElementsAre(static_cast<float>(c.expected.x)));
        EXPECT_THAT(guide.arrayListz, ElementsAre(static_cast<float>(c.expected.z)));
        EXPECT_TRUE(guide.arrayList2x.empty() && guide.arrayList2z.empty());
        EXPECT_EQ(guide.x, 0);
        EXPECT_EQ(drawsFrom(stage.random().draws(), before), c.draws);
        EXPECT_EQ(stage.random().pendingTiles(), 0u);
        EXPECT_FALSE(stage.random().outOfRange());
    }
}

TEST(PathRules, HopToTheSameTileIsRedrawnAgainstThePreviousTileOnly) {
    GuideStage<EasyPlayGuide> stage;
    stage.random().queueTiles({{1, 0},  // first tile
                               {1, 0},
                               {1, 0},
                               {2, 2},  // twice the same tile, then a new one
                               {2, 2},
                               {1, 0}});  // back to the first tile is allowed
    ASSERT_TRUE(stage.load());
    ASSERT_GT(stage.stepUntilPlayersTurn(), 0);
    const auto& guide = stage.guide();
    EXPECT_THAT(guide.arrayListx, ElementsAre(1.0f, 2.0f, 1.0f));
    EXPECT_THAT(guide.arrayListz, ElementsAre(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(guide.x, 2);
    EXPECT_EQ(stage.random().draws(),
              (std::vector<Draw>{kAny, kAny,                                //
                                 kAny, kAny, kRedraw, kAny, kRedraw, kAny,  //
                                 kAny, kAny, kRedraw, kAny}));
    // Mirrored across x on the 3x3 board.
    EXPECT_THAT(guide.arrayList, ElementsAre(Vec3(1, 0, 0), Vec3(0, 0, 2), Vec3(1, 0, 0)));
}

TEST(PathRules, ScenePresetsOfSecondroundAndXDoNotReachPastTheLists) {
    // A first round marked as a later one has no previous tile to avoid, and an index that points
    // nowhere falls back to comparing the last two tiles.
    GuideStage<EasyPlayGuide> stage({.guideFields = R"("secondround": true, "x": 7)"});
    stage.random().queueTiles({{0, 0}, {0, 0}, {2, 1}, {1, 1}});
    ASSERT_TRUE(stage.load());
    ASSERT_GT(stage.stepUntilPlayersTurn(), 0);
    const auto& guide = stage.guide();
    EXPECT_THAT(guide.arrayListx, ElementsAre(0.0f, 2.0f, 1.0f));
    EXPECT_THAT(guide.arrayListz, ElementsAre(0.0f, 1.0f, 1.0f));
    EXPECT_EQ(guide.arrayList.size(), 3u);
}

}  // namespace
