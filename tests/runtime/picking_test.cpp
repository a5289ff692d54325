// Camera rays and ray casts against box colliders.
#include <gtest/gtest.h>

#include "runtime/picking.hpp"
#include "runtime/scene.hpp"

namespace {

using runtime::Vec2;
using runtime::Vec3;

// Checks that projecting a point to the screen and casting a ray back through it agree, and that
// the ray finds the right box. The camera hangs 8 units above the ground over (1, 0, 1) and looks
// straight down. hitAt makes the round trip: world point to screen position, position to ray, ray
// to the object struck, or null when it strikes nothing.
class Picking : public testing::Test {
protected:
    Picking() {
        camera = &scene.create("Main Camera");
        camera->add(runtime::Camera{50.0f, 0.1f, 100.0f, std::nullopt});
        camera->localPosition = Vec3(1.0f, 8.0f, 1.0f);
        // Looking straight down, screen top towards -z.
        camera->localRotation = glm::quatLookAt(Vec3(0, -1, 0), Vec3(0, 0, -1));
    }
    runtime::GameObject& box(const char* name, Vec3 at) {
        auto& o = scene.create(name);
        o.localPosition = at;
        o.add(runtime::BoxCollider{});
        return o;
    }
    runtime::GameObject* hitAt(Vec3 world) {
        // The point must lie where the camera can project it, since the result is read right after
        // the check.
        auto p = runtime::worldToScreen(*camera, world, screen);
        EXPECT_TRUE(p.has_value());
        auto hit = runtime::raycast(scene, runtime::screenRay(*camera, *p, screen));
        return hit ? hit->object : nullptr;
    }
    runtime::Scene scene;
    runtime::GameObject* camera;
    Vec2 screen{1080.0f, 1920.0f};
};

TEST_F(Picking, RayThroughAProjectedBoxCentreHitsIt) {
    box("Cube", {0, 0, 0});
    box("Cube9", {2, 0, 2});
    EXPECT_EQ(hitAt({0, 0, 0})->name(), "Cube");
    EXPECT_EQ(hitAt({2, 0, 2})->name(), "Cube9");
    EXPECT_EQ(hitAt({5, 0, 5}), nullptr);
}

TEST_F(Picking, NearestOfTwoBoxesWinsAndIgnoredCollidersAreSkipped) {
    box("Far", {1, 0, 1});
    // Stands straight above Far and below the camera, so one vertical ray meets both boxes.
    auto& nearBox = box("Near", {1, 3, 1});
    EXPECT_EQ(hitAt({1, 0, 1})->name(), "Near");
    nearBox.get<runtime::BoxCollider>()->ignoreRays = true;
    EXPECT_EQ(hitAt({1, 0, 1})->name(), "Far");
    // Restored first, so that only the inactive object can explain the next miss.
    nearBox.get<runtime::BoxCollider>()->ignoreRays = false;
    nearBox.setActive(false);
    EXPECT_EQ(hitAt({1, 0, 1})->name(), "Far");
}

TEST_F(Picking, ProjectionAndRayAgreeOnEveryAspect) {
    // With and without a landscape framing, whose shift moves the view axis off the centre.
    for (const auto& framing :
         {std::optional<runtime::LandscapeFraming>{},
          std::optional<runtime::LandscapeFraming>{{40.0f, {-0.25f, 0.1f}}}}) {
        camera->get<runtime::Camera>()->landscape = framing;
        for (Vec2 size : {Vec2(1080, 1920), Vec2(1080, 2520), Vec2(1536, 2048), Vec2(1920, 1080),
                          Vec2(2532, 1170), Vec2(1024, 768)}) {
            auto p = runtime::worldToScreen(*camera, {2, 0, 0}, size);
            ASSERT_TRUE(p);
            const auto ray = runtime::screenRay(*camera, *p, size);
            // Solves origin.y + t * direction.y = 0 for the ground plane; from height 8 with a
            // direction.y of -1, t is 8.
            const float t = -ray.origin.y / ray.direction.y;
            const Vec3 ground = ray.origin + ray.direction * t;
            EXPECT_NEAR(ground.x, 2.0f, 1e-4f);
            EXPECT_NEAR(ground.z, 0.0f, 1e-4f);
            // The point straight below the camera lies on the view axis.
            auto axis = runtime::worldToScreen(*camera, {1, 0, 1}, size);
            ASSERT_TRUE(axis);
            // The framing counts only when the screen is wider than it is high. At 1920 x 1080 the
            // shift (-0.25, 0.1) puts the axis at x = 1920 * 0.25 = 480 and y = 1080 * 0.6 = 648.
            const Vec2 shift = framing && size.x > size.y ? framing->shift : Vec2(0.0f);
            EXPECT_NEAR(axis->x, size.x * (0.5f + shift.x), 0.05f);
            EXPECT_NEAR(axis->y, size.y * (0.5f + shift.y), 0.05f);
        }
    }
}

}  // namespace
