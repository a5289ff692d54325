/*
 * Turns one JSON entry of an object's component list into the matching optional slot of
 * ObjectData. The "type" string picks a branch, which creates the slot, reports keys it does not
 * know and then reads the fields over the slot's defaults. Problems are recorded on the
 * JsonValueReader passed in, and reading mostly carries on, so one run can report several. A slot
 * may therefore hold a half-read component, and the recorded errors decide whether the data may be
 * used. Button bindings are only queued for the caller, not interpreted.
 */
#include "platform/scene_component_reader.hpp"

#include <cstdint>
#include <map>

namespace platform {

using scene_json::inQuotes;
using scene_json::numberText;

namespace {

// Used with both signs as the bounds of a canvas's sortOrder and again in the error text, so the
// check and the message change together. It has to stay small enough for the cast to int.
constexpr std::int64_t kMaxSortOrder = 99999;
constexpr float kMaxSeconds = 3600.0f;  // an effect's run

}  // namespace

// data.name must be set before the call, because every message uses it to say which object is at
// fault.
void readComponent(JsonValueReader& in, const nlohmann::json& node, ObjectData& data,
                   std::vector<PendingBinding>& bindings) {
    // The order matters: operator[] on a const JSON object must not be given a missing key, so
    // contains comes first, and only then is the value's type looked at.
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
        in.fail(data.name, "\"components\"", "every component needs a string \"type\"");
        return;
    }
    const std::string type = node["type"].get<std::string>();
    const std::string where = "component " + inQuotes(type);
    // Claims the slot for this type. A filled slot means a second component of the same type: it
    // is reported and the first one stays untouched. An empty slot gets a default-constructed
    // value, which is what lets each branch dereference it and leave absent fields alone.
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
    if (type == "renderer") {
        if (!once(data.renderer)) return;
        in.checkKeys(node, o, where, {"type", "mesh", "colour", "visible"});
        // Starts as a valid name, so an entry without "mesh" finds the cube in the table and does
        // not trigger the unknown mesh message.
        std::string mesh = "cube";
        in.readString(node, "mesh", o, where, mesh);
        static const std::map<std::string, MeshKind> meshes{{"cube", MeshKind::Cube},
                                                            {"sphere", MeshKind::Sphere},
                                                            {"plane", MeshKind::Plane},
                                                            {"quad", MeshKind::Quad}};
        if (auto m = meshes.find(mesh); m != meshes.end())
            data.renderer->mesh = m->second;
        else
            in.fail(o, JsonValueReader::at(where, "mesh"),
                    "unknown mesh " + inQuotes(mesh) + " (cube, sphere, plane or quad)");
        in.readColour(node, "colour", o, where, data.renderer->colour);
        in.readBool(node, "visible", o, where, data.renderer->visible);
    } else if (type == "light") {
        if (!once(data.light)) return;
        in.checkKeys(node, o, where, {"type", "enabled", "colour", "intensity", "range"});
        in.readBool(node, "enabled", o, where, data.light->enabled);
        in.readColour(node, "colour", o, where, data.light->colour);
        in.readFloatIn(node, "intensity", o, where, 0.0f, kMaxCoordinate, data.light->intensity);
        in.readFloatIn(node, "range", o, where, 0.0f, kMaxCoordinate, data.light->range);
    } else if (type == "collider") {
        if (!once(data.collider)) return;
        in.checkKeys(node, o, where, {"type", "centre", "size", "ignoreRays"});
        in.readVec3(node, "centre", o, where, data.collider->centre);
        // Compares component by component, and only for a size that was read: [1, 0, 2] passes,
        // since a flat box is allowed, while [1, -1, 2] is reported.
        if (in.readVec3(node, "size", o, where, data.collider->size) &&
            glm::any(glm::lessThan(data.collider->size, Vec3(0.0f)))) {
            in.fail(o, JsonValueReader::at(where, "size"), "must not be negative");
        }
        in.readBool(node, "ignoreRays", o, where, data.collider->ignoreRays);
    } else if (type == "particles") {
        if (!once(data.particles)) return;
        in.checkKeys(node, o, where, {"type", "look", "looping", "duration", "playing"});
        in.readString(node, "look", o, where, data.particles->look);
        in.readBool(node, "looping", o, where, data.particles->looping);
        in.readFloatIn(node, "duration", o, where, 0.0f, kMaxSeconds, data.particles->duration);
        in.readBool(node, "playing", o, where, data.particles->playing);
    } else if (type == "audio") {
        if (!once(data.audio)) return;
        in.checkKeys(node, o, where, {"type", "clip", "volume", "loop"});
        in.readString(node, "clip", o, where, data.audio->clip);
        in.readFloatIn(node, "volume", o, where, 0.0f, 1.0f, data.audio->volume);
        in.readBool(node, "loop", o, where, data.audio->loop);
    } else if (type == "camera") {
        if (!once(data.camera)) return;
        in.checkKeys(node, o, where, {"type", "fieldOfView", "near", "far"});
        in.readFloat(node, "fieldOfView", o, where, data.camera->fieldOfView);
        in.readFloat(node, "near", o, where, data.camera->nearPlane);
        in.readFloat(node, "far", o, where, data.camera->farPlane);
        // The checks below run on the stored values after all three reads, so they cover defaults
        // as well: a file that sets only "near" is still compared with the default far plane.
        const Camera& camera = *data.camera;
        // Written as a negated "inside the range" test so that a NaN, for which every comparison
        // is false, fails too. Both ends are excluded.
        if (!(camera.fieldOfView > 0.0f && camera.fieldOfView < 180.0f)) {
            in.fail(o, JsonValueReader::at(where, "fieldOfView"),
                    "must lie between 0 and 180 degrees");
        }
        // A projection needs 0 < near < far, both within the world's reach.
        if (!(camera.nearPlane > 0.0f && camera.nearPlane <= kMaxCoordinate)) {
            in.fail(o, JsonValueReader::at(where, "near"),
                    "must be above 0 and at most " + numberText(kMaxCoordinate));
        } else if (!(camera.farPlane > camera.nearPlane && camera.farPlane <= kMaxCoordinate)) {
            in.fail(o, JsonValueReader::at(where, "far"),
                    "must lie beyond \"near\" and at most " + numberText(kMaxCoordinate));
        }
    } else if (type == "canvas") {
        if (!once(data.canvas)) return;
        in.checkKeys(node, o, where, {"type", "enabled", "sortOrder"});
        in.readBool(node, "enabled", o, where, data.canvas->enabled);
        if (auto s = node.find("sortOrder"); s != node.end()) {
            std::int64_t order = 0;
            // Every result other than Ok, whether a wrong type or a value outside the range, ends
            // in the same message, and order is used only after Ok.
            if (JsonValueReader::integerIn(*s, -kMaxSortOrder, kMaxSortOrder, order) ==
                JsonValueReader::IntegerRead::Ok) {
                data.canvas->sortOrder = static_cast<int>(order);
            } else {
                in.fail(o, JsonValueReader::at(where, "sortOrder"),
                        "expected an integer from -" + std::to_string(kMaxSortOrder) + " to " +
                            std::to_string(kMaxSortOrder));
            }
        }
    } else if (type == "rect") {
        if (!once(data.rect)) return;
        in.checkKeys(node, o, where,
                     {"type", "anchor", "anchorMin", "anchorMax", "pivot", "position", "size"});
        Vec2 anchor;
        // "anchor" is shorthand for both corners and has to be read before them, so that a
        // specific corner wins: anchor [0.5, 0.5] with anchorMax [1, 1] gives min (0.5, 0.5) and
        // max (1, 1).
        if (in.readVec2(node, "anchor", o, where, anchor))
            data.rect->anchorMin = data.rect->anchorMax = anchor;
        in.readVec2(node, "anchorMin", o, where, data.rect->anchorMin);
        in.readVec2(node, "anchorMax", o, where, data.rect->anchorMax);
        in.readVec2(node, "pivot", o, where, data.rect->pivot);
        in.readVec2(node, "position", o, where, data.rect->position);
        in.readVec2(node, "size", o, where, data.rect->size);
    } else if (type == "text") {
        if (!once(data.text)) return;
        in.checkKeys(node, o, where, {"type", "text", "colour", "fontSize", "align"});
        in.readString(node, "text", o, where, data.text->text);
        in.readColour(node, "colour", o, where, data.text->colour);
        in.readFloatIn(node, "fontSize", o, where, 0.0f, kMaxCoordinate, data.text->fontSize);
        std::string align = "centre";
        // Without an "align" string the branch is skipped and the component keeps its own default
        // alignment.
        if (in.readString(node, "align", o, where, align)) {
            if (align == "left")
                data.text->align = TextAlign::Left;
            else if (align == "centre")
                data.text->align = TextAlign::Centre;
            else if (align == "right")
                data.text->align = TextAlign::Right;
            else
                in.fail(o, JsonValueReader::at(where, "align"),
                        "expected \"left\", \"centre\" or \"right\"");
        }
    } else if (type == "image") {
        if (!once(data.image)) return;
        in.checkKeys(node, o, where, {"type", "sprite", "colour", "enabled", "blocksTouches"});
        in.readString(node, "sprite", o, where, data.image->sprite);
        in.readColour(node, "colour", o, where, data.image->colour);
        in.readBool(node, "enabled", o, where, data.image->enabled);
        in.readBool(node, "blocksTouches", o, where, data.image->blocksTouches);
    } else if (type == "button") {
        if (!once(data.button)) return;
        in.checkKeys(node, o, where, {"type", "interactable", "onClick"});
        in.readBool(node, "interactable", o, where, data.button->interactable);
        if (auto c = node.find("onClick"); c != node.end()) {
            if (!c->is_array()) {
                in.fail(o, JsonValueReader::at(where, "onClick"), "must be an array of bindings");
            } else {
                // The address of each element is queued, not a copy, so the loop variable must
                // stay a reference and the JSON document must outlive the bindings list,
                // unchanged.
                for (const nlohmann::json& binding : *c)
                    bindings.push_back({&binding, JsonValueReader::at(where, "onClick")});
            }
        }
    } else {
        // No slot has been created at this point. The names in the text are typed by hand, so a
        // new branch above needs its name added here as well.
        in.fail(o, where,
                "unknown component type (renderer, light, collider, particles, audio, camera, "
                "canvas, rect, text, image or button)");
    }
}

}  // namespace platform
