// The game-over screen of the real easy scene, through the real input path: a tap meant for the
// board just after a wrong tile, where CONTINUE will sit, reaches nothing, nor does a press that
// began before the panel settled; a press that begins on the settled panel opens the video. The
// board marks both tiles and the panel names the cause from the frame of the game over.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "bot/play_view.hpp"
#include "runtime/picking.hpp"
#include "runtime/ui_layout.hpp"
#include "scenarios/game_fixture.hpp"

namespace {

struct Press {
    const char* what;
    float downAt;  // seconds after the wrong tile's tap
    float upAt;
    bool opensVideo;
};

void PrintTo(const Press& p, std::ostream* os) {
    *os << p.what;
}

class GameOverPress : public testing::TestWithParam<Press> {
protected:
    // The easy play scene at the player's first turn, the video ready.
    void SetUp() override {
        ASSERT_TRUE(game_.host().loadScene("SampleScene"));
        // CONTINUE's place on the settled panel: the card sits there until a game over moves it.
        const auto rect = runtime::screenRect(object("ReviveButton"), screen());
        ASSERT_TRUE(rect);
        continuePlace_ = rect->centre();
        for (int i = 0; i < 3000 && !playersTurn(); ++i) game_.host().step();
        ASSERT_TRUE(playersTurn());
    }

    bool playersTurn() const {
        const auto view = game::bot::readPlayView(game_.runtime().scene());
        return view && view->canMove && view->touchytouchy && !view->timerstop &&
               view->moves < static_cast<int>(view->expected->size());
    }

    // A tile of the board that the path does not want next.
    runtime::Vec3 wrongTile() const {
        const auto view = game::bot::readPlayView(game_.runtime().scene());
        const runtime::Vec3 wanted = (*view->expected)[static_cast<std::size_t>(view->moves)];
        return wanted.x == 0.0f && wanted.z == 0.0f ? runtime::Vec3(2, 0, 0)
                                                    : runtime::Vec3(0, 0, 0);
    }

    runtime::Vec2 screenPointOf(runtime::Vec3 world) const {
        const runtime::GameObject* camera = runtime::mainCamera(game_.runtime().scene());
        const auto point = runtime::worldToScreen(*camera, world, screen());
        if (!point) throw std::logic_error("the tile lies behind the camera");
        return *point;
    }

    runtime::GameObject& object(const char* name) const {
        runtime::GameObject* found = game_.runtime().scene().find(name);
        if (found == nullptr) throw std::logic_error(std::string("no object ") + name);
        return *found;
    }
    runtime::Vec2 screen() const { return game_.runtime().screenSize(); }

    mutable scenarios::GameFixture game_;
    runtime::Vec2 continuePlace_{0.0f};
};

TEST_P(GameOverPress, OnlyAPressThatBeginsOnTheSettledPanelReachesContinue) {
    const Press& p = GetParam();
    const float dt = game_.host().dt();
    const runtime::Vec3 wrong = wrongTile();
    game_.host().tap(screenPointOf(wrong));
    game_.host().step();  // the tap's frame: the wrong step

    // The game over is immediate; the panel names it and the board shows what happened.
    game_.host().step();
    const auto view = game::bot::readPlayView(game_.runtime().scene());
    ASSERT_TRUE(view && view->gameOver && view->wrongStep);
    EXPECT_EQ(object("GameOverCause").get<runtime::Text>()->text, "Wrong tile");
    const runtime::Vec3 marked = object("WrongMark").worldPosition();
    EXPECT_EQ(runtime::Vec2(marked.x, marked.z), runtime::Vec2(wrong.x, wrong.z));
    EXPECT_TRUE(object("RightMark").activeSelf());

    float seconds = 2 * dt;
    const auto runUntil = [&](float at) {
        while (seconds + dt * 0.5f < at) {
            game_.host().step();
            seconds += dt;
        }
    };
    runUntil(p.downAt);
    // The video is ready, so CONTINUE itself would take the press.
    ASSERT_TRUE(object("ReviveButton").get<runtime::Button>()->interactable);
    game_.host().touchDown(continuePlace_, 1);
    game_.host().step();
    seconds += dt;
    runUntil(p.upAt);
    game_.host().touchUp(1);
    const std::uint64_t loads = game_.runtime().sceneLoads();
    game_.host().step(30);

    EXPECT_EQ(game_.ads().videosShown(), p.opensVideo ? 1 : 0);
    if (p.opensVideo) {
        EXPECT_EQ(game_.runtime().sceneName(), "ReviveScene");
    } else {
        EXPECT_EQ(game_.runtime().sceneLoads(), loads) << "the stray press left the scene";
        EXPECT_TRUE(object("ReviveButton").get<runtime::Button>()->interactable);
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, GameOverPress,
                         testing::Values(Press{"tapAt80ms", 0.08f, 0.1f, false},
                                         Press{"tapAt250ms", 0.25f, 0.27f, false},
                                         Press{"tapAt320msOnTheSettledPanel", 0.32f, 0.34f, false},
                                         Press{"heldFrom80msTo600ms", 0.08f, 0.6f, false},
                                         Press{"tapAt500ms", 0.5f, 0.52f, true}),
                         [](const testing::TestParamInfo<Press>& p) {
                             return std::string(p.param.what);
                         });

}  // namespace
