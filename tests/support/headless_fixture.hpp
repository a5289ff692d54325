// Test fixture: a headless host over a temp scene folder, with its log captured.
//   HeadlessFixture f(registry);
//   f.writeScene("Arena", R"({"objects": [...]})");
//   ASSERT_TRUE(f.host().loadScene("Arena"));
//   f.host().step(3);
#pragma once

#include <memory>
#include <string>

#include "hosts/headless/headless_host.hpp"
#include "support/temp_dir.hpp"

namespace testing_support {

class HeadlessFixture {
public:
    explicit HeadlessFixture(const runtime::BehaviourRegistry& registry,
                             hosts::HeadlessOptions options = {});

    hosts::HeadlessHost& host() { return *host_; }
    runtime::Runtime& runtime() { return host_->runtime(); }
    const TempDir& dir() const { return dir_; }
    void writeScene(const std::string& name, const std::string& json) const;
    // Taps the screen point where a world position shows through the main camera.
    void tapWorld(runtime::Vec3 world, int finger = 0);
    runtime::Vec2 screenPointOf(runtime::Vec3 world);

private:
    TempDir dir_;
    std::unique_ptr<hosts::HeadlessHost> host_;
};

}  // namespace testing_support
