/*
 * Loads a scene file into a SceneDescription or returns the list of problems found. loadSceneFile
 * reads the bytes, parseScene parses the JSON, and a Reader made for that one text does the rest
 * in three steps. The first pass gives each object an index and records its name. The second reads
 * fields, components and behaviours, and can already resolve names that appear later in the file.
 * Last, finish checks that referenced objects carry what each reference needs. The steps share one
 * error list, and a scene is returned only if that list stays empty.
 */
#include "platform/scene_loader.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using nlohmann::json;

// The test is "greater than", so a file of exactly 4 * 1048576 = 4194304 bytes is still read.
constexpr std::uintmax_t kMaxSceneFileBytes = 4u << 20;
// Bounds the recursion of the first pass. Top-level objects have depth 0, so depths 0 to 31 pass
// and an object at depth 32 is reported.
constexpr int kMaxDepth = 32;

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Holds the state of one load: the object table, the name index, the postponed checks and the
// errors. It is good for a single run, which moves the scene and the errors out at the end.
class Reader {
public:
    Reader(std::string_view file, const BehaviourRegistry& registry)
        : file_(file), registry_(registry) {}

    void read(const json& root) {
        if (!root.is_object()) {
            fail("", "", "the file must hold a JSON object with an \"objects\" array");
        } else {
            for (const auto& [key, value] : root.items()) {
                if (key != "objects") fail("", at("", key), "unknown field");
            }
            auto it = root.find("objects");
            if (it == root.end() || !it->is_array()) {
                fail("", "\"objects\"", "missing, or not an array");
            } else {
                // This loop must finish before the next one starts. Resolving a name while some
                // were still uncollected would report a later object as dangling, or miss that a
                // name is used twice.
                for (const json& object : *it) collectNames(object, -1, 0);
                // One counter runs through all the trees, so the second walk meets the objects in
                // the order in which the first one numbered them.
                std::size_t index = 0;
                for (const json& object : *it) readObjectTree(object, index);
            }
        }
    }

private:
    // ---- error reporting
    void fail(std::string_view object, std::string_view where, std::string_view what) {
        // Empty parts are left out together with their separator. For file "a.json", object "Lamp"
        // and where "field \"scale\"", the message reads: a.json: object "Lamp": field "scale":
        // followed by what is wrong.
        std::string message(file_);
        if (!object.empty()) message += ": object " + inQuotes(object);
        if (!where.empty()) message += ": " + std::string(where);
        message += ": ";
        message += what;
        errors_.push_back(std::move(message));
    }

    // ---- first pass: objects, names and hierarchy, so references may point forward
    void collectNames(const json& node, int parent, int depth) {
        // Even an entry that is not an object, or has no usable name, gets a slot in the table
        // under the name "?". Skipping it would shift the index of every object after it and make
        // the second pass fill the wrong entries.
        ObjectData data;
        data.parent = parent;
        if (!node.is_object()) {
            fail("", "", "every entry of \"objects\" and \"children\" must be a JSON object");
            data.name = "?";
        } else if (auto n = node.find("name");
                   n == node.end() || !n->is_string() || n->get<std::string>().empty()) {
            fail("", "\"name\"", "every object needs a non-empty string name");
            data.name = "?";
        } else {
            data.name = n->get<std::string>();
        }
        // The index is the position the object is about to take. A parent is pushed before its
        // children, so a parent's index is always lower than its child's; top-level objects have
        // parent -1.
        const int index = static_cast<int>(scene_.objects.size());
        // Has to come before the push, which moves data away. Duplicate names are no error here:
        // the list just grows, and only a reference to such a name is refused.
        names_[data.name].push_back(index);
        scene_.objects.push_back(std::move(data));
        if (depth >= kMaxDepth) {
            // The name is taken from the table because data has been moved from.
            fail(scene_.objects[static_cast<std::size_t>(index)].name, "\"children\"",
                 "nested too deeply");
            return;
        }
        if (node.is_object()) {
            // A "children" value that is not an array is passed over silently here; readObjectTree
            // reports it, so the problem appears once.
            if (auto c = node.find("children"); c != node.end() && c->is_array()) {
                for (const json& child : *c) collectNames(child, index, depth + 1);
            }
        }
    }

