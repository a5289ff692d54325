#include "render/art/sprite_atlas.hpp"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Inlined by hand: at the browser build's size optimisation a call per channel was a fifth of
// the atlas's time.
[[gnu::always_inline]] inline std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Copies a drawn sprite into the atlas at (x, y), extending its edge pixels into the gutter.
void blit(const Canvas& canvas, SpriteAtlas& atlas, int x, int y) {
    const float* src = canvas.premultiplied();
    for (int row = -kGutter; row < canvas.height() + kGutter; ++row) {
        const int sy = std::clamp(row, 0, canvas.height() - 1);
        std::uint8_t* d =
            &atlas.rgba[static_cast<std::size_t>((y + row) * atlas.width + (x - kGutter)) * 4];
        for (int col = -kGutter; col < canvas.width() + kGutter; ++col, d += 4) {
            const int sx = std::clamp(col, 0, canvas.width() - 1);
            const float* p = &src[static_cast<std::size_t>(sy * canvas.width() + sx) * 4];
            const std::uint8_t a = toByte(p[3]);
            // Premultiplied: no channel may exceed alpha, whatever rounding did on the way.
            d[0] = std::min(toByte(p[0]), a);
            d[1] = std::min(toByte(p[1]), a);
            d[2] = std::min(toByte(p[2]), a);
            d[3] = a;
        }
    }
}

}  // namespace

SpriteAtlasDrawing::SpriteAtlasDrawing(float pixelScale) {
    if (!(pixelScale >= kMinPixelScale)) pixelScale = kMinPixelScale;  // NaN too
    pixelScale = std::min(pixelScale, kMaxPixelScale);
    pixelScale_ = pixelScale;
    const std::vector<SpriteRecipe>& catalogue = spriteCatalogue();

    // Sizes first, then the packing; the pixels as each sprite is drawn.
    placed_.resize(catalogue.size());
    std::vector<stbrp_rect> rects(catalogue.size());
    std::size_t largest = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const SpriteRecipe& recipe = catalogue[i];
        const float density = std::min(pixelScale, recipe.maxPixelsPerUnit);
        placed_[i].width = std::max(1, static_cast<int>(std::lround(recipe.width * density)));
        placed_[i].height = std::max(1, static_cast<int>(std::lround(recipe.height * density)));
        largest = std::max(largest, static_cast<std::size_t>(placed_[i].width * placed_[i].height));
        rects[i].id = static_cast<int>(i);
        rects[i].w = placed_[i].width + 2 * kGutter;
        rects[i].h = placed_[i].height + 2 * kGutter;
    }
    if (!pack(rects, atlas_.width, atlas_.height)) {
        placed_.clear();  // cannot happen within the clamped scale
        return;
    }
    for (const stbrp_rect& r : rects) {
        placed_[static_cast<std::size_t>(r.id)].x = r.x + kGutter;
        placed_[static_cast<std::size_t>(r.id)].y = r.y + kGutter;
    }
    atlas_.rgba.resize(static_cast<std::size_t>(atlas_.width * atlas_.height) * 4);
    canvas_.reset(new float[largest * 4]);  // zeroed as each sprite begins
    drawn_.assign(catalogue.size(), 0);
    left_ = catalogue.size();

    const auto aw = static_cast<float>(atlas_.width), ah = static_cast<float>(atlas_.height);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const Placed& p = placed_[i];
        const SpriteRecipe& recipe = catalogue[i];
        SpriteRegion region;
        region.u0 = static_cast<float>(p.x) / aw;
        region.v0 = static_cast<float>(p.y) / ah;
        region.u1 = static_cast<float>(p.x + p.width) / aw;
        region.v1 = static_cast<float>(p.y + p.height) / ah;
        region.width = p.width;
        region.height = p.height;
        const float pixelsPerUnit = static_cast<float>(p.width) / recipe.width;
        for (int k = 0; k < 4; ++k) region.border[k] = recipe.border[k] * pixelsPerUnit;
        region.referencePixelsPerAtlasPixel = 1.0f / pixelsPerUnit;
        region.referenceWidth = recipe.width;
        region.referenceHeight = recipe.height;
        region.fit = recipe.fit;
        atlas_.sprites.emplace(std::string(recipe.name), region);
    }
    for (const SpriteRecipe& recipe : catalogue) regions_.push_back(atlas_.find(recipe.name));
}

