// What the scene files ask of the art: every sprite name, particle look and text string they
// hold, and a way to find one object by name, read straight from scenes/*.json.
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace render_art_test {

struct SceneArt {
    std::set<std::string> sprites, looks, texts;
};

// Every scene file of the game, parsed.
const std::vector<std::pair<std::string, nlohmann::json>>& scenes();
const SceneArt& sceneArt();
// The first object called `name` in the scene, searched through children; null if none.
const nlohmann::json* findObject(const nlohmann::json& scene, const std::string& name);
// The colour of the first component of `type` on the object, as read from the scene.
std::vector<int> componentColour(const nlohmann::json& object, const std::string& type);

}  // namespace render_art_test
