// A scene as the loader read it: plain structs, checked and ready to build. References to other
// objects are indices into `objects`; classes, fields and operations are already looked up.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/component_types.hpp"
#include "runtime/registry.hpp"

namespace runtime {

struct ObjectIndex {
    int index = -1;
};

// A field value as written in the file; ObjectIndex stands for object and component references.
using DataValue =
    std::variant<bool, std::int32_t, float, std::string, ObjectIndex, Sprite, AudioClip>;

struct FieldData {
    const FieldInfo* field = nullptr;
    DataValue value;
};

struct BehaviourData {
    const ClassInfo* type = nullptr;
    std::vector<FieldData> fields;
};

struct ClickData {
    int target = -1;  // object carrying the behaviour
    const ClassInfo* type = nullptr;
    const OperationInfo* operation = nullptr;
};

struct ObjectData {
    std::string name;
    int parent = -1;
    bool active = true;
    bool keepAcrossLoads = false;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};

    ComponentSet components;
    std::vector<ClickData> clicks;

    std::vector<BehaviourData> behaviours;
};

struct SceneDescription {
    std::string name;
    std::vector<ObjectData> objects;  // parents before their children
};

}  // namespace runtime
