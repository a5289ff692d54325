// Sprite regions by name without building a string: the UI pass looks names up every frame.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "render/art/sprite_atlas.hpp"

namespace render {

class SpriteLookup {
public:
    void assign(const art::SpriteAtlas& atlas) {
        regions_.clear();
        for (const auto& [name, region] : atlas.sprites) regions_.emplace(name, region);
        atlasWidth_ = atlas.width;
        atlasHeight_ = atlas.height;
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
