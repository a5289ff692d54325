// The art a front-end can draw: the sprite and particle-look names it knows. The host hands them
// to the runtime (the runtime itself knows no art), and a scene that names anything else is
// refused at load with the loader's usual file, object and field message.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "runtime/scene_description.hpp"

namespace runtime {

struct ArtNames {
    std::unordered_set<std::string> sprites;
    std::unordered_set<std::string> particleLooks;
};

// One message per name without art, each naming the file, the object and the field.
std::vector<std::string> missingArt(const SceneDescription& scene, const ArtNames& art,
                                    std::string_view fileLabel);

}  // namespace runtime
