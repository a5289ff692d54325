// mirrorstep_art_dump DIR [SCALE]: writes the sprite atlas, the font atlas and previews of the
// menu and the game-over screen (composed on the CPU from the atlases, at SCALE screen pixels per
// reference pixel) as PNG files into DIR (made if need be), and prints how long the sprite atlas
// took to draw. Exits 1 when DIR cannot be made or a file cannot be written.
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "render/art/font_atlas.hpp"
#include "render/art/palette.hpp"
#include "render/art/sprite_atlas.hpp"
#include "render/art/sprite_catalogue.hpp"
#include "render/art/utf8.hpp"

namespace {

using namespace render::art;

// A preview screen in floats, rows from the top. It starts fully transparent; flatten decides what
// the uncovered parts look like.
struct Image {
    int width, height;
    std::vector<float> px;  // premultiplied RGBA
    Image(int w, int h) : width(w), height(h), px(static_cast<std::size_t>(w * h) * 4, 0.0f) {}
    // Adds the premultiplied colour as it stands and keeps 1 - alpha of what lies beneath: white
    // at alpha 0.25 over opaque black gives 0.25, still opaque. Pixels off the screen are dropped,
    // so callers may draw past its edges.
    void over(int x, int y, const float* c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        float* d = &px[static_cast<std::size_t>(y * width + x) * 4];
        for (int k = 0; k < 4; ++k) d[k] = c[k] + d[k] * (1.0f - c[3]);
    }
};

// Every file written, so the exit status can say whether all of them were.
bool allWritten = true;

// `rgba` must hold w * h * 4 bytes, as the rows are read w * 4 bytes apart. A failure clears
// allWritten for the rest of the run but stops nothing, so the remaining pictures are still tried.
bool writePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
    const bool ok = stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
    if (ok) {
        std::printf("wrote %s (%dx%d)\n", path.c_str(), w, h);
    } else {
        std::fprintf(stderr, "mirrorstep_art_dump: could not write %s\n", path.c_str());
    }
    allWritten = allWritten && ok;
    return ok;
}

