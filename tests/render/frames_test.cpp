// Whole frames: every scene draws 300 frames with no GL error in a handful of draw calls, and
// after its first frame the renderer allocates nothing, through a whole autoplayer game too.
#include <atomic>
#include <cstdlib>
#include <new>
#include <set>
#include <string>

#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "bot/autoplayer.hpp"
#include "render/null_gl.hpp"
#include "render/render_stage.hpp"

namespace {

// Allocations while `counting` is set, through the program's own operator new.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// The library's nothrow forms (std::stable_sort's buffer, the GL driver) are freed through the
// operator delete below, so they come from malloc too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace render_tests {
namespace {

constexpr int kMaxDrawCalls = 40;
constexpr const char* kScenes[] = {
    "Menu",        "SampleScene",     "HardScene",       "CrazyScene",
    "ReviveScene", "HardReviveScene", "CrazyReviveScene"};

// Long runs draw a quarter of the window: the GL's errors and the draw calls do not depend on the
// size, and the software GL's time does.
constexpr platform::Vec2 kSmall{270.0f, 480.0f};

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

// Plays from the menu through a game over and a revive, drawing every frame.
template <class Draw>
std::set<std::string> playAGame(hosts::HeadlessHost& host, Draw&& draw) {
    game::bot::BotOptions options;
    options.rounds = 3;
    options.after = game::bot::After::Revive;
    game::bot::Autoplayer bot(options);
    std::set<std::string> scenes;
    const auto tap = [&host](platform::Vec2 p) { host.tap(p); };
    for (int frame = 0; frame < 60 * 120; ++frame) {
        if (bot.think(host.runtime(), tap) != game::bot::Autoplayer::Status::Running) break;
        host.step();
        scenes.insert(host.runtime().sceneName());
        draw();
    }
    return scenes;
}

TEST_F(Frames, AWholeGameWithGameOverAndReviveDrawsCleanly) {
    load("Menu");
    int worstCalls = 0;
    const auto scenes = playAGame(host(), [&] {
        drawAndShow(kSmall);
        ASSERT_EQ(renderer().lastFrame().glError, 0u) << runtime().sceneName();
        worstCalls = std::max(worstCalls, renderer().lastFrame().drawCalls);
    });
    EXPECT_TRUE(scenes.count("ReviveScene")) << "the game did not reach the revive scene";
    EXPECT_LE(worstCalls, kMaxDrawCalls);
}

// The renderer's own allocations, with the GL calls doing nothing (no context needed).
TEST(RendererAllocations, NoneAfterTheFirstFrameInAnySceneOrAWholeGame) {
    std::string error;
    auto renderer = render::Renderer::create(&nullGlProcAddress, error);
    ASSERT_TRUE(renderer) << error;
    game::resetClassWideValues();
    hosts::HeadlessOptions options;
    options.sceneFolder = MIRRORSTEP_SCENE_DIR;
    options.screenSize = {540.0f, 960.0f};
    hosts::HeadlessHost host(game::gameRegistry(), options);
    host.runtime().log().setPrintLevel(platform::LogLevel::Warning);
    const render::Viewport viewport{options.screenSize, 1.0f};
    const auto drawCounted = [&] {
        allocations = 0;
        counting = true;
        renderer->draw(host.runtime(), viewport);
        counting = false;
        return allocations.load();
    };
    ASSERT_TRUE(host.loadScene("Menu"));
    renderer->draw(host.runtime(), viewport);  // the first frame draws the sprite atlas
    for (const char* scene : kScenes) {
        ASSERT_TRUE(host.loadScene(scene));
        long allocated = 0;
        for (int frame = 0; frame < 300; ++frame) {
            host.step();
            allocated += drawCounted();
        }
        EXPECT_EQ(allocated, 0) << scene;
    }
    game::resetClassWideValues();
    ASSERT_TRUE(host.loadScene("Menu"));
    long allocated = 0;
    const auto scenes = playAGame(host, [&] { allocated += drawCounted(); });
    EXPECT_TRUE(scenes.count("ReviveScene"));
    EXPECT_EQ(allocated, 0);
}

}  // namespace
}  // namespace render_tests
