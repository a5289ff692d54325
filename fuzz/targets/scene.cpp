// Fuzz entry point: scene JSON text through the scene loader, with every game class registered.
// A file the loader refuses must come with at least one message; a file it takes is built into
// a headless runtime and played for a few frames with a tap, so that scene data the loader lets
// through cannot crash the game either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hosts/headless/headless_host.hpp"
#include "platform/scene_loader.hpp"
#include "scene/class_wide.hpp"
#include "scene/registration.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::SceneLoadResult result =
        platform::parseScene(text, "fuzz.json", game::gameRegistry());
    if (result.scene.has_value() != result.errors.empty()) std::abort();
    if (!result.scene) return 0;

    game::resetClassWideValues();
    hosts::HeadlessOptions options;
    options.sceneFolder = "/nonexistent-scene-folder";  // a load the scene asks for fails, logged
    hosts::HeadlessHost host(game::gameRegistry(), options);
    host.runtime().log().capture();
    host.runtime().loadDescription(*result.scene);
    host.step(2);
    host.tap(host.runtime().screenSize() * 0.5f);
    host.step(3);
    return 0;
}
