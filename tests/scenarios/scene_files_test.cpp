// The seven scene files: each loads with the game's classes, holds the objects the behaviours
// find by name, and lays out touch targets a finger can hit on phones and tablets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/roster.hpp"
#include "runtime/picking.hpp"
#include "runtime/ui_layout.hpp"
#include "scenarios/game_fixture.hpp"

namespace {

// One row drives a whole parameterised test. The board number is the side of the square of tiles,
// so 3 stands for nine tiles, and offersRevive decides whether the revive button must be present
// or must be absent.
struct SceneCase {
    const char* name;
    int board;  // 0 for the menu
    bool offersRevive;
};

// GoogleTest finds this through the namespace of SceneCase and prints the scene's name for a
// failing parameter instead of the struct's raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

// Order matters: the board suite takes the rows from index 1 up to 7, so Menu must stay first, and
// a row added at the end also needs that upper bound moved.
const SceneCase kScenes[] = {
    {"Menu", 0, false},
    {"SampleScene", 3, true},
    {"HardScene", 4, true},
    {"CrazyScene", 4, true},
    {"ReviveScene", 3, false},
    {"HardReviveScene", 4, false},
    {"CrazyReviveScene", 4, false},
};

// A board uses the first side times side names, so side 3 takes Cube to Cube9 and side 4 takes all
// sixteen.
const char* kTiles[] = {"Cube",   "Cube2",  "Cube3",  "Cube4",  "Cube5",  "Cube6",
                        "Cube7",  "Cube8",  "Cube9",  "Cube10", "Cube11", "Cube12",
                        "Cube13", "Cube14", "Cube15", "Cube16"};

// Width and height in pixels: the first five shapes are upright, the last three lie on their side.
const runtime::Vec2 kScreens[] = {{1080, 1920}, {1080, 2340}, {1080, 2520}, {1536, 2048},
                                  {720, 1280},  {1920, 1080}, {2532, 1170}, {2048, 1536}};

class SceneFiles : public testing::TestWithParam<SceneCase> {};

TEST_P(SceneFiles, LoadWithEveryObjectTheBehavioursFind) {
    scenarios::GameFixture game;
    const SceneCase& c = GetParam();
    ASSERT_TRUE(game.host().loadScene(c.name))
        << testing::PrintToString(game.runtime().lastLoadErrors());
    auto& scene = game.runtime().scene();
    std::vector<std::string_view> needed;
    if (c.board == 0) {
        needed = {game::objects::kDifficultyButton, game::objects::kPlayButton,
                  game::objects::kBackground, "UnlockHardButton", "UnlockCrazyButton"};
    } else {
        needed = {game::objects::kGuide,
                  game::objects::kPlayerPiece,
                  game::objects::kMainCamera,
                  game::objects::kTimer,
                  game::objects::kCanvas,
                  game::objects::kPlane,
                  game::objects::kMedalImage,
                  "RetryButton",
                  "MenuButton"};
        for (int i = 0; i < c.board * c.board; ++i) needed.push_back(kTiles[i]);
    }
    // EXPECT rather than ASSERT, so one run names every missing object.
    for (auto name : needed) EXPECT_NE(scene.find(name), nullptr) << name;
    // Comparing both sides fails a scene that lacks its button and equally one that has a button
    // it should not offer.
    EXPECT_EQ(scene.find(game::objects::kReviveButton) != nullptr, c.offersRevive);
    if (c.board == 3) {
        EXPECT_EQ(scene.find("Cube10"), nullptr);
    }
    // Play for a while: nothing the scene holds may log an error.
    game.host().step(600);
    // Only entries at error level fail here; warnings pass.
    for (const auto& e : game.runtime().log().captured()) {
        EXPECT_NE(e.level, runtime::LogLevel::Error) << e.message;
    }
}

TEST_P(SceneFiles, ButtonsAreFingerSizedAndOnScreenOnEveryShape) {
    scenarios::GameFixture game;
    ASSERT_TRUE(game.host().loadScene(GetParam().name));
    game.host().step();
    // The scene is loaded once, and its layout is computed for each shape by passing the size to
    // screenRect.
    for (const runtime::Vec2 screen : kScreens) {
        const float scale = runtime::canvasScale(screen);
        for (runtime::GameObject* o : game.runtime().scene().objects()) {
            if (o->get<runtime::Button>() == nullptr) continue;
            auto rect = runtime::screenRect(*o, screen);
            ASSERT_TRUE(rect) << o->name();
            // Full-screen tap-anywhere buttons are fine; the rest must be at least 48 reference
            // pixels.
            EXPECT_GE(rect->size.x / scale, 48.0f) << o->name();
            EXPECT_GE(rect->size.y / scale, 48.0f) << o->name();
            // The half pixel of slack on each edge absorbs float rounding for buttons that reach
            // exactly to the border.
            EXPECT_GE(rect->min.x, -0.5f) << o->name() << " at " << screen.x << "x" << screen.y;
            EXPECT_GE(rect->min.y, -0.5f) << o->name();
            EXPECT_LE(rect->min.x + rect->size.x, screen.x + 0.5f) << o->name();
            EXPECT_LE(rect->min.y + rect->size.y, screen.y + 0.5f) << o->name();
        }
    }
}

class BoardScenes : public testing::TestWithParam<SceneCase> {};

TEST_P(BoardScenes, EveryTileShowsOnScreenAndTakesItsOwnTap) {
    const SceneCase& c = GetParam();
    for (const runtime::Vec2 screen : kScreens) {
        // The screen size is fixed when the host is built, so each shape gets its own game and its
        // own loaded scene.
        hosts::HeadlessOptions options;
        options.screenSize = screen;
        scenarios::GameFixture game(options);
        ASSERT_TRUE(game.host().loadScene(c.name));
        auto& scene = game.runtime().scene();
        runtime::GameObject* camera = runtime::mainCamera(scene);
        ASSERT_NE(camera, nullptr);
        for (int i = 0; i < c.board * c.board; ++i) {
            runtime::GameObject* tile = scene.find(kTiles[i]);
            auto point = runtime::worldToScreen(*camera, tile->worldPosition(), screen);
            ASSERT_TRUE(point);
            EXPECT_GT(point->x, 0.0f);
            EXPECT_LT(point->x, screen.x);
            EXPECT_GT(point->y, 0.0f);
            EXPECT_LT(point->y, screen.y);
            // A round trip: the tile's centre is projected to a pixel and a ray is cast back
            // through that pixel. Hitting anything but the same tile means something else would
            // take the tap.
            auto hit = runtime::raycast(scene, runtime::screenRay(*camera, *point, screen));
            ASSERT_TRUE(hit) << kTiles[i];
            EXPECT_EQ(hit->object, tile) << kTiles[i];
            // Neighbouring tile centres lie at least a finger apart.
            auto next = runtime::worldToScreen(
                *camera, tile->worldPosition() + runtime::Vec3(1, 0, 0), screen);
            // The spacing is measured to a point one world unit along x, not to a looked-up
            // neighbour, so the last tile of a row is covered too. At a canvas scale of 2, centres
            // 96 pixels apart give exactly 48 and pass.
            EXPECT_GE(glm::length(*next - *point) / runtime::canvasScale(screen), 48.0f);
        }
    }
}

// The result becomes part of the test's name, so scene names must be unique and hold only letters,
// digits or underscores.
const auto sceneName = [](const auto& param) { return std::string(param.param.name); };
INSTANTIATE_TEST_SUITE_P(All, SceneFiles, testing::ValuesIn(kScenes), sceneName);
// The end pointer is exclusive: this skips Menu, which has no tiles, and runs the six scenes from
// SampleScene to CrazyReviveScene.
INSTANTIATE_TEST_SUITE_P(PlayAndRevive, BoardScenes, testing::ValuesIn(kScenes + 1, kScenes + 7),
                         sceneName);

}  // namespace