    // ---- second pass, in the same order as the first
    void readObjectTree(const json& node, std::size_t& index) {
        // Takes a number for every node, object or not, exactly as collectNames did. Changing
        // which nodes are visited, or in what order, in one of the two walks requires the same
        // change in the other.
        const std::size_t mine = index++;
        // Children below the depth limit have no entry in the table, yet this walk still counts
        // them, so the counter can run past the end. The depth error is already recorded by then,
        // so the scene is dropped in any case.
        if (mine >= scene_.objects.size()) return;
        // A reference into the table may be handed on here because the table no longer grows
        // during this pass.
        if (node.is_object()) readObject(node, scene_.objects[mine]);
        if (node.is_object()) {
            if (auto c = node.find("children"); c != node.end()) {
                if (!c->is_array()) {
                    fail(scene_.objects[mine].name, "\"children\"", "must be an array of objects");
                } else {
                    for (const json& child : *c) readObjectTree(child, index);
                }
            }
        }
    }

    void readObject(const json& node, ObjectData& data) {
        // Holds every key an object may have, including "name" and "children", which other methods
        // read. A new field must be added here too, or it is reported as unknown.
        static const std::set<std::string> known{
            "name", "active", "keepAcrossLoads", "position",   "rotation", "lookAt",
            "up",   "scale",  "components",      "behaviours", "children"};
        for (const auto& [key, value] : node.items()) {
            if (!known.contains(key)) fail(data.name, at("", key), "unknown field");
        }
        // The read helpers leave their target alone when a key is absent, so such fields keep the
        // defaults of ObjectData.
        readBool(node, "active", data.name, "", data.active);
        readBool(node, "keepAcrossLoads", data.name, "", data.keepAcrossLoads);
        // Must stay ahead of "lookAt" below, which computes its direction from the position.
        readVec3(node, "position", data.name, "", data.position);
        readVec3(node, "scale", data.name, "", data.scale);
        if (node.contains("rotation") && node.contains("lookAt")) {
            fail(data.name, "\"lookAt\"", "give either \"rotation\" or \"lookAt\", not both");
        }
        // A local is used because the file gives Euler degrees while the object stores a
        // quaternion; without a "rotation" the default orientation stays.
        Vec3 euler(0.0f);
        if (readVec3(node, "rotation", data.name, "", euler))
            data.rotation = rotationFromEulerDegrees(euler);
        Vec3 target(0.0f);
        if (readVec3(node, "lookAt", data.name, "", target)) {
            const Vec3 dir = target - data.position;
            Vec3 up = kWorldUp;
            readVec3(node, "up", data.name, "", up);
            // Normalising a vector of zero length would divide by zero, so a target at the
            // object's own position is an error and leaves the rotation as it was.
            if (glm::length(dir) < 1e-6f) {
                fail(data.name, "\"lookAt\"", "the target is the object's own position");
            } else {
                // The cross product of two unit vectors has the sine of their angle as its length,
                // so near 0 means view and up are parallel and define no sideways axis. From [0,
                // 5, 0] to [0, 0, 0] with up [0, 1, 0], the product of (0, -1, 0) and (0, 1, 0) is
                // zero, and the replacement up is used.
                if (glm::length(glm::cross(glm::normalize(dir), glm::normalize(up))) < 1e-4f) {
                    up = Vec3(0.0f, 0.0f, -1.0f);  // looking straight down: the screen's top is -z
                }
                data.rotation = glm::quatLookAt(glm::normalize(dir), glm::normalize(up));
            }
        }
        if (auto c = node.find("components"); c != node.end()) {
            if (!c->is_array()) {
                fail(data.name, "\"components\"", "must be an array");
            } else {
                for (const json& component : *c) readComponent(component, data);
            }
        }
        if (auto b = node.find("behaviours"); b != node.end()) {
            if (!b->is_array()) {
                fail(data.name, "\"behaviours\"", "must be an array");
            } else {
                for (const json& behaviour : *b) readBehaviour(behaviour, data);
            }
        }
    }

