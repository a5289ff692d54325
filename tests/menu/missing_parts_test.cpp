// Menu behaviours in a scene that gives them none of their partners, sounds or images: every
// operation still does what it can and nothing crashes.
#include <gtest/gtest.h>

#include "menu/exit_tutorial.hpp"
#include "menu/play.hpp"
#include "menu/starscount.hpp"
#include "menu/tut_manager.hpp"
#include "menu/unlock_level.hpp"
#include "menu_stage.hpp"

namespace {

using menu_testing::MenuStage;

// The scene holds the behaviours alone, so the calls must pass over partners they cannot find.
// What stays checkable is the selector index, the star count, the lock flags and the scene name.
TEST(MenuWithoutParts, OperationsDoWhatTheyCanWithoutCrashing) {
    MenuStage stage;
    stage.fixture().writeScene("Bare", R"({"objects": [
        {"name": "DifficultyButton", "behaviours": [{"class": "Difficulty"}]},
        {"name": "Starter", "behaviours": [{"class": "Play"}]},
        {"name": "Hard", "behaviours": [{"class": "UnlockLevel"}]},
        {"name": "Crazy", "behaviours": [{"class": "UnlockLevel2"}]},
        {"name": "Counter", "behaviours": [{"class": "starscount"}]},
        {"name": "Tutorial", "behaviours": [{"class": "TutManager"}, {"class": "ExitTutorial"}]}]})");
    stage.settings().setInt("starsscore", 100);
    ASSERT_TRUE(stage.host().loadScene("Bare"));
    stage.host().step();
    auto& selector = stage.selector();
    // x starts at 1, so three presses give 2, 0 and 1. The last one applies mode 0, which is why
    // PlayGame below loads SampleScene.
    for (float next : {2.0f, 0.0f, 1.0f}) {
        selector.PlayDifficulty();
        EXPECT_EQ(selector.x, next);
    }
    stage.object("Tutorial").behaviour<game::TutManager>()->ChooseMode();
    stage.object("Tutorial").behaviour<game::ExitTutorial>()->ExitTut();
    // Crazy costs all 100 stars and leaves 0. With hard first, 50 would be left and crazy would be
    // refused instead.
    stage.object("Crazy").behaviour<game::UnlockLevel2>()->UnlockingLevel2();  // accepted
    stage.object("Hard").behaviour<game::UnlockLevel>()->UnlockingLevel();     // refused: all spent
    // One 4 s frame outlasts the 3.5 s wait, so the end of the accepted unlock also runs without
    // its partners.
    stage.host().stepWith(4.0f);
    EXPECT_EQ(game::starscount::score, 0);
    EXPECT_EQ(game::Difficulty::unlock2, 0);
    EXPECT_EQ(game::Difficulty::unlock, 1);

    stage.object("Starter").behaviour<game::Play>()->PlayGame();
    stage.host().step();
    EXPECT_EQ(stage.sceneName(), "SampleScene");
}

TEST(MenuWithoutParts, PlayWithoutASelectorLoadsNothing) {
    MenuStage stage;
    stage.fixture().writeScene(
        "Bare", R"({"objects": [{"name": "Starter", "behaviours": [{"class": "Play"}]}]})");
    ASSERT_TRUE(stage.host().loadScene("Bare"));
    stage.host().step();
    stage.object("Starter").behaviour<game::Play>()->PlayGame();
    // A load takes effect after the frame, so without this step the unchanged name would prove
    // nothing.
    stage.host().step();
    EXPECT_EQ(stage.sceneName(), "Bare");
}

}  // namespace
