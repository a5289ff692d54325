// Frames no display should hand over, and inputs no finger should make, keep the game's rules:
// frames of zero length and frames from a clock that jumps back or gives no number (those run as
// zero-length frames), ten-second frames, and bursts of taps in one frame. After every frame no
// value on screen is NaN or infinite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "bot/play_view.hpp"
#include "roster/roster.hpp"
#include "runtime/picking.hpp"
#include "runtime/ui_layout.hpp"
#include "scenarios/finite_scene.hpp"
#include "scenarios/game_fixture.hpp"

namespace {

using game::bot::After;
using game::bot::Autoplayer;
using game::bot::BotOptions;
using game::bot::Level;
using game::bot::readPlayView;
namespace keys = game::keys;
namespace scenes = game::scenes;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxFrames = 400'000;
const char* const kFrameTimeWarning = "such frames run as zero-length frames";

int frameTimeWarnings(runtime::Runtime& runtime) {
    int n = 0;
    for (const auto& e : runtime.log().captured()) {
        if (e.message.find(kFrameTimeWarning) != std::string::npos) ++n;
    }
    return n;
}

bool playersTurn(const game::bot::PlayView& v) {
    return v.canMove && v.touchytouchy && !v.timerstop && !v.gameOver;
}

BotOptions easyGame(int rounds) {
    BotOptions bot;
    bot.level = Level::Easy;
    bot.rounds = rounds;
    bot.rightStepsBeforeMiss = 1;
    bot.after = After::Quit;
    return bot;
}

struct OddFrame {
    const char* name;
    float dt;
    bool warned;  // the runtime says once that the host's clock is at fault
};

// Three odd frames after every real one, from the menu to the wrong tile: the game plays as with
// real frames only, the clock adds up the real frames alone and never goes back.
TEST(FrameRobustness, ZeroLengthAndBackwardFramesBetweenRealOnesChangeNoRule) {
    const float inf = std::numeric_limits<float>::infinity();
    for (const OddFrame odd :
         {OddFrame{"zero", 0.0f, false}, OddFrame{"minus zero", -0.0f, false},
          OddFrame{"half a second back", -0.5f, true}, OddFrame{"far back", -1e30f, true},
          OddFrame{"NaN", std::numeric_limits<float>::quiet_NaN(), true},
          OddFrame{"infinity", inf, true}, OddFrame{"minus infinity", -inf, true}}) {
        SCOPED_TRACE(odd.name);
        scenarios::GameFixture game;
        ASSERT_TRUE(game.host().loadScene(scenes::kMenu));
        Autoplayer player(easyGame(2));
        const auto tap = [&game](runtime::Vec2 p) { game.host().tap(p); };
        int realFrames = 0;
        double lastTime = 0.0;
        Autoplayer::Status status = Autoplayer::Status::Running;
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            status = player.think(game.runtime(), tap);
            if (status != Autoplayer::Status::Running) break;
            const bool real = frame % 4 == 0;
            game.host().stepWith(real ? kDt : odd.dt);
            realFrames += real ? 1 : 0;
            const double now = game.runtime().clock().preciseTime();
            ASSERT_GE(now, lastTime) << "the clock went back in frame " << frame;
            lastTime = now;
            if (auto bad = scenarios::firstNonFiniteValue(game.runtime())) {
                FAIL() << *bad << " after frame " << frame;
            }
        }
        ASSERT_EQ(status, Autoplayer::Status::Quit) << player.message();
        EXPECT_EQ(player.roundsCleared(), 2);
        EXPECT_EQ(player.lastScore(), 2);
        EXPECT_EQ(player.lastGameOver(), "wrong-tile");
        EXPECT_DOUBLE_EQ(game.runtime().clock().preciseTime(),
                         static_cast<double>(realFrames) * static_cast<double>(kDt));
        EXPECT_EQ(frameTimeWarnings(game.runtime()), odd.warned ? 1 : 0);
    }
}

