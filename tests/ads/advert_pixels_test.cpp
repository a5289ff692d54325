// The test advert as drawn by the renderer, in a hidden window under SDL's offscreen driver: the
// video layer darkens the whole game under a scrim with its card and a light close button, and
// is gone once closed; the banner is a light strip along the bottom edge of the menu, and stays
// there in play. With MIRRORSTEP_ADVERT_SHOTS=DIR the frames looked at are written there as PNG
// files as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "ads/advert_layout.hpp"
#include "ads/advert_overlay.hpp"
#include "ads/advert_view.hpp"
#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "bot/autoplayer.hpp"
#include "hosts/desktop/gl_window.hpp"
#include "hosts/desktop/screenshot.hpp"
#include "hosts/headless/headless_host.hpp"
#include "render/renderer.hpp"

namespace {

using runtime::Vec2;

struct Rgb {
    float r = 0, g = 0, b = 0;
    float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

// One hidden window of the given size with the game on a headless host, the test advert as its
// service and input layer, and a renderer.
class AdvertWindow {
public:
    AdvertWindow(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        hosts::desktop::GlWindowOptions options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.resizable = false;
        options.shrinkToScreen = false;
        window_ = hosts::desktop::GlWindow::open(options, error_);
        if (!window_) return;
        renderer_ = render::Renderer::create(&hosts::desktop::GlWindow::procAddress, error_);
        if (!renderer_) return;
        game::resetClassWideValues();
        hosts::HeadlessOptions hostOptions;
        hostOptions.sceneFolder = MIRRORSTEP_SCENE_DIR;
        hostOptions.screenSize = window_->drawableSize();
        hostOptions.seed = 3;
        host_ = std::make_unique<hosts::HeadlessHost>(game::gameRegistry(), hostOptions);
        host_->runtime().log().setPrintLevel(runtime::LogLevel::Warning);
        host_->runtime().setArtNames(render::Renderer::artNames());
        auto service = std::make_unique<ads::AdvertOverlay>();
        advert_ = service.get();
        host_->runtime().setAds(std::move(service));
        host_->setInputLayer(advert_);
    }
    ~AdvertWindow() {
        host_.reset();
        renderer_.reset();
    }

    bool ready() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    hosts::HeadlessHost& host() { return *host_; }
    ads::AdvertOverlay& advert() { return *advert_; }
    Vec2 screen() const { return window_->drawableSize(); }

