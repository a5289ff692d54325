/*
 * Works out how a scene change's cover looks and which colours border the backdrop picture. For
 * the cover, describeCover turns the time since the load into an opacity, and the first level
 * picture found under a backdrop canvas into a colour. BackdropEdges works apart from that:
 * prepare makes a column for each full-screen picture, add fills it from drawn pixels, and find
 * reads two of its texels for a given screen shape. The order matters, as add ignores a sprite
 * that prepare made no column for.
 */
#include "render/scene_cover.hpp"

#include <algorithm>
#include <string_view>

#include "render/art/palette.hpp"
#include "render/art/sprite_atlas.hpp"
#include "runtime/components.hpp"
#include "runtime/runtime.hpp"

namespace render {

namespace {

runtime::Colour toColour(art::Colour8 c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
            static_cast<float>(c.b) / 255.0f, 1.0f};
}

// A level picture is named after its level ("hard_background"); the menu swaps its own to the
// selected level's, so the menu's cover follows the selection.
const art::palette::LevelPalette* levelOf(std::string_view sprite) {
    if (sprite.starts_with("easy_")) return &art::palette::kEasy;
    if (sprite.starts_with("hard_")) return &art::palette::kHard;
    if (sprite.starts_with("crazy_")) return &art::palette::kCrazy;
    // Null also tells findSky that an image is not a level picture.
    return nullptr;
}

// Depth first, an object's own image before its children's. The result points into the image
// component, so it lasts no longer than that name does. The caller checks that the starting object
// is active.
const std::string* findSky(const runtime::GameObject& object) {
    if (const auto* image = object.get<runtime::Image>(); image != nullptr && image->enabled) {
        if (levelOf(image->sprite.name) != nullptr) return &image->sprite.name;
    }
    for (const runtime::GameObject* child : object.children()) {
        // An inactive child hides its whole subtree.
        if (!child->activeSelf()) continue;
        if (const std::string* sprite = findSky(*child)) return sprite;
    }
    return nullptr;
}

}  // namespace

float coverAlpha(float secondsSinceLoad) {
    if (secondsSinceLoad <= kCoverHoldSeconds) return 1.0f;
    const float t = std::min((secondsSinceLoad - kCoverHoldSeconds) / kCoverClearSeconds, 1.0f);
    // Smoothstep, turned to fall: at 0.095 s, t is 0.06 / 0.24 = 0.25, the eased value 0.156 and
    // the alpha about 0.84.
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

std::string_view backdropSprite(const runtime::Runtime& runtime) {
    for (const runtime::GameObject* object : runtime.scene().objects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        const auto* canvas = object->get<runtime::Canvas>();
        // The first match in the scene's object order wins, not the lowest sort order.
        if (canvas == nullptr || !canvas->enabled || canvas->sortOrder >= 0) continue;
        if (const std::string* sprite = findSky(*object)) return *sprite;
    }
    return {};
}

runtime::Colour coverColour(const runtime::Runtime& runtime) {
    if (const art::palette::LevelPalette* level = levelOf(backdropSprite(runtime)))
        return toColour(level->skyTop);
    return toColour(art::palette::kEasy.skyTop);
}

void BackdropEdges::take(const art::SpriteAtlas& atlas) {
    prepare(atlas);
    for (const auto& [name, region] : atlas.sprites) add(name, atlas.pixelsOf(region));
}

void BackdropEdges::prepare(const art::SpriteAtlas& atlas) {
    columns_.clear();
    for (const auto& [name, region] : atlas.sprites) {
        // The size check also keeps the division below from a zero height.
        if (region.fit != art::SpriteFit::Cover || region.width <= 0 || region.height <= 0)
            continue;
        Column column;
        column.aspect = static_cast<float>(region.width) / static_cast<float>(region.height);
        column.texels.reserve(static_cast<std::size_t>(region.height));
        columns_.emplace_back(name, std::move(column));
    }
}

void BackdropEdges::add(std::string_view sprite, const art::SpritePixels& pixels) {
    const auto it = std::find_if(columns_.begin(), columns_.end(),
                                 [sprite](const auto& entry) { return entry.first == sprite; });
    if (it == columns_.end() || pixels.rgba == nullptr) return;
    std::vector<std::uint32_t>& texels = it->second.texels;
    // Clearing keeps the capacity prepare reserved, so refilling up to the region's height
    // allocates nothing.
    texels.clear();
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* texel = pixels.at(pixels.width / 2, y);
        texels.push_back((std::uint32_t{texel[0]} << 16) | (std::uint32_t{texel[1]} << 8) |
                         texel[2]);
    }
}

// On false, `edges` is left as it was.
bool BackdropEdges::find(std::string_view sprite, runtime::Vec2 screen, Edges& edges) const {
    const auto it = std::find_if(columns_.begin(), columns_.end(),
                                 [sprite](const auto& entry) { return entry.first == sprite; });
    if (it == columns_.end() || it->second.texels.empty() || screen.y <= 0.0f) return false;
    const Column& column = it->second;
    // As the picture is drawn: a screen squatter than the picture shows its middle rows only.
    const float shown = std::min(1.0f, column.aspect / (screen.x / screen.y));
    const float rows = static_cast<float>(column.texels.size());
    const auto row = [&](float v) {
        return column.texels[static_cast<std::size_t>(
            std::clamp(static_cast<int>(v * rows), 0, static_cast<int>(rows) - 1))];
    };
    edges.top = row(0.5f - shown * 0.5f);
    // Half a row back, to land inside the last row shown: with 2000 rows and shown = 0.5, the top
    // is row 500 and the bottom 1499, not 1500.
    edges.bottom = row(0.5f + shown * 0.5f - 0.5f / rows);
    return true;
}

void describeCover(const runtime::Runtime& runtime, float secondsSinceLoad,
                   runtime::Vec2 screenSize, ScreenLayer& layer) {
    LayerWriter out(layer);
    const float alpha = coverAlpha(secondsSinceLoad);
    // A cleared cover skips the search through the scene.
    if (alpha <= 0.0f) return;
    runtime::Colour colour = coverColour(runtime);
    colour.a = alpha;
    out.rect({{0.0f, 0.0f}, screenSize}, colour);
}

}  // namespace render
