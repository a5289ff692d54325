/*
 * Builds the text of a test scene by appending JSON objects to one string, with the BoardScene
 * options deciding which of them appear. Ground and Plane come first, then the leading rows of the
 * tile table, then the optional camera, guide, piece and canvas. Small helpers format the parts
 * that recur: numbers, tiles and behaviours. Behaviour fields point at other objects by name, so a
 * name used in a field must match the child object written beside it.
 */
#include "board_scene.hpp"

namespace player_testing {

// Order matters, because a board takes its tiles from the front: the first nine entries form the
// 3x3 board and all sixteen the 4x4 one. Codes run from 1 to 16 in table order and need not match
// the name: Cube15 at (3, 1) has code 13, while Cube13 at (3, 3) has 15.
const std::array<PlacedTile, 16> kPlacedTiles{{
    {"Cube", 0, 0, 1},
    {"Cube2", 0, 1, 2},
    {"Cube3", 0, 2, 3},
    {"Cube4", 1, 0, 4},
    {"Cube5", 1, 1, 5},
    {"Cube6", 1, 2, 6},
    {"Cube7", 2, 0, 7},
    {"Cube8", 2, 1, 8},
    {"Cube9", 2, 2, 9},
    {"Cube10", 0, 3, 10},
    {"Cube11", 1, 3, 11},
    {"Cube12", 2, 3, 12},
    {"Cube15", 3, 1, 13},
    {"Cube14", 3, 2, 14},
    {"Cube13", 3, 3, 15},
    {"Cube16", 3, 0, 16},
}};

namespace {

std::string number(float v) {
    return std::to_string(v);
}

std::string tileJson(std::string_view name, float x, float z) {
    // Tiles stand one unit apart but are 0.9 wide, so neighbours leave a gap of 0.1: the tile at 1
    // ends at 1.45 and the next starts at 1.55.
    return R"({"name": ")" + std::string(name) + R"(", "position": [)" + number(x) + ", 0, " +
           number(z) +
           R"(], "components": [{"type": "renderer", "mesh": "cube"},
               {"type": "collider", "size": [0.9, 0.2, 0.9]}]})";
}

// The fields argument is the inside of a JSON object without its braces; an empty string gives
// "fields": {}.
std::string behaviourJson(const std::string& cls, const std::string& fields) {
    return R"({"class": ")" + cls + R"(", "fields": {)" + fields + "}}";
}

// Leaves out the comma when either side is empty, since a stray one would make the JSON invalid.
std::string joined(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + ", " + b;
}

}  // namespace

std::string boardSceneJson(const BoardScene& s) {
    // The middle of the tile coordinates: 0 to 2 gives 1, and 0 to 3 gives 1.5.
    const float centre = s.rows > 9 ? 1.5f : 1.0f;
    const std::string c = number(centre);
    std::string json = R"({"objects": [)";
    json += R"({"name": "Ground", "position": [)" + c + ", -0.5, " + c +
            R"(], "components": [{"type": "collider", "size": [12, 0.1, 12]}]})";
    // From here on each object brings its own leading comma, so any optional one can be left out.
    json += R"(, {"name": "Plane", "position": [)" + c + ", -0.12, " + c +
            R"(], "components": [{"type": "renderer", "mesh": "plane"}]})";
    for (int r = 0; r < s.rows; ++r) {
        // The table has sixteen entries, so rows must not exceed 16.
        const PlacedTile& t = kPlacedTiles[static_cast<std::size_t>(r)];
        json += ", " + tileJson(t.name, static_cast<float>(t.x), static_cast<float>(t.z));
    }
    // The 4x4 board already has its own Cube13 from the table.
    if (s.rows <= 9) json += ", " + tileJson("Cube13", kStrayCube13.x, kStrayCube13.z);
    if (s.withCamera) {
        json += R"(, {"name": "Main Camera", "position": [)" + c + ", 8, " + c +
                R"(], "lookAt": [)" + c + ", 0, " + c + R"(], "components": [)" +
                (s.cameraComponent ? R"({"type": "camera", "fieldOfView": 60})" : "") +
                R"(], "behaviours": [)" + behaviourJson(s.pickerClass, "") + "]}";
    }
    if (s.withGuide) {
        json += R"(, {"name": "Sphere", "components": [{"type": "renderer", "mesh": "sphere"}],
                      "behaviours": [)" +
                behaviourJson(s.guideClass, s.guideFields) + R"(],
                      "children": [
                        {"name": "GuideSparks", "components": [{"type": "particles", "looping": true}]},
                        {"name": "GuideGlow", "components": [{"type": "particles", "looping": true}]}]})";
    }
    if (s.withPiece) {
        // These names refer to the four child objects written below.
        const std::string pieceFields =
            R"("VenomSpell2": {"object": "Celebration"}, "Ring": {"object": "RingEffect"},
               "clip1": {"clip": "round_clear"}, "MusicSource": {"object": "ClearSound"},
               "clip2": {"clip": "right_step"}, "MusicSource2": {"object": "StepSound"})";
        std::string components = R"({"type": "renderer", "mesh": "cube", "visible": false})";
        if (s.pieceLight) components += R"(, {"type": "light", "enabled": false})";
        json += R"(, {"name": "Character", "components": [)" + components +
                R"(], "behaviours": [)" +
                behaviourJson(s.pieceClass, joined(pieceFields, s.pieceFields)) + R"(],
                   "children": [
                     {"name": "Celebration", "components": [{"type": "particles", "playing": true}]},
                     {"name": "RingEffect", "components": [{"type": "particles"}]},
                     {"name": "ClearSound", "components": [{"type": "audio"}]},
                     {"name": "StepSound", "components": [{"type": "audio"}]}]})";
    }
    if (s.withCanvas) {
        json += R"(, {"name": "Canvas", "components": [{"type": "canvas"}],
                      "behaviours": [)" +
                behaviourJson(s.gameOverClass, R"("CanvasObject": {"object": "GameOverScreen"})") +
                R"(],
                      "children": [{"name": "GameOverScreen", "components": [{"type": "canvas"}]}]})";
    }
    return json + "]}";
}

}  // namespace player_testing
