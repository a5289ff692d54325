// The demonstration in frames at a fixed frame time: the first tile and its rest, the eased hops
// and their rests, one mirrored point per step, the effects, and the hand-over to the player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "guide_stage.hpp"

namespace {

using round_testing::CrazyPlayGuide;
using round_testing::EasyPlayGuide;
using round_testing::GuideStage;
using round_testing::StandInPiece;
using round_testing::WithStandIn;
using runtime::Vec3;
using testing::ElementsAre;

// Frames until a pause of `seconds` is over: the runtime adds the frame times after the pausing
// frame until they reach the pause.
int pauseFrames(float dt, float seconds) {
    int frames = 0;
    for (double waited = 0.0; waited < static_cast<double>(seconds);
         waited += static_cast<double>(dt)) {
        ++frames;
    }
    return frames;
}

// Frames until a single-precision sum of frame times reaches `limit` (a hop, the hand-over).
int summedFrames(float dt, float limit) {
    int frames = 0;
    for (float sum = 0.0f; sum < limit; sum += dt) ++frames;
    return frames;
}

struct Frame {
    std::size_t points;
    Vec3 position;
    bool visible;
    bool canMove;
    bool sawCanMove;
    bool touchytouchy;
    int venomPlays;
    bool venomPlaying;
    int sparksPlays;
};

class DemonstrationTiming : public testing::TestWithParam<float> {};

TEST_P(DemonstrationTiming, StepsRestsAndHandOverFallOnTheFramesTheirTimesRoundUpTo) {
    const float dt = GetParam();
    GuideStage<EasyPlayGuide> stage({.dt = dt});
    const Vec3 tiles[] = {{1, 0, 0}, {1, 0, 2}, {2, 0, 1}};
    stage.random().queueTiles({{1, 0}, {1, 2}, {2, 1}});
    ASSERT_TRUE(stage.load());

    // Expected, from the frame times alone (frames counted from 1 after the load).
    const int rest = pauseFrames(dt, 0.5f);
    const int hop = summedFrames(dt, 1.4f);
    const int handOver = summedFrames(dt, 0.1f);
    int completed[3];  // frame of each step's completion
    int arrival[3] = {1, 0, 0};
    completed[0] = 1 + rest;
    for (int j = 1; j < 3; ++j) {
        arrival[j] = completed[j - 1] + hop;   // the hop began the frame after the step before
        completed[j] = arrival[j] + 1 + rest;  // its rest begins the frame after arrival
    }
    const int recorded[3] = {1, completed[1], completed[2]};
    const int handOverStart = completed[2] + 1;
    const int turnBegins = completed[2] + handOver;
    const bool hidden = handOver > 1;  // only if the first hand-over frame is short of 0.1 s

    std::vector<Frame> frames(1);  // frames[f] is the state after frame f
    for (int f = 1; f <= turnBegins + 2; ++f) {
        stage.host().step();
        const auto& guide = stage.guide();
        frames.push_back({guide.arrayList.size(), stage.sphere().worldPosition(),
                          stage.sphere().get<runtime::Renderer>()->visible, guide.canMove,
                          stage.piece().sawCanMove, stage.piece().touchytouchy,
                          stage.venom().playCount, stage.venom().playing,
                          stage.sparks().playCount});
    }

    for (int f = 1; f <= turnBegins + 2; ++f) {
        const Frame& s = frames[static_cast<std::size_t>(f)];
        const auto points =
            static_cast<std::size_t>((f >= recorded[0]) + (f >= recorded[1]) + (f >= recorded[2]));
        EXPECT_EQ(s.points, points) << "frame " << f;
        EXPECT_EQ(s.canMove, f >= turnBegins) << "frame " << f;
        EXPECT_EQ(s.sawCanMove, f >= turnBegins) << "frame " << f;  // seen in the same frame
        EXPECT_EQ(s.touchytouchy, f >= handOverStart) << "frame " << f;
        EXPECT_EQ(s.visible, !hidden || f < handOverStart) << "frame " << f;
        const int plays =
            1 + (f > arrival[1]) + (f > arrival[2]);  // each arrival plays it a frame later
        EXPECT_EQ(s.venomPlays, plays) << "frame " << f;
        EXPECT_EQ(s.venomPlaying, f < completed[0] || f > arrival[1]) << "frame " << f;
        EXPECT_EQ(s.sparksPlays, 1) << "frame " << f;
    }
    for (int j = 1; j < 3; ++j) {
        const auto& before = frames[static_cast<std::size_t>(completed[j - 1])];
        const auto& leaving = frames[static_cast<std::size_t>(completed[j - 1] + 1)];
        const auto& arrived = frames[static_cast<std::size_t>(arrival[j])];
        EXPECT_EQ(before.position, tiles[j - 1]) << "hop " << j;
        EXPECT_NE(leaving.position, tiles[j - 1]) << "hop " << j << " leaves in its first frame";
        EXPECT_EQ(arrived.position, tiles[j]) << "hop " << j << " ends exactly on the tile";
    }
    EXPECT_THAT(stage.guide().arrayList, ElementsAre(Vec3(1, 0, 0), Vec3(1, 0, 2), Vec3(0, 0, 1)));
}

// 1/60: the guide vanishes for six frames; 0.25 and 0.1: the first hand-over frame is enough.
// At 1/90 and 1/144 a hop's last t falls just past 1, where the bare polynomial rounds below 1.
INSTANTIATE_TEST_SUITE_P(FrameTimes, DemonstrationTiming,
                         testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 90.0f, 1.0f / 144.0f,
                                         0.1f, 0.25f),
                         [](const testing::TestParamInfo<float>& p) {
                             return std::to_string(std::lround(1.0f / p.param)) + "fps";
                         });

