// The menu sphere's swing against the menu's buttons. The sphere bobs between world heights -1
// and 1 whatever the scene does, so the layout has to leave room for the whole swing: at every
// height of it, the sphere's outline as the camera draws it must stay clear of every drawn
// button (and of the title and the level's best, which it would otherwise cover), on the phone
// and tablet shapes the game is played on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "hosts/headless/headless_host.hpp"
#include "runtime/camera_projection.hpp"
#include "runtime/picking.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui_layout.hpp"

namespace {

using runtime::Vec2;
using runtime::Vec3;

struct Disc {
    Vec2 centre{0.0f};
    float radius = 0.0f;
};

// The sphere's outline seen from the camera is the circle where the sight lines graze it; its
// projection (an ellipse off the view's axis) is enclosed here by a disc about its middle.
std::optional<Disc> projectedDisc(const runtime::GameObject& camera, Vec3 centre, float radius,
                                  Vec2 screen) {
    const runtime::CameraProjection view = runtime::cameraProjection(camera, screen);
    const Vec3 toCentre = centre - view.position;
    const float d = glm::length(toCentre);
    if (!(d > radius)) return std::nullopt;
    const Vec3 axis = toCentre / d;
    const Vec3 rimCentre = view.position + toCentre * (1.0f - radius * radius / (d * d));
    const float rimRadius = radius * std::sqrt(d * d - radius * radius) / d;
    const Vec3 side =
        glm::normalize(glm::cross(axis, std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    const Vec3 up = glm::cross(side, axis);
    std::vector<Vec2> rim;
    constexpr int kPoints = 72;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kPoints;
        const auto p = runtime::worldToScreen(
            camera, rimCentre + rimRadius * (std::cos(a) * side + std::sin(a) * up), screen);
        if (!p) return std::nullopt;
        rim.push_back(*p);
    }
    Vec2 lo = rim.front(), hi = rim.front();
    for (Vec2 p : rim) lo = glm::min(lo, p), hi = glm::max(hi, p);
    Disc disc{(lo + hi) * 0.5f, 0.0f};
    for (Vec2 p : rim) disc.radius = std::max(disc.radius, glm::length(p - disc.centre));
    return disc;
}

// How far the disc's edge is from the rectangle (negative: they overlap).
float gap(const Disc& disc, const runtime::ScreenRect& rect) {
    const Vec2 nearest = glm::clamp(disc.centre, rect.min, rect.min + rect.size);
    return glm::length(disc.centre - nearest) - disc.radius;
}

struct Shape {
    const char* name;
    Vec2 size;
};

// A drawn button: shown, with a visible face (a full-screen catcher of taps draws nothing).
bool drawnButton(const runtime::GameObject& o) {
    const auto* image = o.get<runtime::Image>();
    return o.get<runtime::Button>() != nullptr && runtime::shownOnScreen(o) && image != nullptr &&
           image->enabled && image->colour.a > 0.0f;
}

TEST(MenuSphere, ItsWholeSwingStaysClearOfTheButtonsOnEveryPortraitShape) {
    const Shape shapes[] = {{"390x844", {390, 844}},
                            {"360x640", {360, 640}},
                            {"768x1024", {768, 1024}},
                            {"540x960", {540, 960}}};
    // Besides the buttons, the texts the swing would hide.
    const std::vector<std::string> texts = {"Title", "LevelBestScore", "LevelBestNone"};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        game::resetClassWideValues();
        hosts::HeadlessOptions options;
        options.sceneFolder = MIRRORSTEP_SCENE_DIR;
        options.screenSize = shape.size;
        hosts::HeadlessHost host(game::gameRegistry(), options);
        host.runtime().log().setPrintLevel(runtime::LogLevel::Warning);
        ASSERT_TRUE(host.loadScene("Menu"));
        host.step(2);
        const runtime::Scene& scene = host.runtime().scene();
        const runtime::GameObject* camera = runtime::mainCamera(scene);
        const runtime::GameObject* sphere = scene.find("MenuSphere");
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(sphere, nullptr);
        // The unit-diameter sphere mesh, scaled.
        const float radius =
            0.5f * std::max({sphere->localScale.x, sphere->localScale.y, sphere->localScale.z});
        // Clear by a margin: 8 px on a 390-wide phone, scaled with the layout.
        const float margin = 8.0f * 1080.0f / 390.0f * runtime::canvasScale(shape.size);

        std::vector<const runtime::GameObject*> kept;
        for (const runtime::GameObject* o : scene.objects()) {
            const bool named = std::find(texts.begin(), texts.end(), o->name()) != texts.end();
            if (drawnButton(*o) || (named && runtime::shownOnScreen(*o))) kept.push_back(o);
        }
        ASSERT_GE(kept.size(), 7u) << "the menu's buttons were not found";

        // Each element's nearest approach over the swing, and where the sphere was then.
        struct Nearest {
            float gap = 1e9f;
            float height = 0.0f;
        };
        std::vector<Nearest> nearest(kept.size());
        constexpr int kHeights = 81;
        for (int i = 0; i < kHeights; ++i) {
            const float y = -1.0f + 2.0f * static_cast<float>(i) / (kHeights - 1);
            const auto disc = projectedDisc(*camera, Vec3(0.0f, y, 0.0f), radius, shape.size);
            ASSERT_TRUE(disc.has_value()) << "the sphere is not in front of the camera";
            for (std::size_t k = 0; k < kept.size(); ++k) {
                const auto rect = runtime::screenRect(*kept[k], shape.size);
                if (!rect) continue;
                const float g = gap(*disc, *rect);
                if (g < nearest[k].gap) nearest[k] = {g, y};
            }
        }
        for (std::size_t k = 0; k < kept.size(); ++k) {
            std::printf("menu sphere %-9s %-20s nearest %6.1f px (needs %4.1f)\n", shape.name,
                        kept[k]->name().c_str(), nearest[k].gap, margin);
            EXPECT_GE(nearest[k].gap, margin)
                << kept[k]->name() << " with the sphere at height " << nearest[k].height;
        }
    }
}

}  // namespace
