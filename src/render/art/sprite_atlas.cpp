/*
 * Lays out every recipe of the catalogue in one texture and turns drawn float canvases into 8-bit
 * premultiplied texels with a copied gutter. The SpriteAtlasDrawing constructor sizes, packs and
 * fills the regions before any pixel is drawn; begin(), the recipe and finish() then take a sprite
 * through one shared canvas into one shared texel buffer, so its texels must be copied away before
 * the next is finished. buildSpriteAtlas() takes the same layout and gathers all sprites in one
 * rgba array. A sprite's id is its catalogue index, which also indexes placed_, regions_ and
 * drawn_.
 */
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
    // Both loops go upwards with height outermost, so the first fit has the least height: 2048 x
    // 256 is tried before 512 x 512.
    static constexpr int kSides[] = {256, 512, 1024, 2048, 4096};
    long long area = 0;
    for (const stbrp_rect& r : rects) area += static_cast<long long>(r.w) * r.h;
    for (int h : kSides) {
        for (int w : kSides) {
            // Total area rules out hopeless sizes before the packer runs: 300,000 texels skip 1024
            // x 256 (262,144) and start at 2048 x 256.
            if (w < h || static_cast<long long>(w) * h < area) continue;
            // One node per texel of width keeps stb_rect_pack exact; with fewer it may round
            // widths up to coarser steps.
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
    // Adding a half before the cast rounds to nearest: 0.5 gives 128, and 1.0 gives 255.5, cut to
    // 255.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Turns a drawn sprite into texels at `out` (the top left of its gutter, rows `stride` texels
// apart), extending its edge texels into the gutter. Each pixel is converted once; the gutter
// copies the converted edge.
void blit(const Canvas& canvas, std::uint8_t* out, std::size_t stride) {
    const auto w = static_cast<std::size_t>(canvas.width());
    const auto h = static_cast<std::size_t>(canvas.height());
    const std::size_t g = kGutter, rowBytes = (w + 2 * g) * 4;
    const float* p = canvas.premultiplied();
    for (std::size_t y = 0; y < h; ++y) {
        std::uint8_t* row = out + (y + g) * stride * 4;
        std::uint8_t* d = row + g * 4;
        for (std::size_t x = 0; x < w; ++x, p += 4, d += 4) {
            const std::uint8_t a = toByte(p[3]);
            // Premultiplied: no channel may exceed alpha, whatever rounding did on the way.
            d[0] = std::min(toByte(p[0]), a);
            d[1] = std::min(toByte(p[1]), a);
            d[2] = std::min(toByte(p[2]), a);
            d[3] = a;
        }
        for (std::size_t k = 0; k < g; ++k) {
            std::memcpy(row + k * 4, row + g * 4, 4);
            std::memcpy(row + (g + w + k) * 4, row + (g + w - 1) * 4, 4);
        }
    }
    // The side gutters are filled by now, so copying whole rows of rowBytes fills the four corners
    // as well.
    for (std::size_t k = 0; k < g; ++k) {
        std::memcpy(out + k * stride * 4, out + g * stride * 4, rowBytes);
        std::memcpy(out + (g + h + k) * stride * 4, out + (g + h - 1) * stride * 4, rowBytes);
    }
}

// Where the texels of rectangle `r` start in `atlas`'s pixels.
std::uint8_t* placeIn(SpriteAtlas& atlas, const SpriteAtlasDrawing::Rect& r) {
    return atlas.rgba.data() +
           (static_cast<std::size_t>(r.y) * static_cast<std::size_t>(atlas.width) +
            static_cast<std::size_t>(r.x)) *
               4;
}

}  // namespace

SpritePixels SpriteAtlas::pixelsOf(const SpriteRegion& region) const {
    // Undoes the division by the atlas size made when the region was built, rounding to the
    // nearest texel: 130 / 1024 comes back as 130.
    const auto x = static_cast<int>(region.u0 * static_cast<float>(width) + 0.5f);
    const auto y = static_cast<int>(region.v0 * static_cast<float>(height) + 0.5f);
    // An empty region, one reaching outside the atlas, or an atlas without pixels (as
    // SpriteAtlasDrawing keeps it) gives a null result instead of a pointer out of bounds.
    if (region.width <= 0 || region.height <= 0 || x < 0 || y < 0 || x + region.width > width ||
        y + region.height > height || rgba.empty()) {
        return {};
    }
    return {rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                              4,
            region.width, region.height, width};
}

SpriteAtlasDrawing::SpriteAtlasDrawing(float pixelScale) {
    // Written as a negated >= because comparisons with NaN are false; a plain < would let NaN
    // through to the sizes below.
    if (!(pixelScale >= kMinPixelScale)) pixelScale = kMinPixelScale;  // NaN too
    pixelScale = std::min(pixelScale, kMaxPixelScale);
    const std::vector<SpriteRecipe>& catalogue = spriteCatalogue();

    // Sizes first, then the packing; the pixels as each sprite is drawn.
    placed_.resize(catalogue.size());
    std::vector<stbrp_rect> rects(catalogue.size());
    std::size_t largest = 0, largestWithGutter = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const SpriteRecipe& recipe = catalogue[i];
        // The recipe's cap wins over the screen's scale: at scale 2 easy_background still uses
        // 0.125 and becomes 135 x 240 pixels.
        const float density = std::min(pixelScale, recipe.maxPixelsPerUnit);
        placed_[i].width = std::max(1, static_cast<int>(std::lround(recipe.width * density)));
        placed_[i].height = std::max(1, static_cast<int>(std::lround(recipe.height * density)));
        largest = std::max(largest, static_cast<std::size_t>(placed_[i].width * placed_[i].height));
        // Tracked apart from `largest` because another sprite may win once gutters count: 10 x 10
        // beats 99 x 1 bare (100 to 99), but loses with gutters (196 to 515).
        largestWithGutter = std::max(largestWithGutter,
                                     static_cast<std::size_t>((placed_[i].width + 2 * kGutter) *
                                                              (placed_[i].height + 2 * kGutter)));
        rects[i].id = static_cast<int>(i);
        rects[i].w = placed_[i].width + 2 * kGutter;
        rects[i].h = placed_[i].height + 2 * kGutter;
    }
    if (!pack(rects, atlas_.width, atlas_.height)) {
        // What remains is an empty drawing: left_ is still 0, so complete() is true, draw() and
        // drawRows() find nothing to do, and the atlas stays 0 x 0.
        placed_.clear();  // cannot happen within the clamped scale
        return;
    }
    for (const stbrp_rect& r : rects) {
        // The packed place is the gutter's corner; stepping in by kGutter gives the sprite's own,
        // which the texture coordinates need.
        placed_[static_cast<std::size_t>(r.id)].x = r.x + kGutter;
        placed_[static_cast<std::size_t>(r.id)].y = r.y + kGutter;
    }
    canvas_.reset(new float[largest * 4]);  // zeroed as each sprite begins
    texels_.reset(new std::uint8_t[largestWithGutter * 4]);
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
        // Taken from the rounded width, not from density, so borders match the real pixels: 96
        // units at 1.3 make 125 pixels, hence 1.302 per unit, and a border of 26 becomes 33.85.
        const float pixelsPerUnit = static_cast<float>(p.width) / recipe.width;
        for (int k = 0; k < 4; ++k) region.border[k] = recipe.border[k] * pixelsPerUnit;
        region.referencePixelsPerAtlasPixel = 1.0f / pixelsPerUnit;
        region.referenceWidth = recipe.width;
        region.referenceHeight = recipe.height;
        region.fit = recipe.fit;
        atlas_.sprites.emplace(std::string(recipe.name), region);
    }
    // Pointers to unordered_map elements survive rehashing, but not the removal of an element, so
    // atlas_.sprites must keep its entries from here on.
    for (const SpriteRecipe& recipe : catalogue) regions_.push_back(atlas_.find(recipe.name));
}

