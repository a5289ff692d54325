// The art a front-end can draw, and the names scenes give it: sprites and particle looks. The
// host hands the runtime the front-end's names (the runtime itself knows no art); a scene load
// then gives every name its id, the name's place in that list, so a front-end draws by index and
// never looks a name up while it draws. A scene that names anything without art is refused at
// load with the loader's usual file, object and field message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

struct SceneDescription;

// A name's place in its list of ArtNames; kNoArt until a load with art names resolves it (the
// headless host gives none).
using ArtId = std::int32_t;
inline constexpr ArtId kNoArt = -1;

// The id follows from the name and the art names of the load, so names alone say whether two
// are the same.
struct Sprite {
    std::string name;
    ArtId id = kNoArt;
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name; }
};

struct ParticleLook {
    std::string name;
    ArtId id = kNoArt;
    friend bool operator==(const ParticleLook& a, const ParticleLook& b) {
        return a.name == b.name;
    }
};

// What the front-end draws, in the order of its own tables: an id indexes these lists.
struct ArtNames {
    std::vector<std::string> sprites;
    std::vector<std::string> particleLooks;
};

// The name's place in `names`, or kNoArt.
ArtId artId(const std::vector<std::string>& names, std::string_view name);

// Gives every sprite and particle look the scene names its id; returns one message per name
// without art, each naming the file, the object and the field.
std::vector<std::string> resolveArt(SceneDescription& scene, const ArtNames& art,
                                    std::string_view fileLabel);

}  // namespace runtime