    // ---- plain values
    bool readBool(const json& node, const char* key, std::string_view object,
                  std::string_view where, bool& out) {
        // Sets the contract of the read helpers: an absent key returns false without a message, a
        // wrong value returns false with one, and out is written only when the result is true.
        // Callers rely on this to keep their defaults.
        auto it = node.find(key);
        if (it == node.end()) return false;
        if (!it->is_boolean()) {
            fail(object, at(where, key), "expected true or false");
            return false;
        }
        out = it->get<bool>();
        return true;
    }
    bool readFloat(const json& node, const char* key, std::string_view object,
                   std::string_view where, float& out) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        // The field path is built here, since toFloat also serves array elements and behaviour
        // fields, which bring their own.
        return toFloat(*it, object, at(where, key), out);
    }
    bool toFloat(const json& value, std::string_view object, const std::string& where, float& out) {
        if (!value.is_number()) {
            fail(object, where, "expected a number");
            return false;
        }
        // Read as double first, so the range can be tested before narrowing: 1e39 is a fine double
        // but lies beyond the largest float, about 3.4e38, and is reported instead of being cast.
        const double d = value.get<double>();
        if (!std::isfinite(d) ||
            std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            fail(object, where, "number out of range");
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }
    bool readString(const json& node, const char* key, std::string_view object,
                    std::string_view where, std::string& out) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        if (!it->is_string()) {
            fail(object, at(where, key), "expected a string");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }
    bool readVec(const json& node, const char* key, std::string_view object, std::string_view where,
                 float* out, int n) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        // The length must match exactly; [1, 2] is not accepted for a Vec3 with the rest filled
        // in.
        if (!it->is_array() || it->size() != static_cast<std::size_t>(n)) {
            fail(object, at(where, key), "expected an array of " + std::to_string(n) + " numbers");
            return false;
        }
        // Values are gathered here and copied only once all have passed, so [1, "x", 3] leaves out
        // untouched instead of half overwritten. The buffer limits n to 4.
        float tmp[4] = {};
        for (int i = 0; i < n; ++i) {
            if (!toFloat((*it)[static_cast<std::size_t>(i)], object, at(where, key), tmp[i]))
                return false;
        }
        for (int i = 0; i < n; ++i) out[i] = tmp[i];
        return true;
    }
    bool readVec3(const json& node, const char* key, std::string_view object,
                  std::string_view where, Vec3& out) {
        // Passes the address of x and lets readVec write on from there, which relies on the
        // vector's components lying next to each other as floats.
        return readVec(node, key, object, where, &out.x, 3);
    }
    bool readVec2(const json& node, const char* key, std::string_view object,
                  std::string_view where, Vec2& out) {
        return readVec(node, key, object, where, &out.x, 2);
    }
    bool readColour(const json& node, const char* key, std::string_view object,
                    std::string_view where, Colour& out) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        bool ok = it->is_array() && it->size() == 4;
        std::uint8_t bytes[4] = {};
        // The loop stops at the first bad channel, so a colour yields one message at most. The
        // integer test comes before the range test: 255 passes, while 256, -1 and 1.0 fail.
        for (std::size_t i = 0; ok && i < 4; ++i) {
            const json& c = (*it)[i];
            ok =
                c.is_number_integer() && c.get<std::int64_t>() >= 0 && c.get<std::int64_t>() <= 255;
            if (ok) bytes[i] = static_cast<std::uint8_t>(c.get<std::int64_t>());
        }
        if (!ok) {
            fail(object, at(where, key), "expected a colour [r, g, b, a] of integers 0 to 255");
            return false;
        }
        out = colourFromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    static std::string at(std::string_view where, std::string_view key) {
        // Extends a path: at("component \"light\"", "range") gives component "light": field
        // "range", and with an empty where only the field part remains.
        std::string s(where);
        if (!s.empty()) s += ": ";
        return s + "field " + inQuotes(key);
    }
    void checkKeys(const json& node, std::string_view object, const std::string& where,
                   std::initializer_list<const char*> allowed) {
        // Reports each unknown key but stops nothing, so the known fields of the same node are
        // still read. A misspelt key thus shows up instead of silently leaving a default in place.
        for (const auto& [key, value] : node.items()) {
            bool ok = false;
            for (const char* a : allowed) ok = ok || key == a;
            if (!ok) fail(object, at(where, key), "unknown field");
        }
    }

    // ---- components
    void readComponent(const json& node, ObjectData& data) {
        // contains guards the const operator[], which must not be asked for a missing key. Without
        // a type there is no slot to choose, so the entry is given up.
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
            fail(data.name, "\"components\"", "every component needs a string \"type\"");
            return;
        }
        const std::string type = node["type"].get<std::string>();
        const std::string where = "component " + inQuotes(type);
        // Fills an empty slot with a default value and refuses a full one, so a repeated component
        // cannot overwrite the first. The branches below dereference the slot and so must return
        // when this yields false.
        auto once = [&](auto& slot) -> bool {
            if (slot) {
                fail(data.name, where,
                     "duplicate component: an object carries at most one of each type");
                return false;
            }
            slot.emplace();
            return true;
        };
        const std::string& o = data.name;
        if (type == "renderer") {
            if (!once(data.renderer)) return;
            checkKeys(node, o, where, {"type", "mesh", "colour", "visible"});
            // Stays "cube" when the key is absent or is not a string, so the lookup below succeeds
            // and adds no second message to the one from readString.
            std::string mesh = "cube";
            readString(node, "mesh", o, where, mesh);
            static const std::map<std::string, MeshKind> meshes{{"cube", MeshKind::Cube},
                                                                {"sphere", MeshKind::Sphere},
                                                                {"plane", MeshKind::Plane},
                                                                {"quad", MeshKind::Quad}};
            if (auto m = meshes.find(mesh); m != meshes.end())
                data.renderer->mesh = m->second;
            else
                fail(o, at(where, "mesh"),
                     "unknown mesh " + inQuotes(mesh) + " (cube, sphere, plane or quad)");
            readColour(node, "colour", o, where, data.renderer->colour);
            readBool(node, "visible", o, where, data.renderer->visible);
        } else if (type == "light") {
            if (!once(data.light)) return;
            checkKeys(node, o, where, {"type", "enabled", "colour", "intensity", "range"});
            readBool(node, "enabled", o, where, data.light->enabled);
            readColour(node, "colour", o, where, data.light->colour);
            readFloat(node, "intensity", o, where, data.light->intensity);
            readFloat(node, "range", o, where, data.light->range);
        } else if (type == "collider") {
            if (!once(data.collider)) return;
            checkKeys(node, o, where, {"type", "centre", "size", "ignoreRays"});
            readVec3(node, "centre", o, where, data.collider->centre);
            readVec3(node, "size", o, where, data.collider->size);
            readBool(node, "ignoreRays", o, where, data.collider->ignoreRays);
        } else if (type == "particles") {
            if (!once(data.particles)) return;
            checkKeys(node, o, where, {"type", "look", "looping", "duration", "playing"});
            readString(node, "look", o, where, data.particles->look);
            readBool(node, "looping", o, where, data.particles->looping);
            readFloat(node, "duration", o, where, data.particles->duration);
            readBool(node, "playing", o, where, data.particles->playing);
        } else if (type == "audio") {
            if (!once(data.audio)) return;
            checkKeys(node, o, where, {"type", "clip", "volume", "loop"});
            readString(node, "clip", o, where, data.audio->clip);
            readFloat(node, "volume", o, where, data.audio->volume);
            readBool(node, "loop", o, where, data.audio->loop);
        } else if (type == "camera") {
            if (!once(data.camera)) return;
            checkKeys(node, o, where, {"type", "fieldOfView", "near", "far"});
            readFloat(node, "fieldOfView", o, where, data.camera->fieldOfView);
            readFloat(node, "near", o, where, data.camera->nearPlane);
            readFloat(node, "far", o, where, data.camera->farPlane);
            // Looks at the stored value, whether it came from the file or is the default. Both
            // limits are themselves refused.
            if (data.camera->fieldOfView <= 0.0f || data.camera->fieldOfView >= 180.0f) {
                fail(o, at(where, "fieldOfView"), "must lie between 0 and 180 degrees");
            }
        } else if (type == "canvas") {
            if (!once(data.canvas)) return;
            checkKeys(node, o, where, {"type", "enabled", "sortOrder"});
            readBool(node, "enabled", o, where, data.canvas->enabled);
            if (auto s = node.find("sortOrder"); s != node.end()) {
                // The integer test keeps out values such as 1.5 before the conversion. The
                // magnitude must be below 100000, so 99999 and -99999 pass and 100000 is reported.
                if (s->is_number_integer() && std::abs(s->get<std::int64_t>()) < 100000) {
                    data.canvas->sortOrder = static_cast<int>(s->get<std::int64_t>());
                } else {
                    fail(o, at(where, "sortOrder"), "expected a small integer");
                }
            }
        } else if (type == "rect") {
            if (!once(data.rect)) return;
            checkKeys(node, o, where,
                      {"type", "anchor", "anchorMin", "anchorMax", "pivot", "position", "size"});
            Vec2 anchor;
            // Sets both corners at once; the reads of "anchorMin" and "anchorMax" follow so that
            // either can override its own corner. The local is used only if the read succeeded.
            if (readVec2(node, "anchor", o, where, anchor))
                data.rect->anchorMin = data.rect->anchorMax = anchor;
            readVec2(node, "anchorMin", o, where, data.rect->anchorMin);
            readVec2(node, "anchorMax", o, where, data.rect->anchorMax);
            readVec2(node, "pivot", o, where, data.rect->pivot);
            readVec2(node, "position", o, where, data.rect->position);
            readVec2(node, "size", o, where, data.rect->size);
        } else if (type == "text") {
            if (!once(data.text)) return;
            checkKeys(node, o, where, {"type", "text", "colour", "fontSize", "align"});
            readString(node, "text", o, where, data.text->text);
            readColour(node, "colour", o, where, data.text->colour);
            readFloat(node, "fontSize", o, where, data.text->fontSize);
            std::string align = "centre";
            // The names are compared only when a string was read, so text without "align" keeps
            // the default of its component.
            if (readString(node, "align", o, where, align)) {
                if (align == "left")
                    data.text->align = TextAlign::Left;
                else if (align == "centre")
                    data.text->align = TextAlign::Centre;
                else if (align == "right")
                    data.text->align = TextAlign::Right;
                else
                    fail(o, at(where, "align"), "expected \"left\", \"centre\" or \"right\"");
            }
        } else if (type == "image") {
            if (!once(data.image)) return;
            checkKeys(node, o, where, {"type", "sprite", "colour", "enabled", "blocksTouches"});
            readString(node, "sprite", o, where, data.image->sprite);
            readColour(node, "colour", o, where, data.image->colour);
            readBool(node, "enabled", o, where, data.image->enabled);
            readBool(node, "blocksTouches", o, where, data.image->blocksTouches);
        } else if (type == "button") {
            if (!once(data.button)) return;
            checkKeys(node, o, where, {"type", "interactable", "onClick"});
            readBool(node, "interactable", o, where, data.button->interactable);
            if (auto c = node.find("onClick"); c != node.end()) {
                if (!c->is_array()) {
                    fail(o, at(where, "onClick"), "must be an array of bindings");
                } else {
                    // Each binding is handled by itself: a bad one is reported and the next is
                    // still read. Good ones are appended to the object's own click list in file
                    // order.
                    for (const json& binding : *c) readClick(binding, data, at(where, "onClick"));
                }
            }
        } else {
            fail(o, where,
                 "unknown component type (renderer, light, collider, particles, audio, camera, "
                 "canvas, rect, text, image or button)");
        }
    }

    void readClick(const json& node, ObjectData& data, const std::string& where) {
        const char* shape =
            "a binding is {\"object\": \"Name\", \"behaviour\": \"Class\", \"call\": "
            "\"Operation\"}";
        // The three required keys plus a size of exactly 3 rule out extra keys, so no call to
        // checkKeys is needed. The contains tests come first because the const operator[] needs
        // the key to exist.
        if (!node.is_object() || !node.contains("object") || !node.contains("behaviour") ||
            !node.contains("call") || !node["object"].is_string() ||
            !node["behaviour"].is_string() || !node["call"].is_string() || node.size() != 3) {
            fail(data.name, where, shape);
            return;
        }
        const std::string targetName = node["object"].get<std::string>();
        const std::string className = node["behaviour"].get<std::string>();
        const std::string call = node["call"].get<std::string>();
        ClickData click;
        // A failed lookup gives -1 and has already been reported. Reading goes on regardless, so a
        // wrong class or operation in the same binding is reported too.
        click.target = resolve(targetName, data.name, where);
        click.type = registry_.find(className);
        // Stops here because the operation is looked up through the type.
        if (click.type == nullptr) {
            fail(data.name, where, "unknown behaviour class " + inQuotes(className));
            return;
        }
        click.operation = click.type->operation(call);
        if (click.operation == nullptr) {
            fail(data.name, where,
                 "class " + inQuotes(className) + " has no operation " + inQuotes(call));
            return;
        }
        // Whether the target carries this class cannot be told yet, as its behaviours may come
        // later in the file, so the question is left to finish. A target of -1 is kept out because
        // finish uses it as an index.
        if (click.target >= 0) pendingClicks_.push_back({data.name, click, where, targetName});
        data.clicks.push_back(click);
    }

    // ---- behaviours
    void readBehaviour(const json& node, ObjectData& data) {
        if (!node.is_object() || !node.contains("class") || !node["class"].is_string()) {
            fail(data.name, "\"behaviours\"", "every behaviour needs a string \"class\"");
            return;
        }
        const std::string className = node["class"].get<std::string>();
        const std::string where = "behaviour " + inQuotes(className);
        // Unknown keys are reported, but the behaviour is still read so that its field errors come
        // out in the same run.
        checkKeys(node, data.name, where, {"class", "fields"});
        BehaviourData behaviour;
        behaviour.type = registry_.find(className);
        if (behaviour.type == nullptr) {
            fail(data.name, where, "unknown behaviour class");
            return;
        }
        // Compares the types found in the registry, so an object can hold at most one behaviour of
        // each class; the second is reported and dropped.
        for (const auto& other : data.behaviours) {
            if (other.type == behaviour.type) {
                fail(data.name, where, "the object already carries this behaviour");
                return;
            }
        }
        if (auto f = node.find("fields"); f != node.end()) {
            if (!f->is_object()) {
                fail(data.name, at(where, "fields"), "must be an object of field values");
            } else {
                // Each field stands alone: readField leaves out a bad one and the loop goes on to
                // the next.
                for (const auto& [key, value] : f->items())
                    readField(key, value, behaviour, data.name, where);
            }
        }
        data.behaviours.push_back(std::move(behaviour));
    }

    void readField(const std::string& key, const json& value, BehaviourData& behaviour,
                   const std::string& object, const std::string& where) {
        const std::string here = at(where, key);
        const FieldInfo* field = behaviour.type->field(key);
        // The class decides which fields exist and which kind each has, so an unknown key leaves
        // nothing to check the value against.
        if (field == nullptr) {
            fail(object, here, "unknown field of class " + inQuotes(behaviour.type->name));
            return;
        }
        if (value.is_null()) return;  // left at the class's own value
        auto wrong = [&] { fail(object, here, "expected " + std::string(toString(field->kind))); };
        // Unwraps a reference written as an object with a single tag: for tag "sprite", {"sprite":
        // "coin"} gives "coin", while a bare "coin" or an object with a second key gives nothing
        // and the caller reports the expected kind.
        auto refName = [&](const char* tag) -> std::optional<std::string> {
            if (!value.is_object() || value.size() != 1 || !value.contains(tag) ||
                !value[tag].is_string()) {
                return std::nullopt;
            }
            return value[tag].get<std::string>();
        };
        // The false is only a starting value. Each case either replaces it or returns, so it is
        // not stored for a field that failed its check.
        FieldData out{field, false};
        switch (field->kind) {
            case FieldKind::Bool:
                if (!value.is_boolean()) return wrong();
                out.value = value.get<bool>();
                break;
            case FieldKind::Int: {
                if (!value.is_number_integer()) return wrong();
                const std::int64_t v = value.get<std::int64_t>();
                // Compared as 64-bit numbers before the cast, which would otherwise change the
                // value: 2147483647 passes and 2147483648 is reported.
                if (v < std::numeric_limits<std::int32_t>::min() ||
                    v > std::numeric_limits<std::int32_t>::max()) {
                    fail(object, here, "integer out of the 32-bit range");
                    return;
                }
                out.value = static_cast<std::int32_t>(v);
                break;
            }
            case FieldKind::Float: {
                float f = 0.0f;
                // toFloat reports the problem itself, so a plain return avoids a second message.
                // Whole numbers such as 3 are accepted for a Float field.
                if (!toFloat(value, object, here, f)) return;
                out.value = f;
                break;
            }
            case FieldKind::String:
                if (!value.is_string()) return wrong();
                out.value = value.get<std::string>();
                break;
            case FieldKind::Sprite: {
                // Sprite and clip names are stored as written; nothing in this loader checks that
                // such an asset exists.
                auto name = refName("sprite");
                if (!name) return wrong();
                out.value = Sprite{*name};
                break;
            }
            case FieldKind::Clip: {
                auto name = refName("clip");
                if (!name) return wrong();
                out.value = AudioClip{*name};
                break;
            }
            case FieldKind::Object:
            case FieldKind::Component: {
                auto name = refName("object");
                if (!name) return wrong();
                const int target = resolve(*name, object, here);
                // resolve has already said what is wrong, so the field is just left out.
                if (target < 0) return;
                // Both kinds store only the target's index. A component reference also needs the
                // target to carry that component, which is known only after the whole file has
                // been read, so it is noted for finish.
                if (field->kind == FieldKind::Component) {
                    pendingComponents_.push_back({target, field->component, object, here, *name});
                }
                out.value = ObjectIndex{target};
                break;
            }
        }
        behaviour.fields.push_back(std::move(out));
    }

    int resolve(const std::string& name, std::string_view object, const std::string& where) {
        // Returns the index of the one object with this name, or -1 after reporting why there is
        // none; callers must test for -1 but need not report. With two objects named "Door", any
        // reference to "Door" is refused, because neither could be preferred.
        auto it = names_.find(name);
        if (it == names_.end()) {
            fail(object, where, "dangling reference: no object named " + inQuotes(name));
            return -1;
        }
        if (it->second.size() > 1) {
            fail(object, where,
                 "ambiguous reference: " + std::to_string(it->second.size()) +
                     " objects are named " + inQuotes(name));
            return -1;
        }
        return it->second.front();
    }

