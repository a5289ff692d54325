// Reading one entry of an object's "components" array of a scene file into the object's data.
// Button click bindings are handed back to the scene loader, which resolves their targets.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/scene_description.hpp"
#include "runtime/scene_json_values.hpp"

namespace runtime {

struct PendingBinding {
    const nlohmann::json* binding;
    std::string where;
};

void readComponent(JsonValueReader& in, const nlohmann::json& node, ObjectData& data,
                   std::vector<PendingBinding>& bindings);

}  // namespace runtime