struct QuarterHopTraits : game::EasyPlayGuideTraits {
    static constexpr float kStartDuration = 1.0f;
    using PlayerPiece = StandInPiece<game::Guide<QuarterHopTraits>>;
};

TEST(Demonstration, HopFollowsTheSmootherstepFrameByFrame) {
    // One-second hops at quarter-second frames: t = 0.25, 0.5, 0.75, 1.
    GuideStage<game::Guide<QuarterHopTraits>> stage({.dt = 0.25f});
    stage.random().queueTiles({{1, 0}, {1, 2}, {0, 1}});
    ASSERT_TRUE(stage.load());
    stage.host().step(3);  // the first tile and its 0.5 s rest
    ASSERT_EQ(stage.guide().stepsDone(), 1.0f);
    std::vector<float> zs;
    for (int f = 0; f < 5; ++f) {
        stage.host().step();
        zs.push_back(stage.sphere().worldPosition().z);
        EXPECT_EQ(stage.sphere().worldPosition().x, 1.0f);
        EXPECT_EQ(stage.sphere().worldPosition().y, 0.0f);
    }
    // 53/512 of the way at a quarter, exactly midway at a half, symmetric after.
    EXPECT_THAT(zs, ElementsAre(2.0f * 53.0f / 512.0f, 1.0f, 2.0f * 459.0f / 512.0f, 2.0f, 2.0f));
}

TEST(Demonstration, HandOverArmsThePlayerPieceInEveryFrameUntilTheTurnBegins) {
    GuideStage<EasyPlayGuide> stage;
    ASSERT_TRUE(stage.load());
    auto& piece = stage.piece();
    int frames = 0;
    while (!piece.touchytouchy && frames++ < 20000) stage.host().step();
    ASSERT_FALSE(stage.guide().canMove);
    int armed = 1;
    while (!stage.guide().canMove) {
        piece.touchytouchy = false;  // cleared by the player piece in between
        stage.host().step();
        EXPECT_TRUE(piece.touchytouchy);
        ++armed;
    }
    EXPECT_EQ(armed, summedFrames(1.0f / 60.0f, 0.1f));
    // The player's turn: the guide rests at its third phase and leaves the flag alone.
    piece.touchytouchy = false;
    stage.host().step(10);
    EXPECT_FALSE(piece.touchytouchy);
    EXPECT_TRUE(stage.guide().canMove);
    EXPECT_EQ(stage.guide().arrayList.size(), 3u);
}

// The renderer's visibility and the light's state at the first tile and after the guide vanished.
template <class GuideClass>
std::pair<std::pair<bool, bool>, std::pair<bool, bool>> looksAtFirstTileAndTurn(bool lightOn) {
    GuideStage<GuideClass> stage({.lightOn = lightOn});
    if (!stage.load()) return {};
    stage.host().step();
    auto& sphere = stage.sphere();
    const std::pair<bool, bool> first{sphere.template get<runtime::Renderer>()->visible,
                                      sphere.template get<runtime::Light>()->enabled};
    stage.stepUntilPlayersTurn();
    return {first,
            {sphere.template get<runtime::Renderer>()->visible,
             sphere.template get<runtime::Light>()->enabled}};
}

TEST(Demonstration, CrazyGuidesSwitchTheirLightWithTheirVisibilityAndOthersLeaveItAlone) {
    using Looks = std::pair<bool, bool>;  // visible, light on
    EXPECT_EQ(looksAtFirstTileAndTurn<CrazyPlayGuide>(false),
              std::make_pair(Looks{true, true}, Looks{false, false}));
    EXPECT_EQ(looksAtFirstTileAndTurn<round_testing::CrazyReviveGuide>(false),
              std::make_pair(Looks{true, true}, Looks{false, false}));
    EXPECT_EQ(looksAtFirstTileAndTurn<EasyPlayGuide>(false),
              std::make_pair(Looks{true, false}, Looks{false, false}));
    EXPECT_EQ(looksAtFirstTileAndTurn<round_testing::HardPlayGuide>(true),
              std::make_pair(Looks{true, true}, Looks{false, true}));
}

TEST(Demonstration, WithoutAPlayerPieceTheGuideWaits) {
    GuideStage<EasyPlayGuide> stage({.withPiece = false});
    ASSERT_TRUE(stage.load());
    stage.host().step(100);
    const auto& guide = stage.guide();
    EXPECT_TRUE(guide.arrayList.empty());
    EXPECT_EQ(guide.stepsDone(), 0.0f);
    EXPECT_FALSE(guide.busy());
    EXPECT_TRUE(stage.random().draws().empty());
    EXPECT_EQ(stage.sparks().playCount, 0);
}

}  // namespace
