// Every sprite and particle look the scenes name has art, and a scene naming one without art is
// refused at load with the file, the object and the field.
#include <gtest/gtest.h>

#include "assembly/registration.hpp"
#include "hosts/headless/headless_host.hpp"
#include "render/renderer.hpp"
#include "support/temp_dir.hpp"

namespace render_tests {
namespace {

runtime::ArtNames rendererArt() {
    const render::ArtNames names = render::Renderer::artNames();
    return {{names.sprites.begin(), names.sprites.end()},
            {names.particleLooks.begin(), names.particleLooks.end()}};
}

TEST(ArtNames, EverySceneOfTheGameHasArtForAllItNames) {
    for (const char* scene : {"Menu", "SampleScene", "HardScene", "CrazyScene", "ReviveScene",
                              "HardReviveScene", "CrazyReviveScene"}) {
        hosts::HeadlessOptions options;
        options.sceneFolder = MIRRORSTEP_SCENE_DIR;
        hosts::HeadlessHost host(game::gameRegistry(), options);
        host.runtime().setArtNames(rendererArt());
        EXPECT_TRUE(host.loadScene(scene))
            << scene << ": " << ::testing::PrintToString(host.runtime().lastLoadErrors());
    }
}

TEST(ArtNames, ANameWithoutArtIsRefusedNamingFileObjectAndField) {
    struct Case {
        const char* components;
        const char* expected;
    };
    for (
        const Case& c : {
            Case{
                R"({"type": "image", "sprite": "unicorn"})",
                R"(: object "Thing": component "image": field "sprite": no sprite named "unicorn")"},
            Case{
                R"({"type": "particles", "look": "fireworks"})",
                R"(: object "Thing": component "particles": field "look": no particle look named "fireworks")"},
        }) {
        testing_support::TempDir dir;
        dir.write("Odd.json",
                  std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "canvas"}],
            "children": [{"name": "Thing", "components": [{"type": "rect"}, )") +
                      c.components + "]}]}]}");
        hosts::HeadlessOptions options;
        options.sceneFolder = dir.path();
        hosts::HeadlessHost host(game::gameRegistry(), options);
        host.runtime().log().setPrintLevel(runtime::LogLevel::Error);
        host.runtime().log().capture();
        // Without the art names (the headless host) the same file loads.
        ASSERT_TRUE(host.loadScene("Odd")) << c.components;
        host.runtime().setArtNames(rendererArt());
        EXPECT_FALSE(host.loadScene("Odd")) << c.components;
        const auto& errors = host.runtime().lastLoadErrors();
        ASSERT_EQ(errors.size(), 1u) << c.components;
        EXPECT_NE(errors[0].find("Odd.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace render_tests
