/*
 * Builds a headless host that loads scenes from a temp folder, and turns world positions into taps
 * on its screen.
 */
#include "support/headless_fixture.hpp"

#include <stdexcept>

#include "runtime/picking.hpp"

namespace testing_support {

HeadlessFixture::HeadlessFixture(const runtime::BehaviourRegistry& registry,
                                 hosts::HeadlessOptions options) {
    std::filesystem::create_directories(dir_.path() / "scenes");
    // Overrides any scene folder the caller's options named.
    options.sceneFolder = dir_.path() / "scenes";
    // host_ is declared after dir_, so it is destroyed first, while its scene folder still exists.
    host_ = std::make_unique<hosts::HeadlessHost>(registry, options);
    host_->runtime().log().capture();
}

void HeadlessFixture::writeScene(const std::string& name, const std::string& json) const {
    dir_.write("scenes/" + name + ".json", json);
}

// Needs a loaded scene with a main camera; throws rather than let a test tap a meaningless point.
runtime::Vec2 HeadlessFixture::screenPointOf(runtime::Vec3 world) {
    runtime::GameObject* camera = runtime::mainCamera(runtime().scene());
    if (camera == nullptr) throw std::logic_error("the scene has no camera");
    auto point = runtime::worldToScreen(*camera, world, runtime().screenSize());
    if (!point) throw std::logic_error("the point lies behind the camera");
    return *point;
}

void HeadlessFixture::tapWorld(runtime::Vec3 world, int finger) {
    host_->tap(screenPointOf(world), finger);
}

}  // namespace testing_support
