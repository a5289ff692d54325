// Every button of the real scenes sounds when pressed, with the clip that fits it: the small
// menu toggles a soft click, the tutorial's close its own fall, RESET, MENU and CONTINUE the
// click, PLAY its flourish. Plays are caught as the audio link sees them, in the frame of the
// press and just before a load replaces the scene, so a button that leaves the scene counts too.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "bot/play_view.hpp"
#include "roster/roster.hpp"
#include "runtime/picking.hpp"
#include "runtime/ui_layout.hpp"
#include "scenarios/game_fixture.hpp"

namespace {

class ButtonSounds : public testing::Test {
protected:
    void SetUp() override {
        game_.runtime().settings().setFloat(game::keys::kVolume, 1.0f);
        game_.runtime().setSceneEndingListener([this] { look(); });
    }
    void TearDown() override { game_.runtime().setSceneEndingListener({}); }

    // The one-shot clips whose sources were played since the last look (the music a loaded
    // menu starts is no button's).
    void look() {
        for (const runtime::GameObject* o : game_.runtime().scene().objects()) {
            const auto* source = o->get<runtime::AudioSource>();
            if (source == nullptr || source->loop || o->destroyed()) continue;
            int& seen = counts_[o->id().index | (std::uint64_t{o->id().generation} << 32)];
            if (source->playCount > seen && source->playing) played_.insert(source->clip);
            seen = source->playCount;
        }
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            game_.host().step();
            look();
        }
    }
    void load(std::string_view scene) {
        ASSERT_TRUE(game_.host().loadScene(scene));
        counts_.clear();
        step();
    }
    runtime::GameObject& object(const std::string& name) {
        runtime::GameObject* found = game_.runtime().scene().find(name);
        if (found == nullptr) throw std::logic_error("no object " + name);
        return *found;
    }
    // The clips a tap on the button plays, in the two frames a tap takes.
    std::set<std::string> press(const std::string& name) {
        const auto rect = runtime::screenRect(object(name), game_.runtime().screenSize());
        if (!rect) throw std::logic_error(name + " is not on screen");
        played_.clear();
        game_.host().tap(rect->centre());
        step(2);
        return played_;
    }

    scenarios::GameFixture game_;
    std::map<std::uint64_t, int> counts_;
    std::set<std::string> played_;
};

using Clips = std::set<std::string>;

struct MenuPress {
    const char* button;
    const char* opener;  // pressed first and given time to show what the button sits on
    Clips clips;
};

TEST_F(ButtonSounds, EachMenuButtonPlaysItsClip) {
    const MenuPress presses[] = {
        {"PlayButton", nullptr, {"play"}},
        {"DifficultyButton", nullptr, {"soft_click"}},
        {"TutorialButton", nullptr, {"soft_click"}},
        {"ExitTutorialButton", "TutorialButton", {"close"}},
        {"ResetButton", nullptr, {"click"}},
        {"ResetCancelButton", "ResetButton", {"click"}},
        {"ResetConfirmButton", "ResetButton", {"click"}},
    };
    for (const MenuPress& p : presses) {
        SCOPED_TRACE(p.button);
        load(game::scenes::kMenu);
        if (p.opener != nullptr) {
            press(p.opener);
            step(60);
        }
        EXPECT_EQ(press(p.button), p.clips);
    }
}

// The toggle's own click is played either way; the listener volume the same frame sets decides
// whether it is heard: silent as it mutes, heard as it unmutes.
TEST_F(ButtonSounds, TheSoundToggleClicksAtTheVolumeItChooses) {
    load(game::scenes::kMenu);
    ASSERT_EQ(game_.runtime().listenerVolume(), 1.0f);
    EXPECT_EQ(press("SoundButton"), Clips{"soft_click"});
    EXPECT_EQ(game_.runtime().listenerVolume(), 0.0f);
    EXPECT_EQ(press("SoundButton"), Clips{"soft_click"});
    EXPECT_EQ(game_.runtime().listenerVolume(), 1.0f);
}

class GameOverSounds : public ButtonSounds {
protected:
    // The easy play scene's game over after a wrong tile, its panel settled, a video ready.
    void reachGameOver() {
        load(game::scenes::kEasyPlay);
        for (int i = 0; i < 3000 && !playersTurn(); ++i) step();
        ASSERT_TRUE(playersTurn());
        const auto view = game::bot::readPlayView(game_.runtime().scene());
        const runtime::Vec3 wanted = (*view->expected)[static_cast<std::size_t>(view->moves)];
        const runtime::Vec3 wrong =
            wanted.x == 0.0f && wanted.z == 0.0f ? runtime::Vec3(2, 0, 0) : runtime::Vec3(0, 0, 0);
        const runtime::GameObject* camera = runtime::mainCamera(game_.runtime().scene());
        const auto point = runtime::worldToScreen(*camera, wrong, game_.runtime().screenSize());
        ASSERT_TRUE(point);
        game_.host().tap(*point);
        step(60);
        ASSERT_TRUE(game::bot::readPlayView(game_.runtime().scene())->gameOver);
    }
    bool playersTurn() {
        const auto view = game::bot::readPlayView(game_.runtime().scene());
        return view && view->canMove && view->touchytouchy && !view->timerstop &&
               view->moves < static_cast<int>(view->expected->size());
    }
};

TEST_F(GameOverSounds, MenuClicksAsItLeaves) {
    reachGameOver();
    EXPECT_EQ(press("MenuButton"), Clips{"click"});
    EXPECT_EQ(game_.runtime().sceneName(), game::scenes::kMenu);
}

TEST_F(GameOverSounds, ContinueClicksAsItOpensTheVideo) {
    reachGameOver();
    ASSERT_TRUE(object("ReviveButton").get<runtime::Button>()->interactable);
    EXPECT_EQ(press("ReviveButton"), Clips{"click"});
    EXPECT_EQ(game_.ads().videosShown(), 1);
}

TEST_F(GameOverSounds, RetryClicksAsItRestarts) {
    reachGameOver();
    EXPECT_EQ(press("RetryButton"), Clips{"click"});
}

}  // namespace