public:
    // Checks that need every object read: component references and click targets.
    void finish() {
        // Indexes are used without a bounds check: entries were queued only with a target that
        // resolve had found, and the table has not changed size since.
        for (const auto& p : pendingComponents_) {
            const ObjectData& target = scene_.objects[static_cast<std::size_t>(p.target)];
            if (!carries(target, p.kind)) {
                fail(p.object, p.where,
                     "dangling reference: object " + inQuotes(p.targetName) + " has no " +
                         std::string(toString(p.kind)) + " component");
            }
        }
        for (const auto& c : pendingClicks_) {
            const ObjectData& target = scene_.objects[static_cast<std::size_t>(c.click.target)];
            bool found = false;
            // Matches the class found in the registry, not its name, against each behaviour of the
            // target.
            for (const auto& b : target.behaviours) found = found || b.type == c.click.type;
            if (!found) {
                fail(c.owner, c.where,
                     "dangling reference: object " + inQuotes(c.targetName) + " carries no " +
                         inQuotes(c.click.type->name));
            }
        }
    }

    SceneLoadResult run(const json& root) {
        read(root);
        // After an error, a component or behaviour may be missing from the table only because it
        // failed to read, and finish would then report references to it as dangling. So it runs
        // only on a scene without errors so far.
        if (errors_.empty()) finish();
        SceneLoadResult result;
        // The errors are moved first, and the moved list then decides whether a scene is handed
        // over. The caller gets either a scene or at least one message, not both.
        result.errors = std::move(errors_);
        if (result.errors.empty()) result.scene = std::move(scene_);
        return result;
    }