void SpriteAtlasDrawing::begin(std::size_t id) {
    begun_ = static_cast<int>(id);
    rowsDone_ = 0;
    const Placed& p = placed_[id];
    std::memset(canvas_.get(), 0, static_cast<std::size_t>(p.width * p.height) * 4 * sizeof(float));
}

void SpriteAtlasDrawing::finish() {
    const auto id = static_cast<std::size_t>(begun_);
    const Placed& p = placed_[id];
    const SpriteRecipe& recipe = spriteCatalogue()[id];
    blit(Canvas(p.width, p.height, recipe.width, recipe.height, canvas_.get()), atlas_, p.x, p.y);
    drawn_[id] = 1;
    --left_;
    begun_ = -1;
}

void SpriteAtlasDrawing::draw(std::size_t id) {
    if (id >= placed_.size() || drawn_[id] != 0) return;
    if (begun_ != static_cast<int>(id)) {
        // Another sprite's band drawn so far is lost: it starts again when its turn comes.
        begin(id);
    }
    const Placed& p = placed_[id];
    const SpriteRecipe& recipe = spriteCatalogue()[id];
    Canvas canvas(p.width, p.height, recipe.width, recipe.height, canvas_.get());
    canvas.keepToRows(rowsDone_, p.height);
    recipe.draw(canvas);
    finish();
}

int SpriteAtlasDrawing::drawRows(int rows) {
    if (begun_ < 0) {
        std::size_t next = 0;
        while (next < drawn_.size() && drawn_[next] != 0) ++next;
        if (next == drawn_.size()) return -1;
        begin(next);
    }
    const auto id = static_cast<std::size_t>(begun_);
    const Placed& p = placed_[id];
    const SpriteRecipe& recipe = spriteCatalogue()[id];
    Canvas canvas(p.width, p.height, recipe.width, recipe.height, canvas_.get());
    const int end = std::min(p.height, rowsDone_ + std::max(1, rows));
    canvas.keepToRows(rowsDone_, end);
    recipe.draw(canvas);
    rowsDone_ = end;
    if (rowsDone_ < p.height) return -1;
    finish();
    return static_cast<int>(id);
}

void SpriteAtlasDrawing::releasePixels() {
    std::vector<std::uint8_t>().swap(atlas_.rgba);
    canvas_.reset();
}

SpriteAtlasDrawing::Rect SpriteAtlasDrawing::rectWithGutter(std::size_t id) const {
    if (id >= placed_.size()) return {};
    const Placed& p = placed_[id];
    return {p.x - kGutter, p.y - kGutter, p.width + 2 * kGutter, p.height + 2 * kGutter};
}

SpriteAtlas buildSpriteAtlas(float pixelScale) {
    SpriteAtlasDrawing drawing(pixelScale);
#if MIRRORSTEP_ART_THREADS
    // Sprites are independent and land in disjoint rectangles, so they are drawn side by side
    // where the build has threads (not in the web build), each in a canvas of its own.
    const std::vector<SpriteRecipe>& catalogue = spriteCatalogue();
    SpriteAtlas& atlas = drawing.atlas();
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < catalogue.size(); i = next++) {
            const SpriteRegion& region = atlas.sprites.at(std::string(catalogue[i].name));
            Canvas canvas(region.width, region.height, catalogue[i].width, catalogue[i].height);
            catalogue[i].draw(canvas);
            blit(canvas, atlas,
                 static_cast<int>(std::lround(region.u0 * static_cast<float>(atlas.width))),
                 static_cast<int>(std::lround(region.v0 * static_cast<float>(atlas.height))));
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned k = 1; k < cores; ++k) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    return std::move(drawing.atlas());
#else
    while (!drawing.complete()) drawing.drawRows(1 << 20);
    return std::move(drawing.atlas());
#endif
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