void SpriteAtlasDrawing::begin(std::size_t id) {
    begun_ = static_cast<int>(id);
    rowsDone_ = 0;
    const Placed& p = placed_[id];
    // The canvas still holds the previous sprite, so the part this one uses is cleared before its
    // first band.
    std::memset(canvas_.get(), 0, static_cast<std::size_t>(p.width * p.height) * 4 * sizeof(float));
}

void SpriteAtlasDrawing::finish() {
    const auto id = static_cast<std::size_t>(begun_);
    const Placed& p = placed_[id];
    const SpriteRecipe& recipe = spriteCatalogue()[id];
    // Here the texels are packed tightly, with the sprite's own width plus gutters as stride, not
    // the atlas's.
    blit(Canvas(p.width, p.height, recipe.width, recipe.height, canvas_.get()), texels_.get(),
         static_cast<std::size_t>(p.width + 2 * kGutter));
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
    // Continues after the bands drawRows() has done: with 40 of 100 rows drawn, rows 40 to 100
    // remain.
    canvas.keepToRows(rowsDone_, p.height);
    recipe.draw(canvas);
    finish();
}

int SpriteAtlasDrawing::drawRows(int rows) {
    if (begun_ < 0) {
        std::size_t next = 0;
        while (next < drawn_.size() && drawn_[next] != 0) ++next;
        // -1 also stands for a sprite still unfinished, so a caller tells the end by complete().
        if (next == drawn_.size()) return -1;
        begin(next);
    }
    const auto id = static_cast<std::size_t>(begun_);
    const Placed& p = placed_[id];
    const SpriteRecipe& recipe = spriteCatalogue()[id];
    Canvas canvas(p.width, p.height, recipe.width, recipe.height, canvas_.get());
    // Zero or negative `rows` still advance by one row, so repeated calls come to an end.
    const int end = std::min(p.height, rowsDone_ + std::max(1, rows));
    canvas.keepToRows(rowsDone_, end);
    recipe.draw(canvas);
    rowsDone_ = end;
    if (rowsDone_ < p.height) return -1;
    finish();
    return static_cast<int>(id);
}

