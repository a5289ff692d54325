// Whole frames: every scene draws 300 frames with no GL error in a handful of draw calls, and so
// does a whole autoplayer game through a game over and a revive.
#include <set>
#include <string>

#include "render/render_stage.hpp"
#include "support/bot_game.hpp"

namespace render_tests {
namespace {

// Measured with these two tests: 6 in every play scene and through a whole game (the front user
// interface is two, its sprites and its text, each with its own shader), 4 on the menu.
constexpr int kMaxDrawCalls = 8;
constexpr const char* kScenes[] = {
    "Menu",        "SampleScene",     "HardScene",       "CrazyScene",
    "ReviveScene", "HardReviveScene", "CrazyReviveScene"};

// Long runs draw a quarter of the window: the GL's errors and the draw calls do not depend on the
// size, and the software GL's time does.
constexpr runtime::Vec2 kSmall{270.0f, 480.0f};

class Frames : public RenderStage {
protected:
    void SetUp() override {
        RenderStage::SetUp();
        if (!IsSkipped()) runtime().setScreenSize(kSmall);
    }
};

TEST_F(Frames, EveryScene300FramesWithNoGlErrorInFewDrawCalls) {
    for (const char* scene : kScenes) {
        load(scene);
        int worstCalls = 0;
        for (int frame = 0; frame < 300; ++frame) {
            host().step();
            drawAndShow(kSmall);
            const auto& stats = renderer().lastFrame();
            ASSERT_EQ(stats.glError, 0u) << scene << " frame " << frame;
            worstCalls = std::max(worstCalls, stats.drawCalls);
        }
        EXPECT_LE(worstCalls, kMaxDrawCalls) << scene;
        EXPECT_GT(worstCalls, 0) << scene;
    }
}

TEST_F(Frames, AWholeGameWithGameOverAndReviveDrawsCleanly) {
    load("Menu");
    int worstCalls = 0;
    const auto scenes = testing_support::playGameWithRevive(host(), [&] {
        drawAndShow(kSmall);
        ASSERT_EQ(renderer().lastFrame().glError, 0u) << runtime().sceneName();
        worstCalls = std::max(worstCalls, renderer().lastFrame().drawCalls);
    });
    EXPECT_TRUE(scenes.count("ReviveScene")) << "the game did not reach the revive scene";
    EXPECT_LE(worstCalls, kMaxDrawCalls);
}

}  // namespace
}  // namespace render_tests