private:
    static bool carries(const ObjectData& o, ComponentKind kind) {
        // Has a case for each kind and no default. A kind added without a case here would fall
        // through to false, and references to it would be reported as dangling.
        switch (kind) {
            case ComponentKind::Renderer:
                return o.renderer.has_value();
            case ComponentKind::Light:
                return o.light.has_value();
            case ComponentKind::Collider:
                return o.collider.has_value();
            case ComponentKind::Particles:
                return o.particles.has_value();
            case ComponentKind::Audio:
                return o.audio.has_value();
            case ComponentKind::Camera:
                return o.camera.has_value();
            case ComponentKind::Canvas:
                return o.canvas.has_value();
            case ComponentKind::Rect:
                return o.rect.has_value();
            case ComponentKind::Text:
                return o.text.has_value();
            case ComponentKind::Image:
                return o.image.has_value();
            case ComponentKind::Button:
                return o.button.has_value();
        }
        return false;
    }

    // A component reference waiting for finish. It keeps copies of the names and the path for the
    // message, because the strings it was built from are gone when the check runs.
    struct PendingComponent {
        int target;
        ComponentKind kind;
        std::string object;
        std::string where;
        std::string targetName;
    };
    // The same for a button binding: owner is the object that holds the binding, click.target the
    // one that has to carry the class.
    struct PendingClick {
        std::string owner;
        ClickData click;
        std::string where;
        std::string targetName;
    };

    std::string file_;
    // Held by reference, so the registry must outlive the Reader; parseScene meets this by keeping
    // the Reader local to the call.
    const BehaviourRegistry& registry_;
    // Lies in depth-first order, each object followed by its descendants. Parent links and
    // resolved references are indexes into it, so entries must not be reordered or removed.
    SceneDescription scene_;
    // Keeps every index per name instead of the last one, which is how resolve can tell an
    // ambiguous name from a unique one.
    std::map<std::string, std::vector<int>> names_;
    std::vector<std::string> errors_;
    std::vector<PendingComponent> pendingComponents_;
    std::vector<PendingClick> pendingClicks_;
};

}  // namespace

