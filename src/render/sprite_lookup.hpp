// Sprite regions by name without building a string (the UI pass looks names up every frame),
// in the coordinates of the texture the renderer uploads them in.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "render/art/sprite_atlas.hpp"

namespace render {

class SpriteLookup {
public:
    // The atlas's sprites as placed at the top left of a larger texture of this size.
    void assign(const art::SpriteAtlas& atlas, int textureWidth, int textureHeight) {
        regions_.clear();
        const float sx = static_cast<float>(atlas.width) / static_cast<float>(textureWidth);
        const float sy = static_cast<float>(atlas.height) / static_cast<float>(textureHeight);
        for (const auto& [name, region] : atlas.sprites) {
            art::SpriteRegion r = region;
            r.u0 *= sx, r.u1 *= sx, r.v0 *= sy, r.v1 *= sy;
            regions_.emplace(name, r);
        }
        atlasWidth_ = textureWidth;
        atlasHeight_ = textureHeight;
    }
    const art::SpriteRegion* find(std::string_view name) const {
        auto it = regions_.find(name);
        return it == regions_.end() ? nullptr : &it->second;
    }
    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, art::SpriteRegion, Hash, std::equal_to<>> regions_;
    int atlasWidth_ = 1, atlasHeight_ = 1;
};

}  // namespace render