// Ten-second frames from the start of a play scene: each one ends at most one pause of the
// demonstration, so the guide still shows its whole path on whole tiles; the first ten-second
// frame of the player's turn empties the bar and the game ends by the clock, not by a tile.
TEST(FrameRobustness, TenSecondFramesShowThePathThenEmptyTheBar) {
    for (std::string_view scene : {scenes::kEasyPlay, scenes::kHardPlay, scenes::kCrazyPlay}) {
        SCOPED_TRACE(scene);
        scenarios::GameFixture game;
        ASSERT_TRUE(game.host().loadScene(scene));
        bool turnSeen = false;
        int frames = 0;
        for (; frames < 40; ++frames) {
            game.host().stepWith(10.0f);
            if (auto bad = scenarios::firstNonFiniteValue(game.runtime())) FAIL() << *bad;
            const auto view = readPlayView(game.runtime().scene());
            ASSERT_TRUE(view);
            if (view->gameOver) break;
            turnSeen = turnSeen || playersTurn(*view);
        }
        const auto view = readPlayView(game.runtime().scene());
        ASSERT_TRUE(view && view->gameOver) << "no game over after " << frames << " long frames";
        EXPECT_TRUE(turnSeen);
        EXPECT_TRUE(view->timeUp);
        EXPECT_FALSE(view->wrongStep);
        EXPECT_EQ(view->score, 0);
        ASSERT_NE(view->expected, nullptr);
        ASSERT_EQ(view->expected->size(), 3u) << "the first round's path, whole";
        for (const runtime::Vec3& p : *view->expected) {
            EXPECT_EQ(p.x, std::floor(p.x));
            EXPECT_EQ(p.y, 0.0f);
            EXPECT_EQ(p.z, std::floor(p.z));
            EXPECT_TRUE(p.x >= 0.0f && p.x < static_cast<float>(view->boardSize));
            EXPECT_TRUE(p.z >= 0.0f && p.z < static_cast<float>(view->boardSize));
        }
    }
}

// One ten-second frame (a phone woken from sleep) in an otherwise steady game: in the second
// round's demonstration it only hurries the guide and play goes on; in the player's turn it
// empties the bar, and the game ends by the clock as the bar shows it empty.
TEST(FrameRobustness, OneTenSecondFrameHurriesTheGuideOrEmptiesTheBar) {
    for (const bool duringTurn : {false, true}) {
        SCOPED_TRACE(duringTurn ? "in the player's turn" : "in the demonstration");
        scenarios::GameFixture game;
        ASSERT_TRUE(game.host().loadScene(scenes::kMenu));
        Autoplayer player(easyGame(3));
        const auto tap = [&game](runtime::Vec2 p) { game.host().tap(p); };
        bool longFrameDone = false;
        Autoplayer::Status status = Autoplayer::Status::Running;
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            const auto view = readPlayView(game.runtime().scene());
            const bool due = !longFrameDone && view && player.roundsCleared() == 1 &&
                             !view->timerstop && (duringTurn ? playersTurn(*view) : !view->canMove);
            if (due) {
                // No taps now: the bar alone decides. It shows the value it had before a frame's
                // advance, so the emptied bar shows, and ends the game, in the next frame.
                game.host().stepWith(10.0f);
                longFrameDone = true;
                EXPECT_FALSE(readPlayView(game.runtime().scene())->timeUp);
                game.host().stepWith(kDt);
                game.host().stepWith(kDt);
                const auto after = readPlayView(game.runtime().scene());
                ASSERT_TRUE(after);
                EXPECT_EQ(after->timeUp, duringTurn);
                EXPECT_EQ(after->gameOver, duringTurn);
                if (auto bad = scenarios::firstNonFiniteValue(game.runtime())) FAIL() << *bad;
                continue;
            }
            status = player.think(game.runtime(), tap);
            if (status != Autoplayer::Status::Running) break;
            game.host().stepWith(kDt);
            if (auto bad = scenarios::firstNonFiniteValue(game.runtime())) FAIL() << *bad;
        }
        ASSERT_TRUE(longFrameDone);
        ASSERT_EQ(status, Autoplayer::Status::Quit) << player.message();
        EXPECT_EQ(player.roundsCleared(), duringTurn ? 1 : 3);
        EXPECT_EQ(player.lastGameOver(), duringTurn ? "time" : "wrong-tile");
    }
}

