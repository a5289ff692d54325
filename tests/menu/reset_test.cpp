// The reset itself: stored progress and the run's own copy of it are both forgotten, and the
// menu is shown again as a first run shows it. Here a button calls it straight away; the real
// menu asks first (tests/scenarios/reset_question_test.cpp).
#include <gtest/gtest.h>

#include "menu/starscount.hpp"
#include "menu_stage.hpp"

namespace {

using menu_testing::MenuStage;

TEST(Reset, ForgetsAllProgressInStorageAndInMemoryAndRedrawsTheMenu) {
    MenuStage stage;
    runtime::Settings& s = stage.settings();
    for (const char* key : {"starsscore", "unlocked", "unlocked2", "highscore", "highscore2",
                            "highscore3", "ContScore"}) {
        s.setInt(key, 0);
    }
    s.setInt("starsscore", 120);
    s.setInt("highscore", 9);
    s.setFloat("volume", 0.0f);
    s.setFloat("moves123", 4.2f);
    s.setFloat("movementDuration", 1.2f);
    stage.loadMenu();
    const auto loads = stage.runtime().sceneLoads();

    stage.tap("ResetButton");
    EXPECT_EQ(stage.runtime().sceneLoads(), loads + 1);
    EXPECT_EQ(stage.sceneName(), "Menu");
    stage.host().step(2);
    EXPECT_EQ(game::starscount::score, 0);
    EXPECT_EQ(stage.text("StarCount").text, "0");
    // Only what the redrawn menu writes again: its star count.
    EXPECT_EQ(s.ints(), (runtime::Settings::IntMap{{"starsscore", 0}}));
    EXPECT_TRUE(s.floats().empty());
    EXPECT_EQ(game::Difficulty::unlock, 1);
    EXPECT_EQ(game::Difficulty::unlock2, 1);
    stage.tap("DifficultyButton");
    EXPECT_TRUE(stage.active("HardLock"));
    EXPECT_FALSE(stage.interactable("PlayButton"));
}

// The reset comes while an accepted unlock waits, in the very frame its wait ends, or just after.
TEST(Reset, LeavesNoUnlockOrNegativeCountBehindWhateverTheTimingOfAWaitingUnlock) {
    for (const int framesBeforeReset : {4, 12, 13}) {
        SCOPED_TRACE(framesBeforeReset);
        hosts::HeadlessOptions options;
        options.dt = 0.25f;
        MenuStage stage(options);
        stage.settings().setInt("starsscore", 50);
        stage.loadMenu();
        stage.tap("UnlockHardButton");
        stage.host().step(framesBeforeReset);
        stage.tap("ResetButton");
        stage.host().step(20);
        EXPECT_EQ(game::starscount::score, 0);
        EXPECT_EQ(stage.settings().getInt("starsscore", -1), 0);
        EXPECT_EQ(game::Difficulty::unlock, 1);
        EXPECT_FALSE(stage.settings().hasInt("unlocked"));
    }
}

}  // namespace