// Premultiplied to straight alpha, for viewers.
std::vector<std::uint8_t> straight(const std::vector<std::uint8_t>& premultiplied) {
    std::vector<std::uint8_t> out(premultiplied.size());
    for (std::size_t i = 0; i < premultiplied.size(); i += 4) {
        // Dividing by alpha undoes the premultiplication: 64 at alpha 128 becomes 64 * 255 / 128 =
        // 127. Alpha 0 has no colour to recover and would divide by zero, and the cap keeps a
        // channel larger than its alpha from wrapping in the byte.
        const int a = premultiplied[i + 3];
        for (int k = 0; k < 3; ++k)
            out[i + k] =
                a == 0 ? 0
                       : static_cast<std::uint8_t>(std::min(255, premultiplied[i + k] * 255 / a));
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
    return out;
}

// Bilinear lookup at atlas coordinates from 0 to 1, giving premultiplied channels from 0 to 1. The
// atlas is held by reference and must outlive the sampler.
struct Sampler {
    const SpriteAtlas& atlas;
    void sample(float u, float v, float* out) const {
        // Texel centres lie at half positions, hence the - 0.5: in an atlas 4 wide, u = 0.5 gives
        // 1.5, halfway between texels 1 and 2. The clamp repeats the outermost texels at the
        // atlas's edge.
        const float fx = std::clamp(u * static_cast<float>(atlas.width) - 0.5f, 0.0f,
                                    static_cast<float>(atlas.width - 1));
        const float fy = std::clamp(v * static_cast<float>(atlas.height) - 0.5f, 0.0f,
                                    static_cast<float>(atlas.height - 1));
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const int x1 = std::min(x0 + 1, atlas.width - 1), y1 = std::min(y0 + 1, atlas.height - 1);
        const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
        for (int k = 0; k < 4; ++k) {
            auto at = [&](int x, int y) {
                return atlas.rgba[static_cast<std::size_t>(y * atlas.width + x) * 4 + k] / 255.0f;
            };
            const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
            const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
            out[k] = top + (bottom - top) * ty;
        }
    }
};

// Maps a screen coordinate inside [0, size] to the sprite's texel coordinate, 9-sliced.
float slice(float s, float size, float b0, float b1, float texels) {
    // Without borders the whole sprite stretches evenly.
    if (b0 + b1 <= 0.0f) return s / size * texels;
    // If the borders do not fit, both shrink by the same factor: borders of 30 and 30 in a size of
    // 40 give k = 2/3, so each takes 20.
    const float k = std::min(1.0f, size / (b0 + b1));
    const float s0 = b0 * k, s1 = b1 * k;
    if (s < s0) return s / k;
    // The far border is measured back from the end, so its last texel stays on the rect's edge.
    if (s > size - s1) return texels - (size - s) / k;
    // The middle stretches over what the borders leave: with borders 20 and 20, size 100 and 50
    // texels, s = 50 gives 20 + 30 / 60 * 10 = 25, the sprite's centre. The lower limit keeps the
    // divisor above zero when the borders fill the whole size.
    return b0 + (s - s0) / std::max(1e-3f, size - s0 - s1) * (texels - b0 - b1);
}

// Draws into a rect given in screen pixels: each pixel centre inside it is mapped through slice to
// a texel, sampled, tinted and composed over the picture. A name the atlas lacks draws nothing.
void drawSprite(Image& img, const SpriteAtlas& atlas, const std::string& name, float x, float y,
                float w, float h, Colour8 tint, float scale) {
    const SpriteRegion* r = atlas.find(name);
    if (r == nullptr) return;
    Sampler sampler{atlas};
    const float toAtlas = r->referencePixelsPerAtlasPixel * scale;  // screen px per atlas border px
    for (int py = static_cast<int>(y); py < static_cast<int>(std::ceil(y + h)); ++py) {
        for (int px = static_cast<int>(x); px < static_cast<int>(std::ceil(x + w)); ++px) {
            const float sx = static_cast<float>(px) + 0.5f - x,
                        sy = static_cast<float>(py) + 0.5f - y;
            if (sx < 0 || sy < 0 || sx > w || sy > h) continue;
            // Dividing by toAtlas brings the rect into atlas pixels, the unit of the borders, so
            // corners keep their size on screen however far the rect stretches.
            const float tx = slice(sx / toAtlas, w / toAtlas, r->border[0], r->border[2],
                                   static_cast<float>(r->width));
            const float ty = slice(sy / toAtlas, h / toAtlas, r->border[1], r->border[3],
                                   static_cast<float>(r->height));
            float c[4];
            sampler.sample(r->u0 + tx / static_cast<float>(atlas.width),
                           r->v0 + ty / static_cast<float>(atlas.height), c);
            const float t[4] = {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, tint.a / 255.0f};
            // The sample is premultiplied while the tint is straight, so the colour channels take
            // the tint's alpha too; otherwise a faded sprite would come out too bright.
            for (int k = 0; k < 3; ++k) c[k] *= t[k] * t[3];
            c[3] *= t[3];
            img.over(px, py, c);
        }
    }
}

// Follows the same pen steps as the drawText that letters the sprites, but in screen pixels and
// straight into the picture. A character without a glyph is skipped, and the next one kerns
// against the last glyph found.
void drawText(Image& img, const std::string& text, float cx, float cy, float size, Colour8 colour) {
    const FontAtlas& font = fontAtlas();
    float pen = cx - font.lineWidth(text) * size * 0.5f;
    const float baseline = cy + font.capHeight * size * 0.5f;
    std::uint32_t previous = 0;
    for (std::uint32_t cp : decodeUtf8(text)) {
        const Glyph* g = font.find(cp);
        if (g == nullptr) continue;
        if (previous != 0) pen += font.kerning(previous, cp) * size;
        previous = cp;
        const float x0 = pen + g->x0 * size, x1 = pen + g->x1 * size, y0 = baseline + g->y0 * size,
                    y1 = baseline + g->y1 * size;
        for (int py = static_cast<int>(y0); py < static_cast<int>(y1) + 1; ++py) {
            for (int px = static_cast<int>(x0); px < static_cast<int>(x1) + 1; ++px) {
                const float fx = (static_cast<float>(px) + 0.5f - x0) / (x1 - x0),
                            fy = (static_cast<float>(py) + 0.5f - y0) / (y1 - y0);
                // Beyond the quad the atlas holds other glyphs, so these pixels must not be
                // sampled.
                if (fx < 0 || fy < 0 || fx > 1 || fy > 1) continue;
                const float d =
                    font.distanceAt(
                        (g->u0 + (g->u1 - g->u0) * fx) * static_cast<float>(font.width),
                        (g->v0 + (g->v1 - g->v0) * fy) * static_cast<float>(font.height)) *
                    size;
                // The distance is in screen pixels here, negative inside, so the edge is one pixel
                // wide: -0.5 is fully covered, 0 is half and 0.5 is empty.
                const float cov = std::clamp(0.5f - d, 0.0f, 1.0f) * colour.a / 255.0f;
                const float c[4] = {colour.r / 255.0f * cov, colour.g / 255.0f * cov,
                                    colour.b / 255.0f * cov, cov};
                img.over(px, py, c);
            }
        }
        pen += g->advance * size;
    }
}

// Lays the picture on mid grey, added in the share each pixel leaves uncovered: an empty pixel
// becomes 128 in each colour channel. The result is opaque.
std::vector<std::uint8_t> flatten(const Image& img) {
    std::vector<std::uint8_t> out(img.px.size());
    for (std::size_t i = 0; i < img.px.size(); i += 4) {
        for (int k = 0; k < 3; ++k)
            out[i + k] = static_cast<std::uint8_t>(std::lround(
                std::clamp(img.px[i + k] + (1.0f - img.px[i + 3]) * 0.5f, 0.0f, 1.0f) * 255));
        out[i + 3] = 255;
    }
    return out;
}

// Rects in reference units, centred at (cx, cy) from the top left of a 1080×1920 screen.
struct Ui {
    // Both are held by reference and must outlive this object.
    Image& img;
    const SpriteAtlas& atlas;
    float s;
    void sprite(const std::string& name, float cx, float cy, float w, float h,
                Colour8 tint = palette::kWhite) {
        // Turns the centre into the top left corner drawSprite takes: cx 540 with w 1080 starts at
        // x = 0. The scale goes along as well, so the borders grow with the rect.
        drawSprite(img, atlas, name, (cx - w / 2) * s, (cy - h / 2) * s, w * s, h * s, tint, s);
    }
    void text(const std::string& t, float cx, float cy, float size, Colour8 c = palette::kWhite) {
        drawText(img, t, cx * s, cy * s, size * s, c);
    }
};

// Composes a menu from back to front, since later calls cover earlier ones. Only the background
// and the padlock vary; the words and numbers are fixed samples, and the label colours stay those
// of palette::kEasy whatever the background.
void menuPreview(const SpriteAtlas& atlas, float s, const std::string& background,
                 const std::string& path, bool locked) {
    Image img(static_cast<int>(1080 * s), static_cast<int>(1920 * s));
    Ui ui{img, atlas, s};
    ui.sprite(background, 540, 960, 1080, 1920);
    ui.text("MIRRORSTEP", 540, 385, 130);
    ui.sprite("sound_icon", 135, 135, 150, 150);
    ui.text("SOUND", 135, 250, 40);
    ui.sprite("button", 315, 135, 150, 150, palette::kButtonTeal);
    ui.text("?", 315, 130, 90);
    ui.sprite("button", 530, 135, 220, 150, palette::kButtonTeal);
    ui.text("RESET", 530, 130, 48);
    ui.sprite("star", 700, 120, 100, 100);
    ui.text("120", 890, 120, 90);
    ui.sprite("button", 275, 1160, 500, 150, palette::kButtonPlum);
    ui.text("UNLOCK MEDIUM  50", 275, 1155, 46);
    ui.sprite("button", 805, 1160, 500, 150, palette::kButtonPlum);
    ui.text("UNLOCK HARD  100", 805, 1155, 46);
    ui.sprite("button", 540, 1380, 660, 180);
    ui.text("BASIC", 540, 1375, 80, palette::kEasy.menuLabel);
    if (locked) ui.sprite("padlock", 810, 1380, 120, 120);
    ui.sprite("button", 540, 1620, 660, 200);
    ui.text("PLAY", 540, 1615, 100, palette::kEasy.menuLabel);
    writePng(path, img.width, img.height, flatten(img));
}

// The background, score and bar come first so that the full-screen kDim sprite covers them; the
// panel and its contents follow undimmed. `videoReady` picks the continue label with its icon or
// the try-again label, on the same button.
void gameOverPreview(const SpriteAtlas& atlas, float s, const std::string& medal, bool videoReady,
                     const std::string& path) {
    Image img(static_cast<int>(1080 * s), static_cast<int>(1920 * s));
    Ui ui{img, atlas, s};
    ui.sprite("easy_background", 540, 960, 1080, 1920);
    ui.text("7", 540, 235, 140);
    ui.sprite("bar_back", 540, 384, 880, 48, hex(0xFFFFFF, 60));
    // The bar's back spans 100 to 980; this fill, 600 wide and centred at 400, spans 100 to 700
    // and so starts flush with it.
    ui.sprite("bar", 540 - 440 + 300, 384, 600, 48, palette::kEasy.tile);
    ui.sprite("blank", 540, 960, 1080, 1920, palette::kDim);
    ui.sprite("panel", 540, 1000, 920, 1240, palette::kPanel);
    ui.text("GAME OVER", 540, 530, 110);
    ui.text("Score 7", 540, 700 - 50, 84);
    ui.text("Best 12", 540, 700 + 50, 84);
    ui.sprite(medal, 540, 930, 230, 230);
    ui.sprite("star", 250, 930, 420 * 0.3f, 420 * 0.3f);
    ui.sprite("star", 830, 930, 420 * 0.3f, 420 * 0.3f);
    ui.sprite("button_video", 540, 1210, 700, 180, palette::kAmber);
    if (videoReady) {
        ui.sprite("continue_label", 540, 1210, 700, 180);
        // 190 is the button's left edge, 540 - 350; the icon's centre sits 90 units in from it.
        ui.sprite("video_icon", 190 + 90, 1210, 110, 110);
    } else {
        ui.sprite("try_again_label", 540, 1210, 700, 180);
    }
    ui.sprite("button", 320, 1460, 380, 160, palette::kButtonTeal);
    ui.text("RETRY", 320, 1455, 64);
    ui.sprite("button", 760, 1460, 380, 160, palette::kButtonTeal);
    ui.text("MENU", 760, 1455, 64);
    writePng(path, img.width, img.height, flatten(img));
}

void tutorialPreview(const SpriteAtlas& atlas, float s, const std::string& path) {
    Image img(static_cast<int>(1080 * s), static_cast<int>(1920 * s));
    Ui ui{img, atlas, s};
    ui.sprite("easy_background", 540, 960, 1080, 1920);
    // Its two cards side by side, without the words the scene sets over them.
    ui.sprite("tutorial", 275, 960, 520, 812);
    // The cards span 15 to 535 and 545 to 1065, leaving 10 units between them and 15 at each side.
    ui.sprite("tutorial_turn", 805, 960, 520, 812);
    writePng(path, img.width, img.height, flatten(img));
}

}  // namespace

