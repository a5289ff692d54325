// The round advance: the new round starts in the same frame, the board turns only when the mirror
// orientation changes, the hard revive guide logs the hop times it clamps, and the class-wide
// step counter outlives the scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "guide_stage.hpp"

namespace {

using round_testing::EasyPlayGuide;
using round_testing::GuideStage;
using round_testing::HardPlayGuide;
using round_testing::HardReviveGuide;
using runtime::Vec3;
using testing::ElementsAre;

std::vector<std::string> infoLines(runtime::Runtime& runtime) {
    std::vector<std::string> lines;
    for (const auto& entry : runtime.log().captured()) {
        if (entry.level == runtime::LogLevel::Info) lines.push_back(entry.message);
    }
    return lines;
}

bool sameRotation(runtime::Quat a, runtime::Quat b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

TEST(RoundAdvance, NextRoundsFirstTileShowsInTheFrameOfTheAdvance) {
    GuideStage<EasyPlayGuide> stage;
    stage.random().queueTiles({{1, 0}, {2, 2}, {0, 1}});
    EasyPlayGuide::m = 0;
    ASSERT_TRUE(stage.load());
    auto& guide = stage.guide();
    auto& settings = stage.runtime().settings();
    // m stays 0 until the first step completes, half a second after the first tile.
    stage.host().step(30);
    EXPECT_EQ(EasyPlayGuide::m, 0);
    stage.host().step();
    EXPECT_EQ(EasyPlayGuide::m, 3);
    ASSERT_GT(stage.stepUntilPlayersTurn(), 0);
    ASSERT_FALSE(stage.sphere().get<runtime::Renderer>()->visible);

    stage.random().queueTiles({{2, 0}});
    stage.advance();
    EXPECT_FALSE(stage.piece().MoveOnToNextRound);
    EXPECT_FALSE(guide.canMove);
    EXPECT_TRUE(guide.busy());
    EXPECT_EQ(guide.stepsDone(), 0.0f);
    EXPECT_EQ(EasyPlayGuide::m, 0);
    EXPECT_EQ(guide.moves123, 3.0f + 0.2f);
    EXPECT_EQ(guide.hopDuration(), 1.4f - 0.05f);
    EXPECT_EQ(settings.getFloat("moves123", 0.0f), 3.0f + 0.2f);
    EXPECT_EQ(settings.getFloat("movementDuration", 0.0f), 1.4f - 0.05f);
    EXPECT_EQ(stage.sphere().worldPosition(), Vec3(2, 0, 0));
    EXPECT_TRUE(stage.sphere().get<runtime::Renderer>()->visible);
    // The expected path runs on: the new round's first point follows the first round's three.
    ASSERT_EQ(guide.arrayList.size(), 4u);
    EXPECT_EQ(guide.arrayList[3], Vec3(0, 0, 0));
    // Stopped by the advance and played again by the first tile; the second effect plays again.
    EXPECT_TRUE(stage.venom().playing);
    EXPECT_EQ(stage.venom().playCount, 4);
    EXPECT_EQ(stage.sparks().playCount, 2);

    stage.host().step(30);
    EXPECT_EQ(EasyPlayGuide::m, 3);
    EXPECT_EQ(guide.stepsDone(), 1.0f);
}

TEST(RoundAdvance, PlaneTurnsAQuarterOnlyWhenTheOrientationChanges) {
    GuideStage<HardPlayGuide> stage;
    stage.random().queueOrientations({1, 0, 0, 1, 1, 0});
    const int turnsAfter[] = {0, 1, 1, 2, 2, 3};
    ASSERT_TRUE(stage.load());
    const runtime::Quat start = stage.plane()->worldRotation();
    for (int advance = 0; advance < 6; ++advance) {
        ASSERT_TRUE(stage.playRoundAndAdvance());
        const auto& guide = stage.guide();
        const float drawn = advance == 0 || advance == 3 || advance == 4 ? 1.0f : 0.0f;
        EXPECT_EQ(guide.orientation(), drawn) << "advance " << advance + 1;
        const runtime::Quat expected =
            glm::angleAxis(glm::radians(90.0f * static_cast<float>(turnsAfter[advance])),
                           runtime::kWorldUp) *
            start;
        EXPECT_TRUE(sameRotation(stage.plane()->worldRotation(), expected))
            << "advance " << advance + 1;
        // The new round's first point is mirrored across the drawn axis of the 4x4 board.
        const Vec3 tile = stage.sphere().worldPosition();
        const Vec3 mirrored =
            drawn == 1.0f ? Vec3(3.0f - tile.x, 0, tile.z) : Vec3(tile.x, 0, 3.0f - tile.z);
        EXPECT_EQ(guide.arrayList.back(), mirrored) << "advance " << advance + 1;
    }
}

TEST(RoundAdvance, MissingPlaneOnlySkipsTheTurn) {
    GuideStage<HardPlayGuide> stage({.withPlane = false});
    stage.random().queueOrientations({0});
    ASSERT_TRUE(stage.load());
    ASSERT_TRUE(stage.playRoundAndAdvance());
    EXPECT_EQ(stage.guide().orientation(), 0.0f);
    const Vec3 tile = stage.sphere().worldPosition();
    EXPECT_EQ(stage.guide().arrayList.back(), Vec3(tile.x, 0, 3.0f - tile.z));
    EXPECT_GT(stage.stepUntilPlayersTurn(), 0);
}

TEST(RoundAdvance, HardReviveGuideLogsEveryLoweredHopTimeItClampsAndOthersLogNothing) {
    // From 1.1 s: 1.05, 1.0, 0.95 and a hair above 0.9 pass; the fifth and later are clamped.
    GuideStage<HardReviveGuide> revive;
    revive.runtime().settings().setFloat("moves123", 3.0f);
    revive.runtime().settings().setFloat("movementDuration", 1.1f);
    ASSERT_TRUE(revive.load());
    GuideStage<HardPlayGuide> play;
    ASSERT_TRUE(play.load());
    for (int advance = 1; advance <= 6; ++advance) {
        ASSERT_TRUE(revive.playRoundAndAdvance());
        ASSERT_TRUE(play.playRoundAndAdvance());
        EXPECT_EQ(infoLines(revive.runtime()).size(),
                  advance < 5 ? 0u : static_cast<std::size_t>(advance - 4));
    }
    EXPECT_THAT(infoLines(revive.runtime()), ElementsAre("0.8500001", "0.84999996"));
    EXPECT_EQ(revive.guide().hopDuration(), 0.9f);
    EXPECT_TRUE(infoLines(play.runtime()).empty());
    EXPECT_EQ(play.guide().hopDuration(), 0.9f);
}

TEST(RoundAdvance, ClassWideStepCounterOutlivesASceneLoad) {
    GuideStage<EasyPlayGuide> stage;
    EasyPlayGuide::m = 0;
    ASSERT_TRUE(stage.load());
    stage.host().step(31);
    ASSERT_EQ(EasyPlayGuide::m, 3);
    ASSERT_TRUE(stage.load());  // a restart: a fresh guide, the class-wide value stays
    EXPECT_EQ(stage.guide().stepsDone(), 0.0f);
    EXPECT_EQ(EasyPlayGuide::m, 3);
    stage.host().step();
    EXPECT_EQ(EasyPlayGuide::m, 3);
    ASSERT_TRUE(stage.playRoundAndAdvance());
    EXPECT_EQ(EasyPlayGuide::m, 0);
}

}  // namespace
