#include "render/scene_cover.hpp"

#include <algorithm>
#include <string_view>

#include "render/art/palette.hpp"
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
    return nullptr;
}

const art::palette::LevelPalette* findSky(const runtime::GameObject& object) {
    if (const auto* image = object.get<runtime::Image>(); image != nullptr && image->enabled) {
        if (const art::palette::LevelPalette* level = levelOf(image->sprite.name)) return level;
    }
    for (const runtime::GameObject* child : object.children()) {
        if (!child->activeSelf()) continue;
        if (const art::palette::LevelPalette* level = findSky(*child)) return level;
    }
    return nullptr;
}

}  // namespace

float coverAlpha(float secondsSinceLoad) {
    if (secondsSinceLoad <= kCoverHoldSeconds) return 1.0f;
    const float t = std::min((secondsSinceLoad - kCoverHoldSeconds) / kCoverClearSeconds, 1.0f);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

runtime::Colour coverColour(const runtime::Runtime& runtime) {
    for (const runtime::GameObject* object : runtime.scene().objects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        const auto* canvas = object->get<runtime::Canvas>();
        if (canvas == nullptr || !canvas->enabled || canvas->sortOrder >= 0) continue;
        if (const art::palette::LevelPalette* level = findSky(*object))
            return toColour(level->skyTop);
    }
    return toColour(art::palette::kEasy.skyTop);
}

void describeCover(const runtime::Runtime& runtime, float secondsSinceLoad,
                   runtime::Vec2 screenSize, ScreenLayer& layer) {
    LayerWriter out(layer);
    const float alpha = coverAlpha(secondsSinceLoad);
    if (alpha <= 0.0f) return;
    runtime::Colour colour = coverColour(runtime);
    colour.a = alpha;
    out.rect({{0.0f, 0.0f}, screenSize}, colour);
}

}  // namespace render