// Afterwards finishedTexels() is null and finishedPixels() empty. Call it when nothing is left to
// draw, since begin() writes to the canvas.
void SpriteAtlasDrawing::releasePixels() {
    canvas_.reset();
    texels_.reset();
}

SpriteAtlasDrawing::Rect SpriteAtlasDrawing::rectWithGutter(std::size_t id) const {
    if (id >= placed_.size()) return {};
    const Placed& p = placed_[id];
    return {p.x - kGutter, p.y - kGutter, p.width + 2 * kGutter, p.height + 2 * kGutter};
}

// `id` must be the sprite finished last: the size and stride come from `id`, but the texels are
// whatever the buffer holds now.
SpritePixels SpriteAtlasDrawing::finishedPixels(std::size_t id) const {
    if (id >= placed_.size() || !texels_) return {};
    const Placed& p = placed_[id];
    const int stride = p.width + 2 * kGutter;
    return {texels_.get() + static_cast<std::size_t>(kGutter * stride + kGutter) * 4, p.width,
            p.height, stride};
}

SpriteAtlas buildSpriteAtlas(float pixelScale) {
    SpriteAtlasDrawing drawing(pixelScale);
    SpriteAtlas atlas = drawing.atlas();
    atlas.rgba.resize(static_cast<std::size_t>(atlas.width) *
                      static_cast<std::size_t>(atlas.height) * 4);
    const auto stride = static_cast<std::size_t>(atlas.width);
    if (atlas.rgba.empty()) return atlas;
#if MIRRORSTEP_ART_THREADS
    // Sprites are independent and land in disjoint rectangles, so they are drawn side by side
    // where the build has threads (not in the web build), each in a canvas of its own.
    const std::vector<SpriteRecipe>& catalogue = spriteCatalogue();
    // hardware_concurrency() may return 0 when the count is unknown; the outer max then leaves
    // this thread to do the work alone.
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one thread, so no sprite is drawn twice and a
        // slow one does not hold up the others.
        for (std::size_t i = next++; i < catalogue.size(); i = next++) {
            const SpriteRegion& region = drawing.region(i);
            Canvas canvas(region.width, region.height, catalogue[i].width, catalogue[i].height);
            catalogue[i].draw(canvas);
            blit(canvas, placeIn(atlas, drawing.rectWithGutter(i)), stride);
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned k = 1; k < cores; ++k) helpers.emplace_back(work);
    work();
    // The helpers use locals by reference, so they must all end before this function returns.
    for (std::thread& t : helpers) t.join();
#else
    while (!drawing.complete()) {
        // More rows than the tallest atlas side, 4096, so each call finishes a whole sprite.
        const int id = drawing.drawRows(1 << 20);
        if (id < 0) continue;
        const SpriteAtlasDrawing::Rect r = drawing.rectWithGutter(static_cast<std::size_t>(id));
        const auto rowBytes = static_cast<std::size_t>(r.width) * 4;
        std::uint8_t* out = placeIn(atlas, r);
        for (std::size_t y = 0; y < static_cast<std::size_t>(r.height); ++y)
            std::memcpy(out + y * stride * 4, drawing.finishedTexels() + y * rowBytes, rowBytes);
    }
#endif
    return atlas;
}

const std::vector<std::string>& spriteNames() {
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const SpriteRecipe& recipe : spriteCatalogue()) out.emplace_back(recipe.name);
        return out;
    }();
    return names;
}

}  // namespace render::art
