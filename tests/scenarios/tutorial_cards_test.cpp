// The tutorial in the real menu: its cards step on with NEXT, every way out closes the panel at
// once as TutManager and ExitTutorial always did while the card eases out, every opening starts
// at the first card, and the card fits whole on every screen shape.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "menu/tutorial_cards.hpp"
#include "roster/roster.hpp"
#include "runtime/ui_layout.hpp"
#include "scenarios/game_fixture.hpp"

namespace {

class TutorialCards : public testing::Test {
protected:
    void SetUp() override {
        game_.runtime().settings().setFloat(game::keys::kVolume, 1.0f);
        ASSERT_TRUE(game_.host().loadScene(game::scenes::kMenu));
        game_.host().step();
    }

    hosts::HeadlessHost& host() { return game_.host(); }
    runtime::GameObject& object(const std::string& name) {
        // Inactive ones too: the card and its pages are switched off while hidden.
        for (runtime::GameObject* o : game_.runtime().scene().objects()) {
            if (!o->destroyed() && o->name() == name) return *o;
        }
        throw std::logic_error("no object " + name);
    }
    void tap(const std::string& name) {
        const auto rect = runtime::screenRect(object(name), game_.runtime().screenSize());
        if (!rect) throw std::logic_error(name + " is not on screen");
        host().tap(rect->centre());
        host().step(2);
    }
    const game::TutorialCards& cards() {
        return *object("TutorialPanel").behaviour<game::TutorialCards>();
    }
    int plays(const std::string& source) {
        return object(source).get<runtime::AudioSource>()->playCount;
    }
    bool pressable(const std::string& name) {
        return object(name).activeInHierarchy() &&
               object(name).get<runtime::Button>()->interactable;
    }
    // The three things the rules switch, and nothing else.
    void expectRulesState(bool open) {
        EXPECT_EQ(object("TutorialPanel").get<runtime::Image>()->enabled, open);
        EXPECT_EQ(object("ExitTutorialButton").get<runtime::Button>()->interactable, open);
        EXPECT_EQ(object("MenuSphere").get<runtime::Renderer>()->visible, !open);
    }
    void openAndSettle() {
        tap("TutorialButton");
        host().step(20);
    }

