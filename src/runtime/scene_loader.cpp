/*
 * Loads a scene file into a SceneDescription, or returns the problems found and no scene.
 * loadSceneFile reads the bytes and hands them to parseScene, which parses the JSON and runs a
 * Reader over it. The Reader walks the tree twice: first to number and name the objects, then to
 * read their contents, so a reference may name an object further down. Checks that depend on
 * another object's components or behaviours are queued and made last, and only if nothing has
 * failed by then. A single recorded problem withholds the whole scene.
 */
#include "runtime/scene_loader.hpp"

#include "runtime/json_text.hpp"
#include "runtime/scene_component_reader.hpp"
#include "runtime/scene_json_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace runtime {

namespace {

using nlohmann::json;
using scene_json::inQuotes;

// 4 MiB, or 4194304 bytes; a file of exactly that size is still read.
constexpr std::uintmax_t kMaxSceneFileBytes = 4u << 20;
// Root objects have depth 0, so an object may have at most 31 ancestors.
constexpr int kMaxDepth = 32;
constexpr float kMinColliderScale = 1.0e-6f;

// Holds the state of one load. Names are views into the JSON document and classes are looked up
// through a reference to the registry, so both must outlive the Reader. run moves the errors and
// the scene out, so a Reader serves for one document.
class Reader : public JsonValueReader {
public:
    Reader(std::string_view file, const BehaviourRegistry& registry)
        : JsonValueReader(file), registry_(registry) {}

    void read(const json& root) {
        if (!root.is_object()) {
            fail("", "", "the file must hold a JSON object with an \"objects\" array");
        } else {
            checkKeys(root, "", "", {"objects"});
            auto it = root.find("objects");
            if (it == root.end() || !it->is_array()) {
                fail("", "\"objects\"", "missing, or not an array");
            } else {
                // The order of these steps is fixed: resolve does a binary search and needs names_
                // complete and sorted before the second pass, and checkWorldReach needs the
                // positions and scales that pass reads.
                for (const json& object : *it) collectNames(object, -1, 0);
                std::sort(names_.begin(), names_.end(), byName);
                // One counter runs through all the root trees, as their objects lie in a single
                // vector.
                std::size_t index = 0;
                for (const json& object : *it) readObjectTree(object, index);
                checkWorldReach();
            }
        }
    }

private:
    // ---- first pass: objects, names and hierarchy, so references may point forward
    void collectNames(const json& node, int parent, int depth) {
        // An entry gets a slot even if it is not an object or has no name, because the second pass
        // counts the same entries to find its slots. Storing the slot before visiting the children
        // puts parents ahead of them in the vector.
        ObjectData data;
        data.parent = parent;
        std::string_view name = "?";
        if (!node.is_object()) {
            fail("", "", "every entry of \"objects\" and \"children\" must be a JSON object");
        } else if (auto n = node.find("name");
                   n == node.end() || !n->is_string() || n->get_ref<const std::string&>().empty()) {
            fail("", "\"name\"", "every object needs a non-empty string name");
        } else {
            name = n->get_ref<const std::string&>();  // the document outlives the reader
        }
        data.name = name;
        const int index = static_cast<int>(scene_.objects.size());
        // The view points into the JSON document and not into data.name, whose characters may move
        // when the vector of objects grows.
        names_.push_back({name, index});
        scene_.objects.push_back(std::move(data));
        // The object at the limit is stored but refused, and its children are not visited, which
        // bounds the recursion of this pass. Its name is taken from the vector because data has
        // been moved from.
        if (depth >= kMaxDepth) {
            fail(scene_.objects[static_cast<std::size_t>(index)].name, "\"children\"",
                 "nested too deeply");
            return;
        }
        if (node.is_object()) {
            // A "children" that is not an array is passed over silently here; readObjectTree
            // reports it.
            if (auto c = node.find("children"); c != node.end() && c->is_array()) {
                for (const json& child : *c) collectNames(child, index, depth + 1);
            }
        }
    }

