// RESET in the real menu asks before it wipes: one tap changes nothing stored, every way out of
// the question keeps everything, and only its own RESET forgets the progress.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "menu/difficulty.hpp"
#include "menu/reset.hpp"
#include "menu/starscount.hpp"
#include "roster/roster.hpp"
#include "runtime/ui_layout.hpp"
#include "scenarios/game_fixture.hpp"

namespace {

class ResetQuestion : public testing::Test {
protected:
    void SetUp() override {
        runtime::Settings& s = game_.runtime().settings();
        s.setInt("starsscore", 120);
        s.setInt("highscore", 60);
        s.setInt("highscore2", 12);
        s.setInt("unlocked", 0);  // 0: unlocked
        s.setInt("unlocked2", 0);
        s.setFloat("volume", 1.0f);
        ASSERT_TRUE(game_.host().loadScene(game::scenes::kMenu));
        game_.host().step();
        ints_ = s.ints();
        floats_ = s.floats();
    }

    hosts::HeadlessHost& host() { return game_.host(); }
    runtime::Runtime& runtime() { return game_.runtime(); }

    runtime::GameObject& object(const std::string& name) {
        for (runtime::GameObject* o : runtime().scene().objects()) {
            if (!o->destroyed() && o->name() == name) return *o;
        }
        throw std::logic_error("no object named " + name);
    }
    runtime::Vec2 centreOf(const std::string& name) {
        auto rect = runtime::screenRect(object(name), runtime().screenSize());
        if (!rect) throw std::logic_error(name + " is not on screen");
        return rect->centre();
    }
    void tap(const std::string& name) {
        host().tap(centreOf(name));
        host().step(2);
    }
    // The rule's state: it changes at once, while the panel may still be drawn on its way out.
    bool asking() { return object("ResetButton").behaviour<game::reset>()->asking(); }
    bool drawn() { return runtime::shownOnScreen(object("ResetPanel")); }
    int plays(const std::string& sound) {
        return object(sound).get<runtime::AudioSource>()->playCount;
    }
    // RESET tapped and the question given the time it takes to show.
    void ask() {
        tap("ResetButton");
        ASSERT_TRUE(asking());
        host().step(20);
    }
    void expectEverythingKept() {
        EXPECT_EQ(runtime().settings().ints(), ints_);
        EXPECT_EQ(runtime().settings().floats(), floats_);
        EXPECT_EQ(game::starscount::score, 120);
        EXPECT_EQ(game::Difficulty::unlock, 0);
        EXPECT_EQ(game::Difficulty::unlock2, 0);
        EXPECT_EQ(object("StarCount").firstTextInTree()->text, "120");
    }

    scenarios::GameFixture game_;
    runtime::Settings::IntMap ints_;
    runtime::Settings::FloatMap floats_;
};

TEST_F(ResetQuestion, OneTapOnResetOnlyAsksWithAClick) {
    const auto loads = runtime().sceneLoads();
    EXPECT_FALSE(asking());
    tap("ResetButton");
    EXPECT_TRUE(asking());
    EXPECT_TRUE(drawn());
    EXPECT_EQ(plays("ResetClick"), 1);
    host().step(120);
    expectEverythingKept();
    EXPECT_EQ(runtime().sceneLoads(), loads);
    EXPECT_TRUE(asking());
}

// Every way out but the question's own RESET: the question closes with a click and nothing
// stored or held in memory changes; Escape and Back are the question's, so the game goes on.
TEST_F(ResetQuestion, CancelATapOutsideEscapeAndBackKeepEverything) {
    struct Way {
        const char* name;
        std::function<void()> take;
    };
    const Way ways[] = {
        {"CANCEL", [&] { tap("ResetCancelButton"); }},
        {"a tap outside the panel",
         [&] {
             host().tap({5.0f, runtime().screenSize().y * 0.5f});
             host().step(2);
         }},
        {"Escape",
         [&] {
             host().pressKey(runtime::Key::Escape);
             host().step();
         }},
        {"Back",
         [&] {
             host().pressKey(runtime::Key::Back);
             host().step();
         }},
    };
    int cancels = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ask();
        way.take();
        EXPECT_FALSE(asking());
        EXPECT_EQ(plays("ResetCancelClick"), ++cancels);
        EXPECT_FALSE(host().quitAsked());
        host().step(15);  // 0.25 s after it was answered: eased out
        EXPECT_FALSE(drawn());
        expectEverythingKept();
    }
    // With the question closed, Escape is the menu's again.
    host().pressKey(runtime::Key::Escape);
    host().step();
    EXPECT_TRUE(host().quitAsked());
}

