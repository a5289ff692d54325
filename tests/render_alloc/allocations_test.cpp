// The renderer allocates nothing after its first frame, in any scene or through a whole game, and
// neither do the advert's layer and its drawing once the layer has come up in its shape.
// GL calls do nothing here (null_gl.hpp): a GL driver allocates as it compiles shader variants,
// which is not the renderer's doing. This binary counts through its own operator new, so it loads
// no GL driver (whose allocations would cross the counting replacement).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "ads/advert_overlay.hpp"
#include "ads/advert_view.hpp"
#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "hosts/headless/headless_host.hpp"
#include "render/renderer.hpp"
#include "render_alloc/null_gl.hpp"
#include "roster/roster.hpp"
#include "support/bot_game.hpp"

// The replacement operators below hand malloc's blocks out and back; with optimisation gcc sees
// a new matched with free where it inlines them, which is exactly what they are meant to do.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

// Allocations while `counting` is set.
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
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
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

constexpr runtime::Vec2 kScreen{540.0f, 960.0f};

// The game over its scene files at a phone's size, from the program's start, its log quiet.
std::unique_ptr<hosts::HeadlessHost> gameHost() {
    game::resetClassWideValues();
    hosts::HeadlessOptions options;
    options.sceneFolder = MIRRORSTEP_SCENE_DIR;
    options.screenSize = kScreen;
    auto host = std::make_unique<hosts::HeadlessHost>(game::gameRegistry(), options);
    host->runtime().log().setPrintLevel(runtime::LogLevel::Warning);
    return host;
}

constexpr const char* kScenes[] = {
    "Menu",        "SampleScene",     "HardScene",       "CrazyScene",
    "ReviveScene", "HardReviveScene", "CrazyReviveScene"};

// The renderer's own allocations, with the GL calls doing nothing (no context needed).
TEST(RendererAllocations, NoneAfterTheFirstFrameInAnySceneOrAWholeGame) {
    std::string error;
    auto renderer = render::Renderer::create(&nullGlProcAddress, error);
    ASSERT_TRUE(renderer) << error;
    auto hostOwned = gameHost();
    hosts::HeadlessHost& host = *hostOwned;
    host.runtime().setArtNames(render::Renderer::artNames());
    const render::Viewport viewport{kScreen, 1.0f};
    const auto drawCounted = [&] {
        allocations = 0;
        counting = true;
        renderer->draw(host.runtime(), viewport);
        counting = false;
        return allocations.load();
    };
    ASSERT_TRUE(host.loadScene("Menu"));
    // The first frame draws the sprites it shows, the next ones the rest ahead.
    for (int frame = 0; frame < 100000 && !renderer->spritesComplete(); ++frame) {
        renderer->draw(host.runtime(), viewport);
    }
    ASSERT_TRUE(renderer->spritesComplete());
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
    const auto scenes =
        testing_support::playGameWithRevive(host, [&] { allocated += drawCounted(); });
    EXPECT_TRUE(scenes.count("ReviveScene"));
    EXPECT_EQ(allocated, 0);
}

// The window's frame with the advert over the menu: the banner, then the whole video with its
// countdown, described and drawn every frame as the hosts do.
TEST(RendererAllocations, NoneForTheAdvertLayerThroughAWholeVideo) {
    std::string error;
    auto renderer = render::Renderer::create(&nullGlProcAddress, error);
    ASSERT_TRUE(renderer) << error;
    auto hostOwned = gameHost();
    hosts::HeadlessHost& host = *hostOwned;
    auto service = std::make_unique<ads::AdvertOverlay>();
    ads::AdvertOverlay& advert = *service;
    host.runtime().setAds(std::move(service));
    host.setInputLayer(&advert);
    const render::Viewport viewport{kScreen, 1.0f};
    render::ScreenLayer layer;
    const auto drawFrame = [&] {
        renderer->draw(host.runtime(), viewport);
        ads::describeAdvert(advert, viewport.size, layer);
        renderer->drawLayer(layer, viewport);
    };
    ASSERT_TRUE(host.loadScene(game::scenes::kMenu));
    for (int frame = 0; frame < 100000 && !renderer->spritesComplete(); ++frame) drawFrame();
    for (int frame = 0; frame < 120; ++frame) {
        host.step();
        drawFrame();
    }
    ASSERT_TRUE(advert.bannerShown());

    std::optional<runtime::ShowResult> result;
    advert.showRewarded(game::placements::kRewardedVideo,
                        [&result](runtime::ShowResult r) { result = r; });
    ASSERT_TRUE(advert.videoShowing());
    drawFrame();  // the layer grows to hold the video
    long allocated = 0;
    int videoFrames = 0;
    for (host.step(); advert.videoShowing(); host.step()) {
        allocations = 0;
        counting = true;
        drawFrame();
        counting = false;
        allocated += allocations.load();
        ++videoFrames;
    }
    EXPECT_EQ(result, runtime::ShowResult::Finished);
    EXPECT_GE(videoFrames, 290);  // five seconds of frames, every second of the countdown
    EXPECT_EQ(allocated, 0);
}

}  // namespace
}  // namespace render_tests
