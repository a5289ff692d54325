// Every sprite and particle look the scenes name has art, and the id that points the renderer
// at it, also after the game's behaviours change sprites; a scene naming one without art is
// refused at load with the file, the object and the field.
#include <gtest/gtest.h>

#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "hosts/headless/headless_host.hpp"
#include "render/renderer.hpp"
#include "support/bot_game.hpp"
#include "support/temp_dir.hpp"

namespace render_tests {
namespace {

// Every image's sprite and every effect's look in the scene has the id of its name (an image
// without a sprite needs none); returns the first that does not.
std::string firstWrongId(const runtime::Scene& scene, const runtime::ArtNames& art) {
    const auto named = [](const std::vector<std::string>& names, const auto& ref) {
        return ref.id >= 0 && static_cast<std::size_t>(ref.id) < names.size() &&
               names[static_cast<std::size_t>(ref.id)] == ref.name;
    };
    for (const runtime::GameObject* object : scene.objects()) {
        const auto* image = object->get<runtime::Image>();
        if (image != nullptr && !image->sprite.name.empty() && !named(art.sprites, image->sprite))
            return object->name() + ": sprite " + image->sprite.name;
        const auto* effect = object->get<runtime::ParticleEffect>();
        if (effect != nullptr && !named(art.particleLooks, effect->look))
            return object->name() + ": look " + effect->look.name;
    }
    return "";
}

TEST(ArtNames, EverySceneOfTheGameHasArtForAllItNamesWithTheirIds) {
    const runtime::ArtNames art = render::Renderer::artNames();
    for (const char* scene : {"Menu", "SampleScene", "HardScene", "CrazyScene", "ReviveScene",
                              "HardReviveScene", "CrazyReviveScene"}) {
        hosts::HeadlessOptions options;
        options.sceneFolder = MIRRORSTEP_SCENE_DIR;
        hosts::HeadlessHost host(game::gameRegistry(), options);
        host.runtime().setArtNames(art);
        EXPECT_TRUE(host.loadScene(scene))
            << scene << ": " << ::testing::PrintToString(host.runtime().lastLoadErrors());
        EXPECT_EQ(firstWrongId(host.runtime().scene(), art), "") << scene;
    }
}

// Behaviours set sprites from their fields (the menu's level look, the game-over medal) and the
// game instantiates objects: the ids go with the names.
TEST(ArtNames, IdsFollowTheirNamesThroughAWholeGame) {
    const runtime::ArtNames art = render::Renderer::artNames();
    game::resetClassWideValues();
    hosts::HeadlessOptions options;
    options.sceneFolder = MIRRORSTEP_SCENE_DIR;
    hosts::HeadlessHost host(game::gameRegistry(), options);
    host.runtime().log().setPrintLevel(runtime::LogLevel::Warning);
    host.runtime().setArtNames(art);
    ASSERT_TRUE(host.loadScene("Menu"));
    std::string wrong;
    const auto scenes = testing_support::playGameWithRevive(host, [&] {
        if (wrong.empty()) wrong = firstWrongId(host.runtime().scene(), art);
    });
    EXPECT_TRUE(scenes.count("ReviveScene"));
    EXPECT_EQ(wrong, "");
    game::resetClassWideValues();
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
        host.runtime().setArtNames(render::Renderer::artNames());
        EXPECT_FALSE(host.loadScene("Odd")) << c.components;
        const auto& errors = host.runtime().lastLoadErrors();
        ASSERT_EQ(errors.size(), 1u) << c.components;
        EXPECT_NE(errors[0].find("Odd.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace render_tests