    // ---- second pass, in the same order as the first
    void readObjectTree(const json& node, std::size_t& index) {
        // Counts parents before their children, as collectNames did. With A holding B, B holding
        // C, and D after A, both passes give A 0, B 1, C 2 and D 3. Changing the visiting order of
        // one pass alone would put data into the wrong objects.
        const std::size_t mine = index++;
        // The first pass does not go below the depth limit, so this count can run past the stored
        // objects. A problem has been recorded by then.
        if (mine >= scene_.objects.size()) return;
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

    // "name" and "children" are allowed here but read elsewhere. A bad field does not end the
    // reading, so the rest of the object is still checked.
    void readObject(const json& node, ObjectData& data) {
        checkKeys(node, data.name, "",
                  {"name", "active", "keepAcrossLoads", "position", "rotation", "lookAt", "up",
                   "scale", "components", "behaviours", "children"});
        readBool(node, "active", data.name, "", data.active);
        readBool(node, "keepAcrossLoads", data.name, "", data.keepAcrossLoads);
        // Has to be read before readLookAt runs, which measures its direction from this position.
        readVec3(node, "position", data.name, "", data.position);
        readVec3(node, "scale", data.name, "", data.scale);
        // Tests for the keys and not for successful reads, so the conflict shows even when one of
        // the two is malformed.
        if (node.contains("rotation") && node.contains("lookAt")) {
            fail(data.name, "\"lookAt\"", "give either \"rotation\" or \"lookAt\", not both");
        }
        Vec3 euler(0.0f);
        if (readVec3(node, "rotation", data.name, "", euler))
            data.rotation = rotationFromEulerDegrees(euler);
        readLookAt(node, data);
        if (auto c = node.find("components"); c != node.end()) {
            if (!c->is_array()) {
                fail(data.name, "\"components\"", "must be an array");
            } else {
                // The bindings of all the object's components are gathered first and resolved
                // afterwards. They point into the JSON document, which does not change meanwhile.
                std::vector<PendingBinding> bindings;
                for (const json& component : *c) readComponent(*this, component, data, bindings);
                for (const PendingBinding& b : bindings) readClick(*b.binding, data, b.where);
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

    // "lookAt" with an optional "up": both must leave exactly one way to turn the object.
    void readLookAt(const json& node, ObjectData& data) {
        Vec3 up = kWorldUp;
        // True only for a valid "up" from the file. The tests below use it to tell a vector the
        // author wrote, which is refused when it does not fit, from the default, which is
        // replaced.
        const bool ownUp = readVec3(node, "up", data.name, "", up);
        if (node.contains("up") && !node.contains("lookAt")) {
            fail(data.name, at("", "up"), "only goes with \"lookAt\"");
        }
        Vec3 target(0.0f);
        if (!readVec3(node, "lookAt", data.name, "", target)) return;
        // The target is taken in the same space as the object's own position, so under a parent it
        // is relative to that parent.
        const Vec3 dir = target - data.position;
        // Normalising a zero vector would divide by zero, so the direction is tested here and the
        // author's "up" just after.
        if (glm::length(dir) < 1e-6f) {
            fail(data.name, "\"lookAt\"", "the target is the object's own position");
            return;
        }
        if (ownUp && glm::length(up) < 1e-6f) {
            fail(data.name, at("", "up"), "must not be the zero vector");
            return;
        }
        const Vec3 forward = glm::normalize(dir);
        // For unit vectors the length of the cross product is the sine of the angle between them,
        // so this catches the same and the opposite direction, to within about 0.006 degrees. With
        // the two parallel, the turn about the line of sight would be undefined.
        if (glm::length(glm::cross(forward, glm::normalize(up))) < 1e-4f) {
            if (ownUp) {
                fail(data.name, at("", "up"),
                     "must not be parallel to the direction towards \"lookAt\"");
                return;
            }
            up = Vec3(0.0f, 0.0f, -1.0f);  // looking straight down: the screen's top is -z
        }
        data.rotation = glm::quatLookAt(forward, glm::normalize(up));
    }

    // Down the tree positions add up and scales multiply: an object whose place or size in the
    // world leaves the coordinate range is refused (its children are not reported again).
    void checkWorldReach() {
        // Bounds gathered from the root down. The starting values are neutral, so a root object
        // goes through the same formulas as a child.
        struct Reach {
            double scale = 1.0;     // the largest factor on any axis
            double smallest = 1.0;  // the smallest one: a collider needs its space invertible
            double distance = 0.0;
            bool ok = true;
        };
        // One pass is enough because parents come before their children in the vector: the
        // parent's entry is final when a child reads it.
        std::vector<Reach> reach(scene_.objects.size());
        for (std::size_t i = 0; i < scene_.objects.size(); ++i) {
            const ObjectData& o = scene_.objects[i];
            const Reach parent =
                o.parent >= 0 ? reach[static_cast<std::size_t>(o.parent)] : Reach{};
            Reach& mine = reach[i];
            // Passes the refusal on without a message, so it also reaches the levels below.
            if (!parent.ok) {
                mine.ok = false;
                continue;
            }
            // A negative scale mirrors but does not shrink, so only its size counts.
            const Vec3 s = glm::abs(o.scale);
            // These are bounds that hold whatever the rotations. Under a root at distance 10 with
            // uniform scale 2, a child at distance 5 with uniform scale 3 gets scale 6 and
            // distance 10 + 2 * 5 = 20. The child's own scale does not move it, so only the
            // parent's enters the distance.
            mine.scale = parent.scale * static_cast<double>(std::max({s.x, s.y, s.z}));
            mine.smallest = parent.smallest * static_cast<double>(std::min({s.x, s.y, s.z}));
            mine.distance =
                parent.distance + parent.scale * static_cast<double>(glm::length(o.position));
            const double limit = static_cast<double>(kMaxCoordinate);
            if (mine.scale > limit) {
                fail(o.name, at("", "scale"),
                     "with its parents' scales the object grows beyond " +
                         scene_json::numberText(kMaxCoordinate));
                mine.ok = false;
            } else if (mine.distance > limit) {
                fail(o.name, at("", "position"),
                     "with its parents' places and scales the object lies beyond " +
                         scene_json::numberText(kMaxCoordinate) + " from the origin");
                mine.ok = false;
            } else if (o.components.slot<BoxCollider>() &&
                       mine.smallest < static_cast<double>(kMinColliderScale)) {
                // A smallest factor of 0.001 on the parent and 0.0001 on the child make 0.0000001,
                // below the limit. Without a collider an object may be flattened, even to zero.
                // The ok flag stays true here, so the children are still measured.
                fail(o.name, at("", "scale"),
                     "an object with a collider must not be flattened: with its parents' scales "
                     "it needs at least " +
                         scene_json::numberText(kMinColliderScale) + " on every axis");
            }
        }
    }

    // ---- components
    void readClick(const json& node, ObjectData& data, const std::string& where) {
        const char* shape =
            "a binding is {\"object\": \"Name\", \"behaviour\": \"Class\", \"call\": "
            "\"Operation\"}";
        // The keys are tested first because [] on a const JSON object needs the key to exist. The
        // size of 3 then refuses further keys, so checkKeys is not needed.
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
        // A failed lookup records its message and gives -1, but reading goes on, so an unknown
        // class or operation is reported in the same run.
        click.target = resolve(targetName, data.name, where);
        // The scene keeps pointers to the class and its operation, so what they point to must stay
        // in place as long as the scene is used.
        click.type = registry_.find(className);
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
        // The target's behaviours may come later in the file, so finish checks whether it carries
        // the class. A target of -1 is not queued, since finish uses it as an index.
        if (click.target >= 0) pendingClicks_.push_back({data.name, click, where, targetName});
        data.clicks.push_back(click);
    }

    // ---- behaviours
    void readBehaviour(const json& node, ObjectData& data) {
        const auto classField = node.is_object() ? node.find("class") : node.end();
        if (classField == node.end() || !classField->is_string()) {
            fail(data.name, "\"behaviours\"", "every behaviour needs a string \"class\"");
            return;
        }
        const std::string& className = classField->get_ref<const std::string&>();
        const std::string where = "behaviour " + inQuotes(className);
        checkKeys(node, data.name, where, {"class", "fields"});
        BehaviourData behaviour;
        behaviour.type = registry_.find(className);
        if (behaviour.type == nullptr) {
            fail(data.name, where, "unknown behaviour class");
            return;
        }
        // Classes are compared by address, which relies on the registry giving the same ClassInfo
        // for the same name.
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
                for (auto field = f->begin(); field != f->end(); ++field)
                    readField(field.key(), *field, behaviour, data.name, where);
            }
        }
        // Reached even when some fields were refused; a refused field is simply left out. An
        // unknown or repeated class returns earlier and leaves no entry.
        data.behaviours.push_back(std::move(behaviour));
    }

    // Turns one JSON value into the variant member that the field's declared kind asks for. Only a
    // value that passes its checks is appended, so a null or refused field has no entry in the
    // behaviour.
    void readField(const std::string& key, const json& value, BehaviourData& behaviour,
                   const std::string& object, const std::string& where) {
        // Where a problem lies, put together only when there is one.
        const auto here = [&] { return at(where, key); };
        const FieldInfo* field = behaviour.type->field(key);
        if (field == nullptr) {
            fail(object, here(), "unknown field of class " + inQuotes(behaviour.type->name));
            return;
        }
        if (value.is_null()) return;  // left at the class's own value
        // Returns void like readField itself, so a case can report and leave in one statement.
        auto wrong = [&] {
            fail(object, here(), "expected " + std::string(toString(field->kind)));
        };
        // A reference is an object with exactly one key, such as {"object": "Door"}. A bare "Door"
        // or a second key gives nullopt, which the cases below report as the wrong kind.
        auto refName = [&](const char* tag) -> std::optional<std::string> {
            if (!value.is_object() || value.size() != 1) return std::nullopt;
            const auto named = value.find(tag);
            if (named == value.end() || !named->is_string()) return std::nullopt;
            return named->get<std::string>();
        };
        // The false only fills the variant; the cases that reach the end replace it.
        FieldData out{field, false};
        switch (field->kind) {
            case FieldKind::Bool:
                if (!value.is_boolean()) return wrong();
                out.value = value.get<bool>();
                break;
            case FieldKind::Int: {
                std::int64_t v = 0;
                // Keeps a wrong kind apart from a number that is too large: 1.5 is reported as the
                // wrong kind, 2147483648 as out of range.
                switch (integerIn(value, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max(), v)) {
                    case IntegerRead::NotAnInteger:
                        return wrong();
                    case IntegerRead::OutOfRange:
                        fail(object, here(), "integer out of the 32-bit range");
                        return;
                    case IntegerRead::Ok:
                        break;
                }
                out.value = static_cast<std::int32_t>(v);
                break;
            }
            case FieldKind::Float: {
                float f = 0.0f;
                // toFloat has recorded its own message by now; wrong() would add a second one.
                if (!toFloat(value, object, where, key, f)) return;
                out.value = f;
                break;
            }
            case FieldKind::String:
                if (!value.is_string()) return wrong();
                out.value = value.get<std::string>();
                break;
            case FieldKind::Sprite: {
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
                const int target = resolve(*name, object, here());
                if (target < 0) return;
                // The target's components may not have been read yet, so finish checks for the
                // right one. The value stored is the object's index for both kinds of reference.
                if (field->kind == FieldKind::Component) {
                    pendingComponents_.push_back({target, field->component, object, here(), *name});
                }
                out.value = ObjectIndex{target};
                break;
            }
        }
        behaviour.fields.push_back(std::move(out));
    }

    // Returns the index of the one object with this name, or -1 with a message. The probe's own
    // index does not matter, because byName compares names only. Two objects called "Door" form a
    // run of length 2, which is refused rather than settled by picking one.
    int resolve(const std::string& name, std::string_view object, const std::string& where) {
        const auto [first, last] =
            std::equal_range(names_.begin(), names_.end(), Named{name, -1}, byName);
        if (first == last) {
            fail(object, where, "dangling reference: no object named " + inQuotes(name));
            return -1;
        }
        if (last - first > 1) {
            fail(object, where,
                 "ambiguous reference: " + std::to_string(last - first) + " objects are named " +
                     inQuotes(name));
            return -1;
        }
        return first->index;
    }

public:
    // Checks that need every object read: component references and click targets.
    void finish() {
        // Only targets that resolve found are queued, so they can be used as indices without a
        // test.
        for (const auto& p : pendingComponents_) {
            const ObjectData& target = scene_.objects[static_cast<std::size_t>(p.target)];
            if (!target.components.has(p.kind)) {
                fail(p.object, p.where,
                     "dangling reference: object " + inQuotes(p.targetName) + " has no " +
                         std::string(toString(p.kind)) + " component");
            }
        }
        for (const auto& c : pendingClicks_) {
            const ObjectData& target = scene_.objects[static_cast<std::size_t>(c.click.target)];
            bool found = false;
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
        // Runs only after a read without problems: a component or behaviour refused earlier would
        // be absent from its target and bring a misleading second message.
        if (errors_.empty()) finish();
        SceneLoadResult result;
        result.errors = std::move(errors_);
        // The scene is handed out only with an empty error list, so a caller gets one or the
        // other.
        if (result.errors.empty()) result.scene = std::move(scene_);
        return result;
    }

private:
    // The texts are copies, because the place is built on the fly and would be gone by the time
    // finish runs.
    struct PendingComponent {
        int target;
        ComponentKind kind;
        std::string object;
        std::string where;
        std::string targetName;
    };
    struct PendingClick {
        std::string owner;
        ClickData click;
        std::string where;
        std::string targetName;
    };

    // Every object's name, sorted once the first pass has them all: references look up a run of
    // equal names (more than one is ambiguous).
    struct Named {
        std::string_view name;
        int index;
    };
    // Leaves the index out, so objects of one name compare equal and equal_range returns them all.
    static bool byName(const Named& a, const Named& b) { return a.name < b.name; }

    const BehaviourRegistry& registry_;
    SceneDescription scene_;
    std::vector<Named> names_;
    std::vector<PendingComponent> pendingComponents_;
    std::vector<PendingClick> pendingClicks_;
};

}  // namespace

// Accepts 1 to 64 ASCII letters, digits and underscores, so a name can hold no dot, slash or
// space. Unlike isalnum, the spelled-out ranges do not depend on the locale.
bool isValidSceneName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

SceneLoadResult parseScene(std::string_view text, std::string_view fileLabel,
                           const BehaviourRegistry& registry) {
    // The parser's own words say where: "parse error at line 3, column 7: ...", or a number too
    // large for any type.
    JsonTextResult parsed = parseJsonText(text);
    if (!parsed.value)
        return {std::nullopt,
                {std::string(fileLabel) + ": not valid JSON (" + parsed.problem + ")"}};
    const json& root = *parsed.value;
    // The parsed document stays alive in this function until run has returned, as the Reader's
    // names point into it. The scene holds its own copies of the strings, so the result does not
    // depend on the document.
    Reader reader(fileLabel, registry);
    return reader.run(root);
}

SceneLoadResult loadSceneFile(const std::filesystem::path& file,
                              const BehaviourRegistry& registry) {
    const std::string label = file.string();
    std::error_code ec;
    // This overload reports through the error code instead of throwing, so a missing file becomes
    // an ordinary message.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return {std::nullopt, {label + ": cannot read the scene file (" + ec.message() + ")"}};
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxSceneFileBytes) return {std::nullopt, {label + ": scene file too large"}};
    // stdio rather than iostreams: the browser build stays smaller without them.
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return {std::nullopt, {label + ": cannot read the scene file"}};
    std::string text(static_cast<std::size_t>(size), '\0');
    const std::size_t got = std::fread(text.data(), 1, text.size(), in);
    // Has to be asked before fclose, after which the stream may not be used.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    // A short read without an error, as when the file shrinks after its size was taken, is refused
    // too; otherwise the text would end in leftover zero bytes.
    if (failed || got != text.size())
        return {std::nullopt, {label + ": cannot read the scene file"}};
    return parseScene(text, label, registry);
}

}  // namespace runtime
