// The menu on screens wider than tall: the sphere's whole swing (up and down through the middle,
// as its behaviour moves it) stays clear of every button, so it never reads as a collision.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/picking.hpp"
#include "runtime/ui_layout.hpp"
#include "scenarios/game_fixture.hpp"

namespace {

using runtime::ScreenRect;
using runtime::Vec2;
using runtime::Vec3;

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x &&
           a.min.y < b.min.y + b.size.y && b.min.y < a.min.y + a.size.y;
}

TEST(LandscapeMenu, TheSpheresWholeSwingStaysClearOfEveryButton) {
    for (const Vec2 screen : {Vec2(1920, 1080), Vec2(2532, 1170), Vec2(1280, 720), Vec2(2048, 1536),
                              Vec2(2400, 1080)}) {
        const std::string where =
            std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        scenarios::GameFixture game;
        ASSERT_TRUE(game.host().loadScene("Menu"));
        game.host().step();
        auto& scene = game.runtime().scene();
        runtime::GameObject* camera = runtime::mainCamera(scene);
        runtime::GameObject* sphere = scene.find("MenuSphere");
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(sphere, nullptr);
        // The sphere mesh has diameter 1; the swing runs from y = -1 to 1 (floatingsphere).
        const float radius = 0.5f * sphere->localScale.x;
        for (float y = -1.0f; y <= 1.0f; y += 0.05f) {
            const Vec3 centre(0.0f, y, 0.0f);
            // The sphere as drawn: the square about its projected centre that holds the
            // projections of its extreme points (a margin over its outline under perspective).
            const auto c = runtime::worldToScreen(*camera, centre, screen);
            ASSERT_TRUE(c) << where;
            float reach = 0.0f;
            for (const Vec3 d : {Vec3(radius, 0, 0), Vec3(0, radius, 0), Vec3(-radius, 0, 0),
                                 Vec3(0, -radius, 0)}) {
                const auto p = runtime::worldToScreen(*camera, centre + d, screen);
                ASSERT_TRUE(p);
                reach = std::max(reach, glm::length(*p - *c) * 1.05f);
            }
            const ScreenRect drawn{*c - Vec2(reach), Vec2(2.0f * reach)};
            EXPECT_GE(drawn.min.y, 0.0f) << where << " at y " << y;
            EXPECT_LE(drawn.min.y + drawn.size.y, screen.y) << where << " at y " << y;
            for (runtime::GameObject* o : scene.objects()) {
                const auto* button = o->get<runtime::Button>();
                if (button == nullptr || !runtime::shownOnScreen(*o)) continue;
                const auto rect = runtime::screenRect(*o, screen);
                ASSERT_TRUE(rect) << o->name();
                // A tap-anywhere panel (the tutorial's) covers the sphere by design.
                if (rect->size.x >= screen.x && rect->size.y >= screen.y) continue;
                EXPECT_FALSE(overlap(drawn, *rect))
                    << o->name() << " on " << where << " at y " << y;
            }
        }
    }
}

}  // namespace