bool isValidSceneName(std::string_view name) {
    // Accepts 1 to 64 characters.
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // Explicit ASCII ranges, so the answer does not depend on the locale and bytes of
        // non-ASCII letters fail. "level_1" passes, while "a/b", "a.b" and "my level" do not,
        // which keeps path separators and dots out of a name.
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

SceneLoadResult parseScene(std::string_view text, std::string_view fileLabel,
                           const BehaviourRegistry& registry) {
    // The final false turns exceptions off: broken JSON comes back as a discarded value, which the
    // next line turns into an ordinary error result.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        return {std::nullopt, {std::string(fileLabel) + ": not valid JSON"}};
    }
    Reader reader(fileLabel, registry);
    return reader.run(root);
}

SceneLoadResult loadSceneFile(const std::filesystem::path& file,
                              const BehaviourRegistry& registry) {
    const std::string label = file.string();
    std::error_code ec;
    // The error_code overload reports a missing or unreadable file through ec instead of throwing.
    // The size is tested before any content is read, so an oversized file is never brought into
    // memory.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return {std::nullopt, {label + ": cannot read the scene file (" + ec.message() + ")"}};
    if (size > kMaxSceneFileBytes) return {std::nullopt, {label + ": scene file too large"}};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Also catches a failed open, since that leaves the stream in a failed state. An empty file
    // gets past this test and is then reported by parseScene as not valid JSON.
    if (!in) return {std::nullopt, {label + ": cannot read the scene file"}};
    return parseScene(text.str(), label, registry);
}

}  // namespace platform
