// Where the test advert lands: the banner strip along the bottom edge lies clear of every button
// and every tile of every scene on each screen shape the game is laid out for, and the video
// layer's card, countdown and close button stay on screen with a close target a thumb can hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "ads/advert_layout.hpp"
#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "hosts/headless/headless_host.hpp"
#include "runtime/picking.hpp"

namespace {

using runtime::ScreenRect;
using runtime::Vec2;
using runtime::Vec3;

struct Shape {
    const char* name;
    Vec2 size;
};

const Shape kShapes[] = {
    {"9:16", {1080, 1920}},      {"tall phone", {1080, 2340}},    {"taller phone", {1080, 2520}},
    {"small tall", {540, 1170}}, {"4:3 tablet", {1536, 2048}},    {"small 9:16", {720, 1280}},
    {"landscape", {1920, 1080}}, {"landscape small", {960, 540}}, {"landscape 4:3", {2048, 1536}},
};

const char* const kScenes[] = {"Menu",        "SampleScene",     "HardScene",       "CrazyScene",
                               "ReviveScene", "HardReviveScene", "CrazyReviveScene"};

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x &&
           a.min.y < b.min.y + b.size.y && b.min.y < a.min.y + a.size.y;
}

bool inside(const ScreenRect& inner, Vec2 screen) {
    return inner.min.x >= 0.0f && inner.min.y >= 0.0f && inner.min.x + inner.size.x <= screen.x &&
           inner.min.y + inner.size.y <= screen.y;
}

std::string describe(const ScreenRect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") size (" +
           std::to_string(r.size.x) + ", " + std::to_string(r.size.y) + ")";
}

// The screen rectangle around a tile's box as the main camera sees it.
std::optional<ScreenRect> projectedBox(const runtime::GameObject& camera,
                                       const runtime::GameObject& tile, Vec2 screen) {
    const glm::mat4 world = tile.worldMatrix();
    Vec2 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                         (corner & 4) ? 0.5f : -0.5f);
        const auto point =
            runtime::worldToScreen(camera, Vec3(world * glm::vec4(local, 1.0f)), screen);
        if (!point) return std::nullopt;
        lo = glm::min(lo, *point);
        hi = glm::max(hi, *point);
    }
    return ScreenRect{lo, hi - lo};
}

TEST(AdvertLayout, TheBannerIsClearOfEveryButtonAndTileOfEverySceneOnEveryShape) {
    for (const char* scene : kScenes) {
        for (const Shape& shape : kShapes) {
            const std::string where = std::string(scene) + " on " + shape.name;
            game::resetClassWideValues();
            hosts::HeadlessOptions options;
            options.sceneFolder = MIRRORSTEP_SCENE_DIR;
            options.screenSize = shape.size;
            hosts::HeadlessHost host(game::gameRegistry(), options);
            host.runtime().log().setPrintLevel(runtime::LogLevel::Warning);
            ASSERT_TRUE(host.loadScene(scene)) << where;
            host.step();
            const ScreenRect banner = ads::bannerRect(shape.size);
            ASSERT_TRUE(inside(banner, shape.size)) << where;
            EXPECT_GE(banner.size.y / runtime::canvasScale(shape.size), 80.0f) << where;
            EXPECT_EQ(banner.min.y + banner.size.y, shape.size.y) << where;

            int buttons = 0, tiles = 0;
            const runtime::GameObject* camera = runtime::mainCamera(host.runtime().scene());
            for (const runtime::GameObject* o : host.runtime().scene().objects()) {
                // Buttons hidden for now (the game-over panel's) count too.
                if (o->get<runtime::Button>() != nullptr) {
                    const auto rect = runtime::screenRect(*o, shape.size);
                    ASSERT_TRUE(rect) << o->name() << " in " << where;
                    // A tap-anywhere button over the whole screen (the dim around the reset
                    // question) is under everything by design.
                    if (rect->size.x >= shape.size.x && rect->size.y >= shape.size.y) continue;
                    ++buttons;
                    EXPECT_FALSE(overlap(banner, *rect))
                        << o->name() << " at " << describe(*rect) << " in " << where;
                }
                if (camera != nullptr && o->name().starts_with("Cube")) {
                    const auto rect = projectedBox(*camera, *o, shape.size);
                    ASSERT_TRUE(rect) << o->name() << " in " << where;
                    ++tiles;
                    EXPECT_FALSE(overlap(banner, *rect))
                        << o->name() << " at " << describe(*rect) << " in " << where;
                }
            }
            EXPECT_GT(buttons, 0) << where;
            if (std::string_view(scene) != "Menu") {
                EXPECT_GE(tiles, 9) << where;
            }
        }
    }
}

TEST(AdvertLayout, TheVideoLayerFitsEveryShapeWithAThumbSizedClose) {
    for (const Shape& shape : kShapes) {
        const ads::VideoLayout l = ads::videoLayout(shape.size);
        const float scale = runtime::canvasScale(shape.size);
        for (const ScreenRect& r :
             {l.card, l.title, l.countdown, l.reward, l.hint, l.bar, l.close, l.closeTarget}) {
            EXPECT_TRUE(inside(r, shape.size)) << describe(r) << " on " << shape.name;
        }
        // The target holds the drawn button and is at least a fingertip (about 9 mm) across.
        EXPECT_TRUE(l.closeTarget.contains(l.close.min) &&
                    l.closeTarget.contains(l.close.min + l.close.size))
            << shape.name;
        EXPECT_GE(std::min(l.closeTarget.size.x, l.closeTarget.size.y) / scale, 144.0f)
            << shape.name;
        // The close button never covers the card's words.
        for (const ScreenRect& r : {l.title, l.countdown, l.reward, l.hint}) {
            EXPECT_FALSE(overlap(l.closeTarget, r)) << describe(r) << " on " << shape.name;
        }
    }
}

}  // namespace