// Makes the folder first, as the pictures are written straight into it, then builds and times the
// atlas that the previews share. A missing DIR exits with 2.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [SCALE]\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const float scale = argc > 2 ? std::strtof(argv[2], nullptr) : 1.0f;
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    // The error code is tested rather than the returned bool, which is also false when the folder
    // already exists.
    if (made) {
        std::fprintf(stderr, "mirrorstep_art_dump: cannot make the folder %s: %s\n", dir.c_str(),
                     made.message().c_str());
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const SpriteAtlas atlas = buildSpriteAtlas(scale);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("sprite atlas at scale %.2f: %dx%d, %zu sprites, %.1f ms\n",
                static_cast<double>(scale), atlas.width, atlas.height, atlas.sprites.size(), ms);

    // Where the time goes: each sprite drawn on its own.
    for (const SpriteRecipe& recipe : spriteCatalogue()) {
        // The recipe's own maximum is applied last, so it wins even over kMinPixelScale.
        const float density =
            std::min(std::clamp(scale, kMinPixelScale, kMaxPixelScale), recipe.maxPixelsPerUnit);
        // At least one pixel each way: a size rounded to 0 would give the canvas a scale of 0, by
        // which it divides.
        Canvas canvas(std::max(1, static_cast<int>(std::lround(recipe.width * density))),
                      std::max(1, static_cast<int>(std::lround(recipe.height * density))),
                      recipe.width, recipe.height);
        // Started once the canvas exists, so allocating and zeroing its buffer is not counted.
        const auto t0 = std::chrono::steady_clock::now();
        recipe.draw(canvas);
        std::printf("  %-18s %4dx%-4d %6.2f ms\n", std::string(recipe.name).c_str(), canvas.width(),
                    canvas.height(),
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count());
    }

    // PNG stores straight alpha, so the premultiplied atlas is converted first.
    writePng(dir + "/sprite_atlas.png", atlas.width, atlas.height, straight(atlas.rgba));
    const FontAtlas& font = fontAtlas();
    std::vector<std::uint8_t> glyphs(static_cast<std::size_t>(font.width * font.height) * 4);
    for (int i = 0; i < font.width * font.height; ++i) {
        // The distance goes into all three colour channels, giving a grey picture in which 128 is
        // a glyph's edge and brighter is inside.
        for (int k = 0; k < 3; ++k) glyphs[static_cast<std::size_t>(i) * 4 + k] = font.distance[i];
        glyphs[static_cast<std::size_t>(i) * 4 + 3] = 255;
    }
    writePng(dir + "/font_atlas.png", font.width, font.height, glyphs);
    const float s = scale;
    menuPreview(atlas, s, "easy_background", dir + "/preview_menu_easy.png", false);
    menuPreview(atlas, s, "hard_background", dir + "/preview_menu_hard.png", true);
    menuPreview(atlas, s, "crazy_background", dir + "/preview_menu_crazy.png", true);
    const char* medals[] = {"medal_none", "medal_bronze", "medal_silver", "medal_gold",
                            "medal_platinum"};
    for (int i = 0; i < 5; ++i) {
        // Medals 0, 2 and 4 show the continue offer, 1 and 3 the try-again label, so the five
        // pictures cover both.
        gameOverPreview(atlas, s, medals[i], i % 2 == 0,
                        dir + "/preview_game_over_" + std::to_string(i) + ".png");
    }
    tutorialPreview(atlas, s, dir + "/preview_tutorial.png");
    return allWritten ? 0 : 1;
}