// A tap on the panel itself, between its words, answers nothing.
TEST_F(ResetQuestion, ATapOnThePanelBesideItsButtonsKeepsAsking) {
    ask();
    const runtime::Vec2 title = centreOf("ResetQuestion");
    host().tap(title);
    host().step(2);
    EXPECT_TRUE(asking());
    expectEverythingKept();
}

// A quick second tap, or a finger already down, meets the question while it eases in: neither
// may answer it.
TEST_F(ResetQuestion, PressesThatBeginBeforeTheQuestionHasShownAnswerNothing) {
    tap("ResetButton");
    for (const char* answer : {"ResetConfirmButton", "ResetCancelButton", "ResetOutside"}) {
        SCOPED_TRACE(answer);
        host().tap(centreOf(answer));
        host().step(2);
        EXPECT_TRUE(asking());
    }
    host().touchDown(centreOf("ResetConfirmButton"));
    host().step(30);  // fully shown while the finger is down
    host().touchUp();
    host().step(2);
    EXPECT_TRUE(asking());
    expectEverythingKept();
}

// CANCEL ends the question at once and the panel eases out after (150-250 ms): while it is still
// drawn, nothing in it answers, however it is pressed.
TEST_F(ResetQuestion, TheQuestionEasesOutAnsweringNothingOnTheWay) {
    for (const char* answer : {"ResetConfirmButton", "ResetCancelButton", "ResetOutside"}) {
        SCOPED_TRACE(answer);
        ask();
        const int cancels = plays("ResetCancelClick");
        host().tap(centreOf("ResetCancelButton"));
        host().step(2);  // the click comes as the finger lifts
        ASSERT_FALSE(asking());
        EXPECT_TRUE(drawn());
        const float alphaAt = object("ResetPanel").get<runtime::Image>()->colour.a;
        host().tap(centreOf(answer));
        host().step(2);
        EXPECT_TRUE(drawn()) << "still on its way out";
        EXPECT_LT(object("ResetPanel").get<runtime::Image>()->colour.a, alphaAt);
        EXPECT_FALSE(asking());
        EXPECT_EQ(plays("ResetCancelClick"), cancels + 1);
        int frames = 3;
        while (drawn() && frames < 60) {
            host().step();
            ++frames;
        }
        EXPECT_GE(frames, 9);  // 150 ms at 60 frames a second
        EXPECT_LE(frames, 15);
        expectEverythingKept();
    }
}

TEST_F(ResetQuestion, ResetInTheQuestionWipesEverythingAndTheMenuSaysSo) {
    ask();
    const auto loads = runtime().sceneLoads();
    tap("ResetConfirmButton");
    EXPECT_EQ(runtime().sceneLoads(), loads + 1);
    EXPECT_EQ(runtime().sceneName(), game::scenes::kMenu);
    host().step(2);
    // Only what the new menu writes again: its star count.
    EXPECT_EQ(runtime().settings().ints(), (runtime::Settings::IntMap{{"starsscore", 0}}));
    EXPECT_TRUE(runtime().settings().floats().empty());
    EXPECT_EQ(game::starscount::score, 0);
    EXPECT_EQ(game::Difficulty::unlock, 1);
    EXPECT_EQ(game::Difficulty::unlock2, 1);
    EXPECT_EQ(object("StarCount").firstTextInTree()->text, "0");
    EXPECT_FALSE(asking());
    EXPECT_TRUE(object("ResetNotice").activeSelf());
    host().step(180);
    EXPECT_FALSE(object("ResetNotice").activeSelf());
    // A later menu is an ordinary one.
    ASSERT_TRUE(host().loadScene(game::scenes::kMenu));
    host().step();
    EXPECT_FALSE(object("ResetNotice").activeSelf());
}

}  // namespace
