// Unlocking the hard and crazy levels with stars: the price test, the shake of a refusal, the
// 3.5 s wait of an accepted tap and what it changes, and the taps that must not charge again.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "menu/star_hold.hpp"
#include "menu/starscount.hpp"
#include "menu_stage.hpp"

namespace {

using menu_testing::MenuStage;

// Quarter-second frames: the 3.5 s wait is 14 frames after the tap.
hosts::HeadlessOptions quarterSeconds() {
    hosts::HeadlessOptions o;
    o.dt = 0.25f;
    return o;
}

// One unlock button and the objects of its scene data.
struct Level {
    const char* button;
    const char* lock;
    const char* refused;
    const char* accepted;
    const char* sparkle;
    const char* key;
    int selectorTaps;  // taps that bring this level on show
    const char* scene;
    int price;
};

const Level kHard{"UnlockHardButton", "HardLock", "Refused",   "Accepted", "Sparkle",
                  "unlocked",         1,          "HardScene", 50};
const Level kCrazy{"UnlockCrazyButton", "CrazyLock", "Refused2",   "Accepted2", "Sparkle2",
                   "unlocked2",         2,           "CrazyScene", 100};

int& flagOf(const Level& level) {
    return &level == &kHard ? game::Difficulty::unlock : game::Difficulty::unlock2;
}

int sparkles(MenuStage& stage, const Level& level) {
    return stage.object(level.sparkle).get<runtime::ParticleEffect>()->playCount;
}

float zAngle(MenuStage& stage, const char* name) {
    return runtime::eulerDegreesFromRotation(stage.object(name).worldRotation()).z;
}

// The menu with `stars` stored and the level on show, locked.
void showLockedLevel(MenuStage& stage, const Level& level, int stars) {
    stage.settings().setInt("starsscore", stars);
    stage.loadMenu();
    for (int i = 0; i < level.selectorTaps; ++i) stage.tap("DifficultyButton");
    ASSERT_TRUE(stage.active(level.lock));
    ASSERT_FALSE(stage.interactable("PlayButton"));
}

struct PriceCase {
    const char* name;
    const Level* level;
    int stars;
};

void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.name;
}

// ---- accepted

class AcceptedUnlock : public testing::TestWithParam<PriceCase> {};

TEST_P(AcceptedUnlock, SpendsThePriceAndOpensTheLevelWhenTheWaitEnds) {
    const Level& level = *GetParam().level;
    const int stars = GetParam().stars;
    MenuStage stage(quarterSeconds());
    showLockedLevel(stage, level, stars);
    stage.tap(level.button);
    EXPECT_EQ(stage.plays(level.accepted), 1);
    EXPECT_EQ(sparkles(stage, level), 1);
    EXPECT_EQ(stage.plays(level.refused), 0);

    // Until the wait ends nothing is spent or opened.
    stage.host().step(13);
    EXPECT_EQ(game::starscount::score, stars);
    EXPECT_EQ(stage.text("StarCount").text, std::to_string(stars));
    EXPECT_EQ(flagOf(level), 1);
    EXPECT_FALSE(stage.settings().hasInt(level.key));
    EXPECT_TRUE(stage.active(level.lock));
    EXPECT_FALSE(stage.interactable("PlayButton"));

    stage.host().step();  // 3.5 s after the tap
    EXPECT_EQ(game::starscount::score, stars - level.price);
    EXPECT_EQ(stage.settings().getInt("starsscore", -1), stars - level.price);
    EXPECT_EQ(flagOf(level), 0);
    EXPECT_EQ(stage.settings().getInt(level.key, -1), 0);
    EXPECT_FALSE(stage.active(level.lock));
    EXPECT_TRUE(stage.interactable("PlayButton"));
    stage.host().step();
    EXPECT_EQ(stage.text("StarCount").text, std::to_string(stars - level.price));
    EXPECT_EQ(game::StarHold::heldByAll(), 0);

    stage.tap("PlayButton");
    EXPECT_EQ(stage.sceneName(), level.scene);
}

