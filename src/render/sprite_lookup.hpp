// Sprite regions in the coordinates of the texture the renderer uploads them in: by id (a scene's
// images, resolved at load against Renderer::artNames(), whose sprites are art::spriteNames() in
// order) and, for a host's screen layer, by name without building a string. A sprite asked for
// before its pixels are drawn is drawn on the spot (onWanted).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/art/sprite_atlas.hpp"
#include "runtime/art_names.hpp"

namespace render {

class SpriteLookup {
public:
    // The atlas's sprites as placed at the top left of a larger texture of this size, none of
    // them drawn yet (markDrawn says when one is).
    void assign(const art::SpriteAtlas& atlas, int textureWidth, int textureHeight) {
        const float sx = static_cast<float>(atlas.width) / static_cast<float>(textureWidth);
        const float sy = static_cast<float>(atlas.height) / static_cast<float>(textureHeight);
        const std::vector<std::string>& names = art::spriteNames();
        regions_.assign(names.size(), std::nullopt);
        drawn_.assign(names.size(), 0);
        byName_.clear();
        opaque_.clear();
        cores_.clear();
        opaque_.reserve(names.size());
        cores_.reserve(names.size());
        insets_.assign(names.size(), -1);
        for (std::size_t id = 0; id < names.size(); ++id) {
            const art::SpriteRegion* region = atlas.find(names[id]);
            if (region == nullptr) continue;
            art::SpriteRegion& r = regions_[id].emplace(*region);
            r.u0 *= sx, r.u1 *= sx, r.v0 *= sy, r.v1 *= sy;
            byName_.emplace(names[id], id);
        }
        blankId_ = idOf("blank");
        atlasWidth_ = textureWidth;
        atlasHeight_ = textureHeight;
    }
    // Sprite `id`'s pixels are in the texture: what of it is opaque is read now from `pixels`.
    void markDrawn(std::size_t id, const art::SpritePixels& pixels) {
        if (id >= regions_.size() || !regions_[id] || drawn_[id] != 0) return;
        drawn_[id] = 1;
        const art::SpriteRegion& r = *regions_[id];
        if (opaque(pixels)) opaque_.push_back({r.u0, r.v0, r.u1, r.v1});
        insets_[id] = opaqueInset(pixels);
        if (insets_[id] >= 0) {
            // One texel more than the inset: a filtered fetch at the core's edge reads only
            // opaque texels.
            const float du = static_cast<float>(insets_[id] + 1) / static_cast<float>(atlasWidth_);
            const float dv = static_cast<float>(insets_[id] + 1) / static_cast<float>(atlasHeight_);
            if (r.u1 - r.u0 > 2.0f * du && r.v1 - r.v0 > 2.0f * dv) {
                cores_.push_back(
                    {r.u0, r.v0, r.u1, r.v1, r.u0 + du, r.v0 + dv, r.u1 - du, r.v1 - dv});
            }
        }
    }
    // Who draws a sprite asked for before it is drawn: it is drawn there and then, so no picture
    // ever shows a sprite whose pixels are not in the texture yet.
    using DrawWanted = void (*)(void* context, std::size_t id);
    void onWanted(DrawWanted draw, void* context) {
        wanted_ = draw;
        wantedContext_ = context;
    }
    const art::SpriteRegion* at(runtime::ArtId id) const {
        if (id < 0 || static_cast<std::size_t>(id) >= regions_.size()) return nullptr;
        const auto& region = regions_[static_cast<std::size_t>(id)];
        if (!region) return nullptr;
        if (drawn_[static_cast<std::size_t>(id)] == 0 && wanted_ != nullptr)
            wanted_(wantedContext_, static_cast<std::size_t>(id));
        return &*region;
    }
    const art::SpriteRegion* find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : at(static_cast<runtime::ArtId>(it->second));
    }
    // Whether texture coordinates from `min` to `max` lie inside one sprite with no see-through
    // texel (its gutter repeats its edge, so filtering at its border stays opaque too).
    bool opaqueWithin(runtime::Vec2 min, runtime::Vec2 max) const {
        for (const auto& r : opaque_) {
            if (min.x >= r[0] && min.y >= r[1] && max.x <= r[2] && max.y <= r[3]) return true;
        }
        return false;
    }
    // How far in from its edges (atlas pixels, the same on every side) the sprite has no
    // see-through texel left, or -1 where its middle is see-through too: what is drawn under that
    // part of an opaque image does not show.
    int opaqueInset(runtime::ArtId id) const {
        if (id < 0 || static_cast<std::size_t>(id) >= insets_.size()) return -1;
        return insets_[static_cast<std::size_t>(id)];
    }
    // The part of the texture coordinates from `min` to `max` (inside one sprite) whose every
    // fetch is opaque, clipped into `min` and `max`; false where there is none.
    bool opaqueCore(runtime::Vec2& min, runtime::Vec2& max) const {
        for (const auto& c : cores_) {
            if (min.x < c[0] || min.y < c[1] || max.x > c[2] || max.y > c[3]) continue;
            min = glm::max(min, runtime::Vec2(c[4], c[5]));
            max = glm::min(max, runtime::Vec2(c[6], c[7]));
            return min.x < max.x && min.y < max.y;
        }
        return false;
    }
    // A sprite's id by its name; kNoArt for a name the atlas has not.
    runtime::ArtId idOf(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? runtime::kNoArt : static_cast<runtime::ArtId>(it->second);
    }
    // The white sprite a flat rectangle is drawn with.
    const art::SpriteRegion* blank() const { return at(blankId_); }
    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }

private:
    static bool opaque(const art::SpritePixels& pixels) {
        if (pixels.rgba == nullptr) return false;
        for (int y = 0; y < pixels.height; ++y) {
            const std::uint8_t* row = pixels.at(0, y);
            for (int x = 0; x < pixels.width; ++x) {
                if (row[x * 4 + 3] != 255) return false;
            }
        }
        return true;
    }
    // The smallest inset from which every ring of texels inwards is opaque.
    static int opaqueInset(const art::SpritePixels& pixels) {
        const int w = pixels.width, h = pixels.height;
        if (pixels.rgba == nullptr || w <= 0 || h <= 0) return -1;
        const auto alpha = [&](int x, int y) { return pixels.at(x, y)[3]; };
        int inset = -1;
        for (int k = (std::min(w, h) - 1) / 2; k >= 0; --k) {
            bool ring = true;
            for (int x = k; x < w - k && ring; ++x)
                ring = alpha(x, k) == 255 && alpha(x, h - 1 - k) == 255;
            for (int y = k; y < h - k && ring; ++y)
                ring = alpha(k, y) == 255 && alpha(w - 1 - k, y) == 255;
            if (!ring) break;
            inset = k;
        }
        return inset;
    }
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<std::optional<art::SpriteRegion>> regions_;  // by id; none where the atlas has none
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> byName_;
    std::vector<std::array<float, 4>> opaque_;  // u0 v0 u1 v1 of the opaque sprites
    std::vector<int> insets_;                   // by id, see opaqueInset
    std::vector<std::array<float, 8>> cores_;   // a sprite's u0 v0 u1 v1, then its opaque core's
    std::vector<std::uint8_t> drawn_;           // by id
    runtime::ArtId blankId_ = runtime::kNoArt;
    DrawWanted wanted_ = nullptr;
    void* wantedContext_ = nullptr;
    int atlasWidth_ = 1, atlasHeight_ = 1;
};

}  // namespace render
