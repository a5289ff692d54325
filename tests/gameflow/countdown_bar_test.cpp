// The countdown bar over stand-in partners: the turn's length in frames for every member, the
// one warning per turn and where each level cuts it, the refill, the freezes, and a long frame.
#include <gtest/gtest.h>

#include "bar_stage.hpp"
#include "roster/roster.hpp"
#include "support/type_names.hpp"

namespace {

using namespace flow_testing;

// Running frames until the single-precision sum of per-frame advances reaches `limit`.
int framesToReach(float limit, float perFrame) {
    int frames = 0;
    for (float t = 0.0f; t < limit; t += perFrame) ++frames;
    return frames;
}

// One member: its class, its turn at moves123 = 3 in tenths of a second, and whether it cuts
// the warning when the round is handed back (easy) rather than on refills (hard, crazy).
template <class Bar, int TurnTenths, bool CutsAtRoundEnd>
struct Member {
    using Class = Bar;
    static constexpr float kTurnSeconds = static_cast<float>(TurnTenths) / 10.0f;
    static constexpr bool kCutsAtRoundEnd = CutsAtRoundEnd;
};

// Named after the game class each stands for, so the tests read EveryMember/TimerHard.
struct TimerEasy : Member<EasyPlayBar, 60, true> {
    static constexpr const char* kName = "TimerEasy";
};
struct TimerHard : Member<HardPlayBar, 45, false> {
    static constexpr const char* kName = "TimerHard";
};
struct TimerCrazy : Member<CrazyPlayBar, 36, false> {
    static constexpr const char* kName = "TimerCrazy";
};
struct RTimerEasy : Member<EasyReviveBar, 60, true> {
    static constexpr const char* kName = "RTimerEasy";
};
struct RRTimerHard : Member<HardReviveBar, 45, false> {
    static constexpr const char* kName = "RRTimerHard";
};
struct RRRTimerCrazy : Member<CrazyReviveBar, 36, false> {
    static constexpr const char* kName = "RRRTimerCrazy";
};

using Members =
    testing::Types<TimerEasy, TimerHard, TimerCrazy, RTimerEasy, RRTimerHard, RRRTimerCrazy>;

template <class M>
class EveryMember : public testing::Test {};
TYPED_TEST_SUITE(EveryMember, Members, testing_support::NamedTypes);

TYPED_TEST(EveryMember, TurnRunsOutAfterMovesTimesFactorSecondsWithOneWarningAt70Percent) {
    const float dt = 1.0f / 60.0f;
    BarStage<typename TypeParam::Class> stage(dt);
    stage.guide().canMove = true;
    const float perFrame = dt * (1.0f / TypeParam::kTurnSeconds);
    const int filled = framesToReach(1.0f, perFrame);  // t reaches 1 in this frame's advance
    const int warned = framesToReach(0.7f, perFrame) + 1;
    ASSERT_NEAR(filled, TypeParam::kTurnSeconds * 60.0f, 1.0);

    for (int f = 1; f <= filled; ++f) {
        stage.host().step();
        ASSERT_FALSE(stage.bar().isOver) << "frame " << f;
        ASSERT_GT(stage.scale().x, 0.0f) << "frame " << f;
        ASSERT_EQ(stage.warning().playCount, f >= warned ? 1 : 0) << "frame " << f;
    }
    // The next running frame starts with t >= 1: the bar shows exactly 0 and the time is up.
    stage.host().step();
    EXPECT_TRUE(stage.bar().isOver);
    EXPECT_EQ(stage.scale(), runtime::Vec3(0.0f, 1.0f, 1.0f));
    EXPECT_EQ(stage.bar().x, 0.0f);
    EXPECT_FALSE(stage.warning().playing);
    // Empty, it runs on at 0 with no further warning.
    stage.host().step(30);
    EXPECT_TRUE(stage.bar().isOver);
    EXPECT_EQ(stage.scale().x, 0.0f);
    EXPECT_EQ(stage.warning().playCount, 1);
    EXPECT_EQ(stage.warning().clip, "hurry");
}

TYPED_TEST(EveryMember, WarningIsCutWhenTheRoundIsHandedBackOnEasyAndOnRefillsOtherwise) {
    BarStage<typename TypeParam::Class> stage;
    auto warnNow = [&] {
        while (stage.warning().playCount == 0 || !stage.warning().playing) stage.host().step();
    };
    stage.guide().canMove = true;
    warnNow();

    // The guide takes the round back: the bar refills.
    stage.guide().canMove = false;
    stage.host().step();
    EXPECT_EQ(stage.scale(), runtime::Vec3(1.0f));
    EXPECT_EQ(stage.warning().playing, TypeParam::kCutsAtRoundEnd);
    stage.warning().stop();

    // The next turn warns again (the refill re-armed it); a cleared round's hand-back is seen.
    stage.guide().canMove = true;
    warnNow();
    EXPECT_EQ(stage.warning().playCount, 2);
    stage.piece().MoveOnToNextRound = true;
    stage.host().step();
    EXPECT_EQ(stage.warning().playing, !TypeParam::kCutsAtRoundEnd);

    // A wrong step cuts it on every level.
    stage.warning().play();
    stage.piece().isOver = true;
    stage.host().step();
    EXPECT_FALSE(stage.warning().playing);
}

// Whatever else holds, a frame in which the guide demonstrates starts the next turn afresh.
struct RefillCase {
    const char* what;
    bool timerstop;
    bool wrongStep;
    bool emptied;
};

void PrintTo(const RefillCase& c, std::ostream* os) {
    *os << c.what;
}

class Refill : public testing::TestWithParam<RefillCase> {};

TEST_P(Refill, FillsTheBarResetsTheTurnAndRearmsTheWarning) {
    const RefillCase& c = GetParam();
    BarStage<HardPlayBar> stage;
    stage.guide().canMove = true;
    if (c.emptied) {
        ASSERT_GT(stage.stepUntilOver(), 0);
    } else {
        while (stage.warning().playCount == 0) stage.host().step();
    }
    stage.piece().timerstop = c.timerstop;
    stage.piece().isOver = c.wrongStep;
    stage.guide().canMove = false;
    stage.host().step();
    EXPECT_EQ(stage.scale(), runtime::Vec3(1.0f));
    EXPECT_EQ(stage.bar().elapsedFraction(), 0.0f);
    EXPECT_EQ(stage.bar().isOver, c.emptied);  // the bar's own latch is never cleared

    stage.piece().timerstop = false;
    stage.piece().isOver = false;
    stage.guide().canMove = true;
    stage.host().step();
    EXPECT_EQ(stage.scale().x, 1.0f);
    while (stage.warning().playCount == 1) stage.host().step();
    EXPECT_EQ(stage.warning().playCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Flags, Refill,
                         testing::Values(RefillCase{"nothing", false, false, false},
                                         RefillCase{"timerstop", true, false, false},
                                         RefillCase{"wrongStep", false, true, false},
                                         RefillCase{"emptied", false, false, true}),
                         [](const testing::TestParamInfo<RefillCase>& p) {
                             return std::string(p.param.what);
                         });

// A cleared round (timerstop) holds the bar until its pause ends; a wrong step holds it for good
// and never counts as time up.
TEST(CountdownBar, FreezesWhileTheRoundIsClearedAndAfterAWrongStep) {
    for (const bool wrongStep : {false, true}) {
        SCOPED_TRACE(wrongStep ? "wrong step" : "timerstop");
        BarStage<EasyPlayBar> stage;
        stage.guide().canMove = true;
        stage.host().step(200);
        const runtime::Vec3 held = stage.scale();
        const float t = stage.bar().elapsedFraction();
        ASSERT_LT(held.x, 1.0f);
        (wrongStep ? stage.piece().isOver : stage.piece().timerstop) = true;
        stage.host().step(1000);
        EXPECT_EQ(stage.scale(), held);
        EXPECT_EQ(stage.bar().elapsedFraction(), t);
        EXPECT_FALSE(stage.bar().isOver);
        if (!wrongStep) {
            stage.piece().timerstop = false;
            stage.host().step();
            EXPECT_GT(stage.bar().elapsedFraction(), t);
        }
    }
}

TEST(CountdownBar, LongFrameEmptiesTheBarAndRaisesIsOverOnTheNextRunningFrame) {
    BarStage<CrazyPlayBar> stage;
    stage.guide().canMove = true;
    stage.host().step(10);
    const float before = stage.bar().elapsedFraction();
    stage.host().stepWith(3600.0f);             // the application was paused for an hour
    EXPECT_EQ(stage.scale().x, 1.0f - before);  // this frame still shows the time before it
    EXPECT_FALSE(stage.bar().isOver);
    EXPECT_GT(stage.bar().elapsedFraction(), 1.0f);
    stage.host().step();
    EXPECT_EQ(stage.scale().x, 0.0f);
    EXPECT_TRUE(stage.bar().isOver);
}

TEST(CountdownBar, FirstFrameAppliesTheStoredVolumeOrFullVolume) {
    for (const bool stored : {true, false}) {
        BarStage<EasyPlayBar> stage;
        if (stored) stage.runtime().settings().setFloat(game::keys::kVolume, 0.0f);
        stage.runtime().setListenerVolume(0.5f);
        stage.host().step();
        EXPECT_EQ(stage.runtime().listenerVolume(), stored ? 0.0f : 1.0f);
        EXPECT_EQ(stage.warning().clip, "hurry");
    }
}

TEST(CountdownBar, WithoutAPartnerItHoldsStillAndWithoutItsImageItStillTimesTheTurn) {
    for (const char* missing : {"Sphere", "Character"}) {
        BarStage<EasyPlayBar> stage(1.0f / 60.0f, missing);
        if (stage.has("Sphere")) stage.guide().canMove = true;
        stage.host().step(1000);
        EXPECT_EQ(stage.scale(), runtime::Vec3(1.0f)) << missing;
        EXPECT_FALSE(stage.bar().isOver) << missing;
    }
    BarStage<EasyPlayBar> stage(1.0f / 60.0f, "TimerBar");
    stage.guide().canMove = true;
    EXPECT_GT(stage.stepUntilOver(1000), 0);
    EXPECT_EQ(stage.warning().playCount, 1);
}

}  // namespace