INSTANTIATE_TEST_SUITE_P(Table, AcceptedUnlock,
                         testing::Values(PriceCase{"HardExactly50", &kHard, 50},
                                         PriceCase{"Hard120", &kHard, 120},
                                         PriceCase{"CrazyExactly100", &kCrazy, 100},
                                         PriceCase{"Crazy150", &kCrazy, 150}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- refused

class RefusedUnlock : public testing::TestWithParam<PriceCase> {};

TEST_P(RefusedUnlock, PlaysTheRefusalAndShakesBackToWhereTheButtonWas) {
    const Level& level = *GetParam().level;
    const int stars = GetParam().stars;
    MenuStage stage(quarterSeconds());
    stage.random().queueFloats({1.0f});  // the turn: +10 degrees about z
    showLockedLevel(stage, level, stars);
    const runtime::Quat rest = stage.object(level.button).worldRotation();
    const float restZ = zAngle(stage, level.button);

    stage.tap(level.button);
    EXPECT_EQ(stage.plays(level.refused), 1);
    EXPECT_EQ(stage.plays(level.accepted), 0);
    EXPECT_EQ(sparkles(stage, level), 0);
    EXPECT_NEAR(zAngle(stage, level.button), restZ + 10.0f, 1e-3f);
    stage.host().step(20);
    EXPECT_EQ(stage.object(level.button).worldRotation(), rest);

    EXPECT_EQ(game::starscount::score, stars);
    EXPECT_EQ(stage.settings().getInt("starsscore", -1), stars);
    EXPECT_EQ(flagOf(level), 1);
    EXPECT_FALSE(stage.settings().hasInt(level.key));
    EXPECT_TRUE(stage.active(level.lock));
    EXPECT_FALSE(stage.interactable("PlayButton"));
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedUnlock,
                         testing::Values(PriceCase{"Hard49", &kHard, 49},
                                         PriceCase{"Crazy99", &kCrazy, 99},
                                         PriceCase{"CrazyWithNone", &kCrazy, 0},
                                         PriceCase{"HardBelowZero", &kHard, -2147483647 - 1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Unlock, RefusalsDuringAShakeStillEndAtTheStartOrientation) {
    MenuStage stage;  // 1/60 s frames: the shake lasts six of them
    stage.random().queueFloats({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    showLockedLevel(stage, kHard, 10);
    const runtime::Quat rest = stage.object(kHard.button).worldRotation();
    stage.tap(kHard.button);
    stage.tap(kHard.button);  // while the first shake runs
    EXPECT_EQ(stage.plays(kHard.refused), 2);
    EXPECT_NE(stage.object(kHard.button).worldRotation(), rest);
    stage.host().step(30);
    EXPECT_EQ(stage.object(kHard.button).worldRotation(), rest);
}

// Paying for one level opens that level only: if the selector moved on to the other level, still
// locked, the play button stays off when the wait ends, and comes on once the paid level is shown.
TEST(Unlock, TheWaitDoesNotOpenPlayForTheOtherLockedLevelOnShow) {
    struct Case {
        const Level* paid;
        int tapsToOther;  // from the paid level on show to the other level on show
        const Level* other;
        int tapsBack;  // from the other level back to the paid one
    };
    for (const Case c : {Case{&kHard, 1, &kCrazy, 2}, Case{&kCrazy, 2, &kHard, 1}}) {
        SCOPED_TRACE(c.paid->button);
        MenuStage stage(quarterSeconds());
        showLockedLevel(stage, *c.paid, 150);
        stage.tap(c.paid->button);
        for (int i = 0; i < c.tapsToOther; ++i) stage.tap("DifficultyButton");
        ASSERT_TRUE(stage.active(c.other->lock));
        ASSERT_EQ(flagOf(*c.paid), 1);  // still waiting
        stage.host().step(20);
        EXPECT_EQ(flagOf(*c.paid), 0);
        EXPECT_FALSE(stage.active(c.paid->lock));
        EXPECT_TRUE(stage.active(c.other->lock));
        EXPECT_FALSE(stage.interactable("PlayButton"));
        stage.tap("PlayButton");
        EXPECT_EQ(stage.sceneName(), "Menu");

        for (int i = 0; i < c.tapsBack; ++i) stage.tap("DifficultyButton");
        EXPECT_TRUE(stage.interactable("PlayButton"));
        stage.tap("PlayButton");
        EXPECT_EQ(stage.sceneName(), c.paid->scene);
    }
}

// ---- taps that must not charge again

TEST(Unlock, ASecondTapWhileTheUnlockWaitsDoesNothing) {
    MenuStage stage(quarterSeconds());
    showLockedLevel(stage, kHard, 60);
    stage.tap(kHard.button);
    stage.host().step(4);
    stage.tap(kHard.button);
    EXPECT_EQ(stage.plays(kHard.accepted), 1);
    EXPECT_EQ(stage.plays(kHard.refused), 0);
    EXPECT_EQ(sparkles(stage, kHard), 1);
    stage.host().step(20);
    EXPECT_EQ(game::starscount::score, 10);
    EXPECT_EQ(stage.settings().getInt("starsscore", -1), 10);
}

TEST(Unlock, ATapOnALevelAlreadyUnlockedDoesNothing) {
    struct Case {
        const char* how;
        bool stored;  // unlocked in storage, else only in this run's flag
    };
    for (const Case c : {Case{"stored", true}, Case{"earlier in this run", false}}) {
        SCOPED_TRACE(c.how);
        MenuStage stage(quarterSeconds());
        if (c.stored) {
            stage.settings().setInt("unlocked", 0);
        } else {
            game::Difficulty::unlock = 0;
        }
        stage.settings().setInt("starsscore", 80);
        stage.loadMenu();
        const runtime::Quat rest = stage.object(kHard.button).worldRotation();
        stage.tap(kHard.button);
        EXPECT_EQ(stage.object(kHard.button).worldRotation(), rest);
        stage.host().step(20);
        EXPECT_EQ(stage.plays(kHard.accepted) + stage.plays(kHard.refused) + sparkles(stage, kHard),
                  0);
        EXPECT_EQ(game::starscount::score, 80);
        EXPECT_EQ(stage.settings().getInt("starsscore", -1), 80);
    }
}

TEST(Unlock, StarsHeldByOneWaitingUnlockCannotPayForTheOther) {
    struct Case {
        int stars;
        bool crazyAccepted;
        int left;
    };
    for (const Case c : {Case{120, false, 70}, Case{150, true, 0}}) {
        SCOPED_TRACE(c.stars);
        MenuStage stage(quarterSeconds());
        stage.settings().setInt("starsscore", c.stars);
        stage.loadMenu();
        stage.tap(kHard.button);
        stage.tap(kCrazy.button);
        EXPECT_EQ(stage.plays(kCrazy.accepted), c.crazyAccepted ? 1 : 0);
        EXPECT_EQ(stage.plays(kCrazy.refused), c.crazyAccepted ? 0 : 1);
        stage.host().step(20);
        EXPECT_EQ(game::starscount::score, c.left);
        EXPECT_EQ(stage.settings().getInt("starsscore", -1), c.left);
        EXPECT_EQ(game::Difficulty::unlock, 0);
        EXPECT_EQ(game::Difficulty::unlock2, c.crazyAccepted ? 0 : 1);
    }
}

TEST(Unlock, LeavingTheMenuBeforeTheWaitEndsSpendsNothing) {
    MenuStage stage(quarterSeconds());
    showLockedLevel(stage, kHard, 50);
    stage.tap(kHard.button);
    stage.host().step(8);
    ASSERT_TRUE(stage.host().loadScene("SampleScene"));
    stage.host().step(20);
    EXPECT_EQ(game::starscount::score, 50);
    EXPECT_EQ(stage.settings().getInt("starsscore", -1), 50);
    EXPECT_EQ(game::Difficulty::unlock, 1);
    EXPECT_FALSE(stage.settings().hasInt("unlocked"));
    EXPECT_EQ(game::StarHold::heldByAll(), 0);

    // Back in the menu the same stars buy the level.
    stage.loadMenu();
    stage.tap(kHard.button);
    stage.host().step(14);
    EXPECT_EQ(game::starscount::score, 0);
    EXPECT_EQ(game::Difficulty::unlock, 0);
}

}  // namespace
