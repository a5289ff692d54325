#include "render/art/sprite_atlas.hpp"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>

#if MIRRORSTEP_ART_THREADS
#include <atomic>
#include <thread>
#endif

#include "render/art/sprite_catalogue.hpp"

namespace render::art {

namespace {

constexpr int kGutter = 2;

// Packs the rectangles into the smallest atlas that takes them all, widest side first.
bool pack(std::vector<stbrp_rect>& rects, int& width, int& height) {
    static constexpr int kSides[] = {256, 512, 1024, 2048, 4096};
    long long area = 0;
    for (const stbrp_rect& r : rects) area += static_cast<long long>(r.w) * r.h;
    for (int h : kSides) {
        for (int w : kSides) {
            if (w < h || static_cast<long long>(w) * h < area) continue;
            std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
            stbrp_context context;
            stbrp_init_target(&context, w, h, nodes.data(), w);
            if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
                width = w;
                height = h;
                return true;
            }
        }
    }
    return false;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Copies a drawn sprite into the atlas at (x, y), extending its edge pixels into the gutter.
void blit(const Canvas& canvas, SpriteAtlas& atlas, int x, int y) {
    const std::vector<float>& src = canvas.premultiplied();
    for (int row = -kGutter; row < canvas.height() + kGutter; ++row) {
        const int sy = std::clamp(row, 0, canvas.height() - 1);
        std::uint8_t* d =
            &atlas.rgba[static_cast<std::size_t>((y + row) * atlas.width + (x - kGutter)) * 4];
        for (int col = -kGutter; col < canvas.width() + kGutter; ++col, d += 4) {
            const int sx = std::clamp(col, 0, canvas.width() - 1);
            const float* p = &src[static_cast<std::size_t>(sy * canvas.width() + sx) * 4];
            const std::uint8_t a = toByte(p[3]);
            // Premultiplied: no channel may exceed alpha, whatever rounding did on the way.
            for (int k = 0; k < 3; ++k) d[k] = std::min(toByte(p[k]), a);
            d[3] = a;
        }
    }
}

struct Placed {
    const SpriteRecipe* recipe = nullptr;
    int width = 0, height = 0;  // pixels
    int x = 0, y = 0;           // top left in the atlas, inside the gutter
};

void drawInto(const Placed& p, SpriteAtlas& atlas) {
    Canvas canvas(p.width, p.height, p.recipe->width, p.recipe->height);
    p.recipe->draw(canvas);
    blit(canvas, atlas, p.x, p.y);
}

// Sprites are independent and land in disjoint rectangles, so they are drawn side by side where
// the build has threads (not in the web build).
void drawAll(const std::vector<Placed>& placed, SpriteAtlas& atlas) {
#if MIRRORSTEP_ART_THREADS
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < placed.size(); i = next++) drawInto(placed[i], atlas);
    };
    std::vector<std::thread> helpers;
    for (unsigned k = 1; k < cores; ++k) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
#else
    for (const Placed& p : placed) drawInto(p, atlas);
#endif
}

}  // namespace

SpriteAtlas buildSpriteAtlas(float pixelScale) {
    if (!(pixelScale >= kMinPixelScale)) pixelScale = kMinPixelScale;  // NaN too
    pixelScale = std::min(pixelScale, kMaxPixelScale);
    const std::vector<SpriteRecipe>& catalogue = spriteCatalogue();

    // Sizes first, then the packing, then the drawing straight into place: one canvas per sprite
    // lives only while that sprite is drawn.
    std::vector<Placed> placed(catalogue.size());
    std::vector<stbrp_rect> rects(catalogue.size());
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const SpriteRecipe& recipe = catalogue[i];
        const float density = std::min(pixelScale, recipe.maxPixelsPerUnit);
        placed[i].recipe = &recipe;
        placed[i].width = std::max(1, static_cast<int>(std::lround(recipe.width * density)));
        placed[i].height = std::max(1, static_cast<int>(std::lround(recipe.height * density)));
        rects[i].id = static_cast<int>(i);
        rects[i].w = placed[i].width + 2 * kGutter;
        rects[i].h = placed[i].height + 2 * kGutter;
    }
    SpriteAtlas atlas;
    if (!pack(rects, atlas.width, atlas.height))
        return atlas;  // cannot happen within the clamped scale
    for (const stbrp_rect& r : rects) {
        placed[static_cast<std::size_t>(r.id)].x = r.x + kGutter;
        placed[static_cast<std::size_t>(r.id)].y = r.y + kGutter;
    }
    atlas.rgba.assign(static_cast<std::size_t>(atlas.width * atlas.height) * 4, 0);
    drawAll(placed, atlas);

    const auto aw = static_cast<float>(atlas.width), ah = static_cast<float>(atlas.height);
    for (const Placed& p : placed) {
        SpriteRegion region;
        region.u0 = static_cast<float>(p.x) / aw;
        region.v0 = static_cast<float>(p.y) / ah;
        region.u1 = static_cast<float>(p.x + p.width) / aw;
        region.v1 = static_cast<float>(p.y + p.height) / ah;
        region.width = p.width;
        region.height = p.height;
        const float pixelsPerUnit = static_cast<float>(p.width) / p.recipe->width;
        for (int k = 0; k < 4; ++k) region.border[k] = p.recipe->border[k] * pixelsPerUnit;
        region.referencePixelsPerAtlasPixel = 1.0f / pixelsPerUnit;
        region.referenceWidth = p.recipe->width;
        region.referenceHeight = p.recipe->height;
        region.fit = p.recipe->fit;
        atlas.sprites.emplace(std::string(p.recipe->name), region);
    }
    return atlas;
}

const std::vector<std::string>& spriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const SpriteRecipe& recipe : spriteCatalogue()) out.emplace_back(recipe.name);
        return out;
    }();
    return names;
}

}  // namespace render::art
