// Canvas layout on portrait and landscape screens: the reference each shape lays out on, the
// landscape placement an element may carry, and touches following what is placed.
#include <gtest/gtest.h>

#include "runtime/scene.hpp"
#include "runtime/ui_layout.hpp"

namespace {

using runtime::RectLayout;
using runtime::Vec2;

constexpr Vec2 kPhone{390.0f, 844.0f};
constexpr Vec2 kTablet{768.0f, 1024.0f};
constexpr Vec2 kLandscapePhone{844.0f, 390.0f};
constexpr Vec2 kDesktop{1280.0f, 720.0f};

void expectRect(const std::optional<runtime::ScreenRect>& r, Vec2 min, Vec2 size,
                const std::string& where) {
    ASSERT_TRUE(r) << where;
    EXPECT_NEAR(r->min.x, min.x, 0.01f) << where;
    EXPECT_NEAR(r->min.y, min.y, 0.01f) << where;
    EXPECT_NEAR(r->size.x, size.x, 0.01f) << where;
    EXPECT_NEAR(r->size.y, size.y, 0.01f) << where;
}

class UiLayout : public testing::Test {
protected:
    UiLayout() {
        canvas = &scene.create("Canvas");
        canvas->add(runtime::Canvas{});
    }
    runtime::GameObject& element(const char* name, RectLayout layout, bool pressable = true) {
        auto& o = scene.create(name, canvas);
        o.add(layout);
        if (pressable) o.add(runtime::Button{});
        return o;
    }
    runtime::Scene scene;
    runtime::GameObject* canvas;
};

TEST_F(UiLayout, EachShapeLaysOutOnItsOwnReference) {
    // A portrait screen keeps the portrait reference; a landscape one takes the landscape
    // reference, so a landscape phone scales as its portrait self does instead of shrinking.
    struct Case {
        Vec2 screen;
        float scale;
    };
    for (const Case& c : {Case{kPhone, 390.0f / 1080.0f}, Case{kTablet, 1024.0f / 1920.0f},
                          Case{kLandscapePhone, 390.0f / 1080.0f}, Case{kDesktop, 720.0f / 1080.0f},
                          Case{{1024.0f, 768.0f}, 1024.0f / 1920.0f}}) {
        EXPECT_FLOAT_EQ(runtime::canvasScale(c.screen), c.scale) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(UiLayout, ALandscapePlacementReplacesOnlyWhatItGivesAndOnlyInLandscape) {
    RectLayout layout;
    layout.anchorMin = layout.anchorMax = Vec2(0.5f, 1.0f);
    layout.position = Vec2(0.0f, -300.0f);
    layout.size = Vec2(600.0f, 200.0f);
    auto& moved = element("Moved", layout);
    layout.landscape = runtime::LandscapePlacement{};
    layout.landscape->anchorMin = layout.landscape->anchorMax = Vec2(0.75f, 0.5f);
    layout.landscape->size = Vec2(400.0f, 150.0f);
    moved.get<RectLayout>()->landscape = layout.landscape;
    layout.landscape.reset();
    auto& kept = element("Kept", layout);

    // Portrait: both as their portrait placement says, the landscape one ignored.
    const float s = 390.0f / 1080.0f;
    for (auto* o : {&moved, &kept}) {
        expectRect(runtime::screenRect(*o, kPhone), Vec2(195.0f - 300.0f * s, 844.0f - 400.0f * s),
                   Vec2(600.0f * s, 200.0f * s), o->name() + " in portrait");
    }
    // Landscape: the anchor and size are replaced; the position still follows the portrait one,
    // so a behaviour moving the element moves it here too.
    moved.get<RectLayout>()->position = Vec2(0.0f, -100.0f);
    expectRect(runtime::screenRect(moved, kLandscapePhone),
               Vec2(633.0f - 200.0f * s, 195.0f - 175.0f * s), Vec2(400.0f * s, 150.0f * s),
               "Moved in landscape");
    // Without a landscape placement the element keeps its portrait one on the landscape scale.
    expectRect(runtime::screenRect(kept, kLandscapePhone),
               Vec2(422.0f - 300.0f * s, 390.0f - 400.0f * s), Vec2(600.0f * s, 200.0f * s),
               "Kept in landscape");
}

TEST_F(UiLayout, TouchesFollowTheLandscapePlacement) {
    // Two buttons that trade places between the shapes: a touch hits the one drawn there.
    RectLayout left;
    left.anchorMin = left.anchorMax = Vec2(0.25f, 0.5f);
    left.size = Vec2(300.0f);
    RectLayout right = left;
    right.anchorMin = right.anchorMax = Vec2(0.75f, 0.5f);
    RectLayout a = left;
    a.landscape = runtime::LandscapePlacement{right.anchorMin, right.anchorMax, {}, {}, {}};
    RectLayout b = right;
    b.landscape = runtime::LandscapePlacement{left.anchorMin, left.anchorMax, {}, {}, {}};
    auto& first = element("A", a);
    auto& second = element("B", b);
    for (const Vec2 screen : {kPhone, kLandscapePhone, kDesktop}) {
        const bool landscape = runtime::landscapeScreen(screen);
        const Vec2 leftPoint(screen.x * 0.25f, screen.y * 0.5f);
        const Vec2 rightPoint(screen.x * 0.75f, screen.y * 0.5f);
        EXPECT_EQ(runtime::touchTargetAt(scene, leftPoint, screen), landscape ? &second : &first);
        EXPECT_EQ(runtime::touchTargetAt(scene, rightPoint, screen), landscape ? &first : &second);
    }
}

TEST_F(UiLayout, ATurnedElementTurnsAboutItsLandscapePivot) {
    // Half a turn about the pivot: about the top left corner in landscape the drawn element lies
    // up and to the left of its rectangle, so a touch there hits it and one inside misses.
    RectLayout layout;
    layout.size = Vec2(200.0f);
    layout.landscape = runtime::LandscapePlacement{};
    layout.landscape->pivot = Vec2(0.0f, 0.0f);
    auto& turned = element("Turned", layout);
    turned.localRotation = glm::angleAxis(glm::pi<float>(), runtime::Vec3(0, 0, 1));
    const auto rect = runtime::screenRect(turned, kDesktop);
    ASSERT_TRUE(rect);
    const Vec2 inside = rect->min + rect->size * 0.5f;
    const Vec2 mirrored = rect->min - rect->size * 0.5f;
    EXPECT_EQ(runtime::touchTargetAt(scene, inside, kDesktop), nullptr);
    EXPECT_EQ(runtime::touchTargetAt(scene, mirrored, kDesktop), &turned);
}

}  // namespace