    scenarios::GameFixture game_;
};

TEST_F(TutorialCards, OpensAtTheRuleAndStepsToTheTurnedLine) {
    expectRulesState(false);
    EXPECT_FALSE(object("TutorialCard").activeInHierarchy());

    tap("TutorialButton");
    expectRulesState(true);
    EXPECT_TRUE(object("TutorialRule").activeInHierarchy());
    EXPECT_FALSE(object("TutorialTurn").activeInHierarchy());
    // Still easing in: shown in part, and NEXT not yet pressable.
    EXPECT_GT(cards().shown(), 0.0f);
    EXPECT_LT(cards().shown(), 1.0f);
    EXPECT_FALSE(pressable("TutorialNextButton"));
    host().step(20);
    EXPECT_EQ(cards().shown(), 1.0f);
    ASSERT_TRUE(pressable("TutorialNextButton"));

    const int clicks = plays("TutorialNextButtonSound");
    tap("TutorialNextButton");
    EXPECT_EQ(plays("TutorialNextButtonSound"), clicks + 1);
    EXPECT_EQ(cards().page(), 1);
    EXPECT_FALSE(object("TutorialRule").activeInHierarchy());
    EXPECT_TRUE(object("TutorialTurn").activeInHierarchy());
    EXPECT_TRUE(pressable("TutorialDoneButton"));
    // The dots say which card shows by size as well as colour.
    EXPECT_GT(object("TutorialDot2").get<runtime::RectLayout>()->size.x,
              object("TutorialDot1").get<runtime::RectLayout>()->size.x);
    expectRulesState(true);
}

struct Way {
    const char* name;
    bool afterNext;  // DONE is on the last card
    std::function<void()> close;
};

TEST_F(TutorialCards, EveryWayOutClosesAtOnceWithItsSoundAndEasesTheCardOut) {
    const Way ways[] = {
        {"close control", false, [&] { tap("ExitTutorialButton"); }},
        {"DONE", true, [&] { tap("TutorialDoneButton"); }},
        {"Escape", false,
         [&] {
             host().pressKey(runtime::Key::Escape);
             host().step();
         }},
        {"Back", true,
         [&] {
             host().pressKey(runtime::Key::Back);
             host().step();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        openAndSettle();
        if (way.afterNext) tap("TutorialNextButton");
        const int closes = plays("ExitTutorialButtonSound") + plays("TutorialDoneButtonSound");
        way.close();
        EXPECT_EQ(plays("ExitTutorialButtonSound") + plays("TutorialDoneButtonSound"), closes + 1);
        expectRulesState(false);
        EXPECT_FALSE(host().quitAsked());
        // Not a cut: the card is still going, and nothing on it takes a press.
        host().step();
        EXPECT_TRUE(object("TutorialCard").activeInHierarchy());
        EXPECT_GT(cards().shown(), 0.0f);
        EXPECT_FALSE(pressable("TutorialNextButton"));
        EXPECT_FALSE(pressable("TutorialDoneButton"));
        host().step(20);
        EXPECT_EQ(cards().shown(), 0.0f);
        EXPECT_FALSE(object("TutorialCard").activeInHierarchy());
    }
    // Closed, Escape is the menu's again.
    host().pressKey(runtime::Key::Escape);
    host().step();
    EXPECT_TRUE(host().quitAsked());
}

TEST_F(TutorialCards, EveryOpeningStartsAtTheFirstCard) {
    openAndSettle();
    tap("TutorialNextButton");
    ASSERT_EQ(cards().page(), 1);
    tap("ExitTutorialButton");
    // Reopened before the card has eased out, and after.
    for (int wait : {2, 30}) {
        SCOPED_TRACE(wait);
        host().step(wait);
        tap("TutorialButton");
        expectRulesState(true);
        EXPECT_EQ(cards().page(), 0);
        EXPECT_TRUE(object("TutorialRule").activeInHierarchy());
        EXPECT_FALSE(object("TutorialTurn").activeInHierarchy());
        host().step(20);
        tap("TutorialNextButton");
        tap("ExitTutorialButton");
    }
}

// The line naming the keys shows only to a player who has pressed one, on every later opening
// too, and a tap does not take it away again.
TEST_F(TutorialCards, NamesTheKeysOnceAKeyWasPressed) {
    openAndSettle();
    EXPECT_TRUE(object("TutorialRuleText").activeInHierarchy());
    EXPECT_FALSE(object("TutorialRuleKeys").activeInHierarchy());
    tap("ExitTutorialButton");
    host().step(30);

    host().pressKey(runtime::Key::Tab);
    host().step();
    openAndSettle();
    EXPECT_TRUE(object("TutorialRuleKeys").activeInHierarchy());
    tap("TutorialNextButton");
    EXPECT_FALSE(object("TutorialRuleKeys").activeInHierarchy());  // it belongs to the first card
    tap("ExitTutorialButton");
    host().step(30);
    openAndSettle();
    EXPECT_TRUE(object("TutorialRuleKeys").activeInHierarchy());
}

// The layout's scale fits the card whole (portrait cards keep their own aspect; landscape gives
// one wide card): everything on it stays on the screen and on the card, whatever the shape.
TEST(TutorialCardFit, EveryPartStaysOnTheScreenAndOnTheCard) {
    for (const runtime::Vec2 size :
         {runtime::Vec2(390, 844), runtime::Vec2(360, 640), runtime::Vec2(768, 1024),
          runtime::Vec2(844, 390), runtime::Vec2(1280, 720)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        hosts::HeadlessOptions options;
        options.screenSize = size;
        scenarios::GameFixture game(options);
        ASSERT_TRUE(game.host().loadScene(game::scenes::kMenu));
        game.host().step();
        runtime::Scene& scene = game.runtime().scene();
        const auto opener = runtime::screenRect(*scene.find("TutorialButton"), size);
        ASSERT_TRUE(opener);
        game.host().tap(opener->centre());
        game.host().step(30);
        ASSERT_TRUE(scene.find("TutorialCard")->activeInHierarchy());
        const auto cardRect = runtime::screenRect(*scene.find("TutorialCard"), size);
        ASSERT_TRUE(cardRect);
        EXPECT_GE(cardRect->min.x, 0.0f);
        EXPECT_GE(cardRect->min.y, 0.0f);
        EXPECT_LE(cardRect->min.x + cardRect->size.x, size.x + 0.5f);
        EXPECT_LE(cardRect->min.y + cardRect->size.y, size.y + 0.5f);
        for (runtime::GameObject* o : scene.objects()) {
            bool onCard = false;
            for (const runtime::GameObject* p = o->parent(); p != nullptr; p = p->parent())
                onCard = onCard || p->name() == "TutorialCard";
            if (!onCard || o->get<runtime::RectLayout>() == nullptr) continue;
            const auto rect = runtime::screenRect(*o, size);
            ASSERT_TRUE(rect) << o->name();
            EXPECT_GE(rect->min.x, cardRect->min.x - 0.5f) << o->name();
            EXPECT_GE(rect->min.y, cardRect->min.y - 0.5f) << o->name();
            EXPECT_LE(rect->min.x + rect->size.x, cardRect->min.x + cardRect->size.x + 0.5f)
                << o->name();
            EXPECT_LE(rect->min.y + rect->size.y, cardRect->min.y + cardRect->size.y + 0.5f)
                << o->name();
        }
    }
}

}  // namespace