    // Draws the game and the advert's layer over it, as the window host does, and reads it back.
    void draw(const std::string& shotName) {
        const render::Viewport viewport{screen(), 1.0f};
        renderer_->draw(host_->runtime(), viewport);
        ads::describeAdvert(*advert_, viewport.size, layer_);
        renderer_->drawLayer(layer_, viewport);
        EXPECT_EQ(renderer_->lastFrame().glError, 0u);
        const int w = static_cast<int>(viewport.size.x), h = static_cast<int>(viewport.size.y);
        width_ = w;
        pixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        ASSERT_TRUE(window_->readPixels(w, h, pixels_.data()));
        if (const char* dir = std::getenv("MIRRORSTEP_ADVERT_SHOTS")) {
            std::string why;
            EXPECT_TRUE(
                hosts::desktop::writeScreenshot(*window_, std::string(dir) + "/" + shotName, why))
                << why;
        }
        window_->swap();
    }
    // The advert's layer as the last draw() wrote it.
    render::ScreenLayer& layer() { return layer_; }
    // Draws the game and the given layer over it and reads it back (no advert of its own).
    void drawWith(const render::ScreenLayer& layer) {
        const render::Viewport viewport{screen(), 1.0f};
        renderer_->draw(host_->runtime(), viewport);
        renderer_->drawLayer(layer, viewport);
        const int w = static_cast<int>(viewport.size.x), h = static_cast<int>(viewport.size.y);
        width_ = w;
        pixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        ASSERT_TRUE(window_->readPixels(w, h, pixels_.data()));
        window_->swap();
    }
    Rgb pixel(Vec2 p) const {
        const std::size_t i = (static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(p.x)) *
                              4;
        return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f};
    }

private:
    std::unique_ptr<hosts::desktop::GlWindow> window_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<hosts::HeadlessHost> host_;
    ads::AdvertOverlay* advert_ = nullptr;
    render::ScreenLayer layer_;
    std::vector<unsigned char> pixels_;
    int width_ = 0;
    std::string error_;
};

// Plays a game that is lost at once and presses revive: returns with the video on show.
void loseAndPressRevive(AdvertWindow& w) {
    game::bot::BotOptions options;
    options.rounds = 0;
    options.after = game::bot::After::Revive;
    game::bot::Autoplayer bot(options);
    const auto tap = [&w](Vec2 p) { w.host().tap(p); };
    ASSERT_TRUE(w.host().loadScene("Menu"));
    for (int frame = 0; frame < 60 * 60 && !w.advert().videoShowing(); ++frame) {
        ASSERT_EQ(bot.think(w.host().runtime(), tap), game::bot::Autoplayer::Status::Running);
        w.host().step();
    }
    ASSERT_TRUE(w.advert().videoShowing());
}

TEST(AdvertPixels, TheVideoLayerCoversTheGameUntilClosed) {
    for (const auto& [width, height, name] :
         {std::tuple{540, 1170, "portrait"}, std::tuple{960, 540, "landscape"}}) {
        AdvertWindow w(width, height);
        if (!w.ready()) GTEST_SKIP() << w.error();
        loseAndPressRevive(w);
        const ads::VideoLayout layout = ads::videoLayout(w.screen());
        // Beside the card, where the game shows through the scrim.
        const Vec2 aside(layout.card.min.x * 0.5f, layout.card.centre().y);

        w.host().step(90);
        w.draw(std::string("advert_video_") + name + ".png");
        const Rgb scrim = w.pixel(aside);
        EXPECT_LT(scrim.luminance(), 0.15f) << name;
        EXPECT_LT(w.pixel(layout.card.min + layout.card.size * Vec2(0.5f, 0.93f)).luminance(),
                  0.25f)
            << name;
        // The close button's face, off its mark.
        EXPECT_GT(w.pixel(layout.close.min + layout.close.size * Vec2(0.5f, 0.12f)).luminance(),
                  0.7f)
            << name;
        // The progress bar: filled at its start, not yet at its end.
        const Vec2 barStart = layout.bar.min + layout.bar.size * Vec2(0.08f, 0.5f);
        const Vec2 barEnd = layout.bar.min + layout.bar.size * Vec2(0.92f, 0.5f);
        EXPECT_GT(w.pixel(barStart).b, w.pixel(barEnd).b + 0.2f) << name;

        w.host().tap(layout.close.centre());
        w.host().step(2);
        ASSERT_FALSE(w.advert().videoShowing()) << name;
        w.host().step(12);  // eased out
        w.draw(std::string("advert_closed_") + name + ".png");
        EXPECT_GT(w.pixel(aside).luminance(), scrim.luminance() + 0.1f) << name;
    }
}

float linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float relative(Rgb c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// On the phone shapes (CSS pixels at ratio 1): the close is a thumb's target, every text is
// at least a label's size, and every text stands at 4.5:1 or more against what is drawn behind
// it, measured from pixels: its glyph core (pixels that change when the text is drawn and carry
// its colour) against the same pixels drawn without it.
TEST(AdvertPixels, OnPhoneShapesTheCloseIsAThumbsTargetAndEveryTextReads) {
    for (const auto& [width, height, name] :
         {std::tuple{390, 844, "390x844"}, std::tuple{844, 390, "844x390"},
          std::tuple{360, 640, "360x640"}}) {
        AdvertWindow w(width, height);
        if (!w.ready()) GTEST_SKIP() << w.error();
        loseAndPressRevive(w);
        w.host().step(5);
        w.draw(std::string("advert_easing_in_") + name + ".png");  // to look at
        w.host().step(85);
        const ads::VideoLayout layout = ads::videoLayout(w.screen());
        for (const runtime::ScreenRect& r : {layout.close, layout.closeTarget}) {
            EXPECT_GE(std::min(r.size.x, r.size.y), 44.0f) << name;
        }
        w.draw(std::string("advert_phone_") + name + ".png");
        const render::ScreenLayer full = w.layer();
        std::vector<Rgb> shown;
        const int across = width, down = height;  // a lambda cannot capture the bindings
        const auto readAll = [&](std::vector<Rgb>& out) {
            out.clear();
            for (int y = 0; y < down; ++y)
                for (int x = 0; x < across; ++x)
                    out.push_back(w.pixel(Vec2(static_cast<float>(x), static_cast<float>(y))));
        };
        readAll(shown);
        int texts = 0;
        for (std::size_t i = 0; i < full.items.size(); ++i) {
            const auto* text = std::get_if<render::LayerText>(&full.items[i]);
            if (text == nullptr) continue;
            ++texts;
            const std::string what = std::string(name) + " \"" + text->text + "\"";
            EXPECT_GE(text->pixelSize, 12.0f) << what;
            render::ScreenLayer without = full;
            std::get<render::LayerText>(without.items[i]).colour.a = 0.0f;
            w.drawWith(without);
            std::vector<Rgb> behind;
            readAll(behind);
            std::vector<float> core, back;
            const runtime::ScreenRect& r = text->rect;
            for (int y = std::max(0, static_cast<int>(r.min.y));
                 y < std::min(height, static_cast<int>(r.min.y + r.size.y)); ++y) {
                for (int x = std::max(0, static_cast<int>(r.min.x));
                     x < std::min(width, static_cast<int>(r.min.x + r.size.x)); ++x) {
                    const Rgb p = shown[static_cast<std::size_t>(y * width + x)];
                    const Rgb q = behind[static_cast<std::size_t>(y * width + x)];
                    const bool changed =
                        std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.05f;
                    const bool own =
                        std::max({std::abs(p.r - text->colour.r), std::abs(p.g - text->colour.g),
                                  std::abs(p.b - text->colour.b)}) < 0.08f;
                    if (!changed || !own) continue;
                    core.push_back(relative(p));
                    back.push_back(relative(q));
                }
            }
            ASSERT_GT(core.size(), 10u) << what << ": its glyphs were not found";
            std::vector<float> ratios;
            for (std::size_t k = 0; k < core.size(); ++k) {
                ratios.push_back((std::max(core[k], back[k]) + 0.05f) /
                                 (std::min(core[k], back[k]) + 0.05f));
            }
            std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 10, ratios.end());
            const float ratio = ratios[ratios.size() / 10];
            std::printf("advert %-8s %-36s %5.1f px %5.2f:1\n", name, text->text.c_str(),
                        text->pixelSize, ratio);
            EXPECT_GE(ratio, 4.5f) << what;
        }
        EXPECT_GE(texts, 6) << name;
    }
}

TEST(AdvertPixels, TheBannerIsALightStripAlongTheMenusBottomEdge) {
    for (const auto& [width, height, name] :
         {std::tuple{540, 1170, "portrait"}, std::tuple{960, 540, "landscape"}}) {
        AdvertWindow w(width, height);
        if (!w.ready()) GTEST_SKIP() << w.error();
        ASSERT_TRUE(w.host().loadScene("Menu"));
        w.host().step(60);
        ASSERT_TRUE(w.advert().bannerShown()) << name;
        w.draw(std::string("advert_banner_") + name + ".png");
        const runtime::ScreenRect banner = ads::bannerRect(w.screen());
        // Light at its right end, with dark letters across its middle.
        EXPECT_GT(w.pixel(banner.min + banner.size * Vec2(0.95f, 0.6f)).luminance(), 0.85f);
        float darkest = 1.0f;
        for (float x = 0.4f; x <= 0.6f; x += 0.005f) {
            darkest =
                std::min(darkest, w.pixel(banner.min + banner.size * Vec2(x, 0.5f)).luminance());
        }
        EXPECT_LT(darkest, 0.5f) << name;
        // The banner stays as the service left it when play begins.
        ASSERT_TRUE(w.host().loadScene("HardScene"));
        w.host().step(30);
        w.draw(std::string("advert_banner_play_") + name + ".png");
        EXPECT_GT(w.pixel(banner.min + banner.size * Vec2(0.95f, 0.6f)).luminance(), 0.85f);
    }
}

}  // namespace
