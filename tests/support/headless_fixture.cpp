#include "support/headless_fixture.hpp"

#include <stdexcept>

#include "platform/picking.hpp"

namespace testing_support {

HeadlessFixture::HeadlessFixture(const platform::BehaviourRegistry& registry,
                                 hosts::HeadlessOptions options) {
    std::filesystem::create_directories(dir_.path() / "scenes");
    options.sceneFolder = dir_.path() / "scenes";
    host_ = std::make_unique<hosts::HeadlessHost>(registry, options);
    host_->runtime().log().capture();
}

void HeadlessFixture::writeScene(const std::string& name, const std::string& json) const {
    dir_.write("scenes/" + name + ".json", json);
}

platform::Vec2 HeadlessFixture::screenPointOf(platform::Vec3 world) {
    platform::GameObject* camera = platform::mainCamera(runtime().scene());
    if (camera == nullptr) throw std::logic_error("the scene has no camera");
    auto point = platform::worldToScreen(*camera, world, runtime().screenSize());
    if (!point) throw std::logic_error("the point lies behind the camera");
    return *point;
}

void HeadlessFixture::tapWorld(platform::Vec3 world, int finger) {
    host_->tap(screenPointOf(world), finger);
}

}  // namespace testing_support
