// Reads scene files (scenes/NAME.json, format in docs/scene-format.md) into a SceneDescription.
// With its two helpers (scene_json_values, scene_component_reader) the only code that knows the
// scene JSON. Every problem is reported with the file, the object and the field; a file with any
// problem yields no description at all, so a bad load changes nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/registry.hpp"
#include "runtime/scene_description.hpp"

namespace runtime {

struct SceneLoadResult {
    std::optional<SceneDescription> scene;
    std::vector<std::string> errors;  // each names the file, the object and the field
};

// Scene names are letters, digits and '_' only, so a name can never reach outside the folder.
bool isValidSceneName(std::string_view name);

SceneLoadResult parseScene(std::string_view text, std::string_view fileLabel,
                           const BehaviourRegistry& registry);
SceneLoadResult loadSceneFile(const std::filesystem::path& file, const BehaviourRegistry& registry);

// A scene file's text carried inside the program, by scene name (the browser build holds its
// scenes so, with no file system to read them from).
struct SceneText {
    std::string_view name;
    std::string_view json;
};

}  // namespace runtime
