/*
 * Loads the .json files of MIRRORSTEP_SCENE_DIR on first use and keeps them parsed for the rest of
 * the run. sceneArt gathers its strings from that store, while findObject and componentColour look
 * into whatever json they are handed.
 */
#include "scene_art.hpp"

#include <filesystem>
#include <fstream>

namespace render_art_test {

namespace {

// Descends through every object and array, so a key counts at any depth. Only string values are
// taken, and the sets drop repeats.
void collect(const nlohmann::json& node, SceneArt& art) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.value().is_string()) {
                const std::string& value = it.value().get_ref<const std::string&>();
                if (it.key() == "sprite") art.sprites.insert(value);
                if (it.key() == "look") art.looks.insert(value);
                if (it.key() == "text") art.texts.insert(value);
            } else {
                collect(it.value(), art);
            }
        }
    } else if (node.is_array()) {
        for (const auto& child : node) collect(child, art);
    }
}

// Tests an object before its children and those before its next sibling, so the first match in
// file order wins. The pointer leads into the given json and lasts only as long as it does.
const nlohmann::json* search(const nlohmann::json& objects, const std::string& name) {
    if (!objects.is_array()) return nullptr;
    for (const auto& object : objects) {
        if (object.value("name", "") == name) return &object;
        if (object.contains("children")) {
            if (const nlohmann::json* found = search(object["children"], name)) return found;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<std::pair<std::string, nlohmann::json>>& scenes() {
    static const std::vector<std::pair<std::string, nlohmann::json>> all = [] {
        std::vector<std::pair<std::string, nlohmann::json>> out;
        // The directory's order is unspecified, so callers should go by name.
        for (const auto& entry : std::filesystem::directory_iterator(MIRRORSTEP_SCENE_DIR)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            out.emplace_back(entry.path().stem().string(), nlohmann::json::parse(in));
        }
        return out;
    }();
    return all;
}

const SceneArt& sceneArt() {
    static const SceneArt art = [] {
        SceneArt out;
        for (const auto& [name, scene] : scenes()) collect(scene, out);
        return out;
    }();
    return art;
}

const nlohmann::json* findObject(const nlohmann::json& scene, const std::string& name) {
    return search(scene["objects"], name);
}

std::vector<int> componentColour(const nlohmann::json& object, const std::string& type) {
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        // A component of the type without a colour is passed over, and a later one may answer.
        if (component.value("type", "") == type && component.contains("colour")) {
            return component["colour"].get<std::vector<int>>();
        }
    }
    return {};
}

}  // namespace render_art_test