// Plays the easy scene straight to the player's first turn.
void toFirstTurn(scenarios::GameFixture& game) {
    ASSERT_TRUE(game.host().loadScene(scenes::kEasyPlay));
    for (int i = 0; i < 2000; ++i) {
        const auto view = readPlayView(game.runtime().scene());
        ASSERT_TRUE(view);
        if (playersTurn(*view)) return;
        game.host().step();
    }
    FAIL() << "no player's turn";
}

runtime::Vec2 screenPointOfTile(scenarios::GameFixture& game, runtime::Vec3 tile) {
    runtime::GameObject* camera = runtime::mainCamera(game.runtime().scene());
    EXPECT_NE(camera, nullptr);
    const auto point = runtime::worldToScreen(*camera, tile, game.runtime().screenSize());
    EXPECT_TRUE(point);
    return point.value_or(runtime::Vec2(0.0f));
}

// Five fingers land in one frame: only the first touch counts, so exactly one step is taken, and
// it is judged by that finger's tile alone.
TEST(FrameRobustness, ABurstOfTapsInOneFrameIsOneStepByTheFirstFinger) {
    for (const bool firstIsRight : {true, false}) {
        SCOPED_TRACE(firstIsRight ? "first finger right" : "first finger wrong");
        scenarios::GameFixture game;
        toFirstTurn(game);
        const auto view = readPlayView(game.runtime().scene());
        ASSERT_TRUE(view && view->expected && !view->expected->empty());
        const runtime::Vec3 right = view->expected->front();
        std::vector<runtime::Vec3> wrong;
        for (int x = 0; x < 3; ++x) {
            for (int z = 0; z < 3; ++z) {
                const runtime::Vec3 tile(static_cast<float>(x), 0.0f, static_cast<float>(z));
                if (tile != right) wrong.push_back(tile);
            }
        }
        game.host().tap(screenPointOfTile(game, firstIsRight ? right : wrong[0]), 0);
        for (int finger = 1; finger < 5; ++finger) {
            const runtime::Vec3 tile =
                firstIsRight ? wrong[static_cast<std::size_t>(finger)] : right;
            game.host().tap(screenPointOfTile(game, tile), finger);
        }
        game.host().step(3);
        const auto after = readPlayView(game.runtime().scene());
        ASSERT_TRUE(after);
        EXPECT_EQ(after->moves, 1) << "one step for the whole burst";
        EXPECT_EQ(after->clearMeter, firstIsRight ? 1 : 0);
        EXPECT_EQ(after->wrongStep, !firstIsRight);
        EXPECT_EQ(after->gameOver, !firstIsRight);
        if (auto bad = scenarios::firstNonFiniteValue(game.runtime())) FAIL() << *bad;
    }
}

// Retry and Menu pressed together on the game-over screen: both clicks fire in the same frame,
// and exactly one scene load follows.
TEST(FrameRobustness, TwoButtonsPressedInOneFrameLoadOneScene) {
    scenarios::GameFixture game;
    toFirstTurn(game);
    for (int i = 0; i < 3000; ++i) {
        const auto view = readPlayView(game.runtime().scene());
        if (view->gameOver) break;
        game.host().step();
    }
    game.host().step(60);  // the game-over screen settles
    const auto centreOf = [&game](std::string_view name) {
        runtime::GameObject* button = game.runtime().scene().find(name);
        EXPECT_NE(button, nullptr) << name;
        const auto rect = runtime::screenRect(*button, game.runtime().screenSize());
        EXPECT_TRUE(rect) << name;
        return rect ? rect->centre() : runtime::Vec2(0.0f);
    };
    const runtime::Vec2 retry = centreOf("RetryButton");
    const runtime::Vec2 menu = centreOf("MenuButton");
    const std::uint64_t loadsBefore = game.runtime().sceneLoads();
    game.host().tap(retry, 0);
    game.host().tap(menu, 1);
    game.host().step(5);
    EXPECT_EQ(game.runtime().sceneLoads(), loadsBefore + 1);
    const std::string& now = game.runtime().sceneName();
    EXPECT_TRUE(now == scenes::kMenu || now == scenes::kEasyPlay) << now;
}

}  // namespace
