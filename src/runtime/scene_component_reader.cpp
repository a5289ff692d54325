/*
 * Turns one entry of a scene object's "components" array into the matching slot of its ObjectData.
 * The entry's "type" picks a branch of readComponent, which creates the component with its
 * defaults, reports unknown keys and then overwrites the fields that are present and valid.
 * Problems go to the JsonValueReader passed in, which collects them while reading goes on, so one
 * run can report several. A camera and a rect layout also take a nested "landscape" object, read
 * by a helper after their main fields. Button bindings are only queued, because their targets may
 * lie in other objects.
 */
#include "runtime/scene_component_reader.hpp"

#include <cstdint>

namespace runtime {

using scene_json::inQuotes;
using scene_json::numberText;

namespace {

// Applies both ways: a canvas's sortOrder runs from -99999 to 99999, which also fits the int it is
// cast to.
constexpr std::int64_t kMaxSortOrder = 99999;
constexpr float kMaxSeconds = 3600.0f;  // an effect's run

// Both ends are excluded, since a perspective projection needs an angle strictly between them:
// 179.5 passes, 180 does not. The problem is recorded under whatever place the caller gives, so
// one check serves the camera and its landscape block.
bool fieldOfViewFits(JsonValueReader& in, const std::string& object, const std::string& where,
                     float degrees) {
    if (degrees > 0.0f && degrees < 180.0f) return true;
    in.fail(object, JsonValueReader::at(where, "fieldOfView"),
            "must lie between 0 and 180 degrees");
    return false;
}

// A camera's "landscape": {"fieldOfView": degrees, "shift": [x, y]}, both optional.
void readLandscapeFraming(JsonValueReader& in, const nlohmann::json& node, const std::string& o,
                          const std::string& where, Camera& camera) {
    auto it = node.find("landscape");
    if (it == node.end()) return;
    const std::string at = JsonValueReader::at(where, "landscape");
    if (!it->is_object()) {
        in.fail(o, at, "must be an object with \"fieldOfView\" and \"shift\"");
        return;
    }
    in.checkKeys(*it, o, at, {"fieldOfView", "shift"});
    // Starts from the camera's own angle, so the caller must have read that already. With 60 on
    // the camera and only a "shift" here, the landscape framing gets 60 as well.
    LandscapeFraming framing{camera.fieldOfView, Vec2(0.0f)};
    // Only an angle written in this block is tested here; an inherited one has been tested by the
    // caller and would be reported twice.
    if (in.readFloat(*it, "fieldOfView", o, at, framing.fieldOfView))
        fieldOfViewFits(in, o, at, framing.fieldOfView);
    // Moving the view's centre off the screen would leave the camera framing nothing it aims at.
    if (in.readVec2(*it, "shift", o, at, framing.shift) &&
        glm::any(glm::greaterThan(glm::abs(framing.shift), Vec2(0.5f)))) {
        in.fail(o, JsonValueReader::at(at, "shift"),
                "must lie between -0.5 and 0.5 (fractions of the screen)");
    }
    camera.landscape = framing;
}

// A rect's "landscape": the placement fields it replaces on a screen wider than tall.
void readLandscapePlacement(JsonValueReader& in, const nlohmann::json& node, const std::string& o,
                            const std::string& where, RectLayout& rect) {
    auto it = node.find("landscape");
    if (it == node.end()) return;
    const std::string at = JsonValueReader::at(where, "landscape");
    if (!it->is_object()) {
        in.fail(o, at,
                "must be an object of placement fields (anchor, anchorMin, anchorMax, pivot, "
                "position, size)");
        return;
    }
    in.checkKeys(*it, o, at, {"anchor", "anchorMin", "anchorMax", "pivot", "position", "size"});
    // Fills the optional before any field is read, so an empty block still counts as a landscape
    // placement, one that replaces nothing.
    LandscapePlacement& place = rect.landscape.emplace();
    // Writes to the optional only after a successful read. An absent key stays empty, which keeps
    // it apart from one written as [0, 0].
    const auto part = [&](const char* key, std::optional<Vec2>& out) {
        Vec2 value(0.0f);
        if (in.readVec2(*it, key, o, at, value)) out = value;
    };
    // The order matters: "anchor" sets both ends, then the specific keys override it. {"anchor":
    // [0, 1], "anchorMax": [1, 1]} ends with anchorMin (0, 1) and anchorMax (1, 1). Without
    // "anchor" the copy below copies an empty optional, so both stay unset until their own keys
    // are read.
    part("anchor", place.anchorMin);
    place.anchorMax = place.anchorMin;
    part("anchorMin", place.anchorMin);
    part("anchorMax", place.anchorMax);
    part("pivot", place.pivot);
    part("position", place.position);
    part("size", place.size);
}

}  // namespace

// Bindings are appended and the vector is not cleared, so one vector can gather those of all an
// object's components. They hold pointers into the node, so the JSON document must outlive them.
void readComponent(JsonValueReader& in, const nlohmann::json& node, ObjectData& data,
                   std::vector<PendingBinding>& bindings) {
    // An entry that is not an object is mapped to end(), so the test below refuses it together
    // with a missing or non-string type.
    const auto typeField = node.is_object() ? node.find("type") : node.end();
    if (typeField == node.end() || !typeField->is_string()) {
        in.fail(data.name, "\"components\"", "every component needs a string \"type\"");
        return;
    }
    const std::string& type = typeField->get_ref<const std::string&>();
    const std::string where = "component " + inQuotes(type);
    // The slots differ in type, hence the generic lambda. An occupied slot is reported and the
    // branch returns, so the first component of a type keeps its values. A free slot is
    // default-constructed, and an omitted field ends up with that default.
    auto once = [&](auto& slot) -> bool {
        if (slot) {
            in.fail(data.name, where,
                    "duplicate component: an object carries at most one of each type");
            return false;
        }
        slot.emplace();
        return true;
    };
    const std::string& o = data.name;
    if (type == Renderer::kTypeName) {
        auto& renderer = data.components.slot<Renderer>();
        if (!once(renderer)) return;
        // "type" has to be in the list too: checkKeys walks every key of the entry, including the
        // one that chose this branch.
        in.checkKeys(node, o, where, {"type", "mesh", "colour", "visible"});
        // Starting from "cube" lets an entry without "mesh" go through the same chain and get a
        // cube.
        std::string mesh = "cube";
        in.readString(node, "mesh", o, where, mesh);
        if (mesh == "cube")
            renderer->mesh = MeshKind::Cube;
        else if (mesh == "sphere")
            renderer->mesh = MeshKind::Sphere;
        else if (mesh == "plane")
            renderer->mesh = MeshKind::Plane;
        else if (mesh == "quad")
            renderer->mesh = MeshKind::Quad;
        else
            in.fail(o, JsonValueReader::at(where, "mesh"),
                    "unknown mesh " + inQuotes(mesh) + " (cube, sphere, plane or quad)");
        in.readColour(node, "colour", o, where, renderer->colour);
        in.readBool(node, "visible", o, where, renderer->visible);
    } else if (type == Light::kTypeName) {
        auto& light = data.components.slot<Light>();
        if (!once(light)) return;
        in.checkKeys(node, o, where, {"type", "enabled", "colour", "intensity", "range"});
        in.readBool(node, "enabled", o, where, light->enabled);
        in.readColour(node, "colour", o, where, light->colour);
        in.readFloatIn(node, "intensity", o, where, 0.0f, kMaxCoordinate, light->intensity);
        in.readFloatIn(node, "range", o, where, 0.0f, kMaxCoordinate, light->range);
    } else if (type == BoxCollider::kTypeName) {
        auto& collider = data.components.slot<BoxCollider>();
        if (!once(collider)) return;
        in.checkKeys(node, o, where, {"type", "centre", "size", "ignoreRays"});
        in.readVec3(node, "centre", o, where, collider->centre);
        // Zero is allowed on an axis; only a negative size is refused. The test runs only on a
        // size that was read, so a malformed array gives one message and not two.
        if (in.readVec3(node, "size", o, where, collider->size) &&
            glm::any(glm::lessThan(collider->size, Vec3(0.0f)))) {
            in.fail(o, JsonValueReader::at(where, "size"), "must not be negative");
        }
        in.readBool(node, "ignoreRays", o, where, collider->ignoreRays);
    } else if (type == ParticleEffect::kTypeName) {
        auto& particles = data.components.slot<ParticleEffect>();
        if (!once(particles)) return;
        in.checkKeys(node, o, where, {"type", "look", "looping", "duration", "playing"});
        in.readString(node, "look", o, where, particles->look.name);
        in.readBool(node, "looping", o, where, particles->looping);
        in.readFloatIn(node, "duration", o, where, 0.0f, kMaxSeconds, particles->duration);
        in.readBool(node, "playing", o, where, particles->playing);
    } else if (type == AudioSource::kTypeName) {
        auto& audio = data.components.slot<AudioSource>();
        if (!once(audio)) return;
        in.checkKeys(node, o, where, {"type", "clip", "volume", "loop"});
        in.readString(node, "clip", o, where, audio->clip);
        in.readFloatIn(node, "volume", o, where, 0.0f, 1.0f, audio->volume);
        in.readBool(node, "loop", o, where, audio->loop);
    } else if (type == Camera::kTypeName) {
        auto& cameraSlot = data.components.slot<Camera>();
        if (!once(cameraSlot)) return;
        in.checkKeys(node, o, where, {"type", "fieldOfView", "near", "far", "landscape"});
        // The numbers are read first and judged afterwards, because near and far depend on each
        // other. A file that writes only "near" is still tested against the default far plane.
        in.readFloat(node, "fieldOfView", o, where, cameraSlot->fieldOfView);
        in.readFloat(node, "near", o, where, cameraSlot->nearPlane);
        in.readFloat(node, "far", o, where, cameraSlot->farPlane);
        fieldOfViewFits(in, o, where, cameraSlot->fieldOfView);
        readLandscapeFraming(in, node, o, where, *cameraSlot);
        const Camera& camera = *cameraSlot;
        // A projection needs 0 < near < far, both within the world's reach.
        if (!(camera.nearPlane > 0.0f && camera.nearPlane <= kMaxCoordinate)) {
            in.fail(o, JsonValueReader::at(where, "near"),
                    "must be above 0 and at most " + numberText(kMaxCoordinate));
        } else if (!(camera.farPlane > camera.nearPlane && camera.farPlane <= kMaxCoordinate)) {
            in.fail(o, JsonValueReader::at(where, "far"),
                    "must lie beyond \"near\" and at most " + numberText(kMaxCoordinate));
        }
    } else if (type == Canvas::kTypeName) {
        auto& canvas = data.components.slot<Canvas>();
        if (!once(canvas)) return;
        in.checkKeys(node, o, where, {"type", "enabled", "sortOrder"});
        in.readBool(node, "enabled", o, where, canvas->enabled);
        if (auto s = node.find("sortOrder"); s != node.end()) {
            std::int64_t order = 0;
            // Both kinds of failure share one message, so 100000 and 2.5 are answered alike. The
            // range is checked in 64 bits before the cast to int.
            if (JsonValueReader::integerIn(*s, -kMaxSortOrder, kMaxSortOrder, order) ==
                JsonValueReader::IntegerRead::Ok) {
                canvas->sortOrder = static_cast<int>(order);
            } else {
                in.fail(o, JsonValueReader::at(where, "sortOrder"),
                        "expected an integer from -" + std::to_string(kMaxSortOrder) + " to " +
                            std::to_string(kMaxSortOrder));
            }
        }
    } else if (type == RectLayout::kTypeName) {
        auto& rect = data.components.slot<RectLayout>();
        if (!once(rect)) return;
        in.checkKeys(
            node, o, where,
            {"type", "anchor", "anchorMin", "anchorMax", "pivot", "position", "size", "landscape"});
        Vec2 anchor;
        // The shorthand goes first so that anchorMin and anchorMax, read after it, can each
        // override their half. The local is used only after a successful read.
        if (in.readVec2(node, "anchor", o, where, anchor))
            rect->anchorMin = rect->anchorMax = anchor;
        in.readVec2(node, "anchorMin", o, where, rect->anchorMin);
        in.readVec2(node, "anchorMax", o, where, rect->anchorMax);
        in.readVec2(node, "pivot", o, where, rect->pivot);
        in.readVec2(node, "position", o, where, rect->position);
        in.readVec2(node, "size", o, where, rect->size);
        readLandscapePlacement(in, node, o, where, *rect);
    } else if (type == Text::kTypeName) {
        auto& text = data.components.slot<Text>();
        if (!once(text)) return;
        in.checkKeys(node, o, where, {"type", "text", "colour", "fontSize", "align"});
        in.readString(node, "text", o, where, text->text);
        in.readColour(node, "colour", o, where, text->colour);
        in.readFloatIn(node, "fontSize", o, where, 0.0f, kMaxCoordinate, text->fontSize);
        std::string align = "centre";
        // Only a string that was read is matched, so without "align" the component keeps its
        // default alignment.
        if (in.readString(node, "align", o, where, align)) {
            if (align == "left")
                text->align = TextAlign::Left;
            else if (align == "centre")
                text->align = TextAlign::Centre;
            else if (align == "right")
                text->align = TextAlign::Right;
            else
                in.fail(o, JsonValueReader::at(where, "align"),
                        "expected \"left\", \"centre\" or \"right\"");
        }
    } else if (type == Image::kTypeName) {
        auto& image = data.components.slot<Image>();
        if (!once(image)) return;
        in.checkKeys(node, o, where, {"type", "sprite", "colour", "enabled", "blocksTouches"});
        in.readString(node, "sprite", o, where, image->sprite.name);
        in.readColour(node, "colour", o, where, image->colour);
        in.readBool(node, "enabled", o, where, image->enabled);
        in.readBool(node, "blocksTouches", o, where, image->blocksTouches);
    } else if (type == Button::kTypeName) {
        auto& button = data.components.slot<Button>();
        if (!once(button)) return;
        in.checkKeys(node, o, where, {"type", "interactable", "onClick"});
        in.readBool(node, "interactable", o, where, button->interactable);
        if (auto c = node.find("onClick"); c != node.end()) {
            if (!c->is_array()) {
                in.fail(o, JsonValueReader::at(where, "onClick"), "must be an array of bindings");
            } else {
                // The elements are queued by address and share one place text. Their shape is not
                // looked at here; the loader's readClick checks it.
                for (const nlohmann::json& binding : *c)
                    bindings.push_back({&binding, JsonValueReader::at(where, "onClick")});
            }
        }
    } else {
        // Lists the valid names from kComponentNames, with a comma between them and " or " before
        // the last: A, B and C would read "A, B or C". A name added to that table without a branch
        // above would also end up here.
        std::string known;
        for (std::size_t i = 0; i < kComponentNames.size(); ++i) {
            known += i == 0 ? "" : (i + 1 == kComponentNames.size() ? " or " : ", ");
            known += kComponentNames[i];
        }
        in.fail(o, where, "unknown component type (" + known + ")");
    }
}

}  // namespace runtime
