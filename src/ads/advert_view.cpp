#include "ads/advert_view.hpp"

#include <cmath>
#include <string>

#include "ads/advert_layout.hpp"

namespace ads {

namespace {

using render::LayerRect;
using render::LayerText;
using runtime::Colour;
using runtime::ScreenRect;
using runtime::Vec2;

constexpr Colour kScrim{0.02f, 0.03f, 0.06f, 0.9f};
constexpr Colour kCard{0.12f, 0.14f, 0.21f, 1.0f};
constexpr Colour kTag{0.98f, 0.76f, 0.22f, 1.0f};
constexpr Colour kTagText{0.14f, 0.10f, 0.02f, 1.0f};
constexpr Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour kMuted{0.68f, 0.72f, 0.82f, 1.0f};
constexpr Colour kAccent{0.35f, 0.78f, 1.0f, 1.0f};
constexpr Colour kTrack{0.24f, 0.27f, 0.36f, 1.0f};
constexpr Colour kClose{0.93f, 0.94f, 0.97f, 1.0f};
constexpr Colour kCloseHeld{0.72f, 0.74f, 0.80f, 1.0f};
constexpr Colour kCloseMark{0.10f, 0.12f, 0.18f, 1.0f};
constexpr Colour kBanner{0.97f, 0.97f, 0.95f, 1.0f};
constexpr Colour kBannerEdge{0.80f, 0.80f, 0.78f, 1.0f};
constexpr Colour kBannerText{0.25f, 0.27f, 0.32f, 1.0f};

void rect(render::ScreenLayer& out, ScreenRect r, Colour c, const char* sprite = "") {
    out.items.emplace_back(LayerRect{r, c, sprite});
}

void text(render::ScreenLayer& out, std::string s, ScreenRect r, float size, Colour c) {
    out.items.emplace_back(LayerText{std::move(s), r, size, c, runtime::TextAlign::Centre});
}

void banner(render::ScreenLayer& out, Vec2 screen) {
    const ScreenRect strip = bannerRect(screen);
    const float s = runtime::canvasScale(screen);
    rect(out, strip, kBanner);
    rect(out, ScreenRect{strip.min, Vec2(strip.size.x, std::max(1.0f, 3.0f * s))}, kBannerEdge);
    // An "AD" badge at the left end, as real banners carry.
    const float badgeHeight = strip.size.y * 0.44f;
    const ScreenRect badge{
        Vec2(strip.min.x + strip.size.y * 0.35f, strip.min.y + (strip.size.y - badgeHeight) * 0.5f),
        Vec2(badgeHeight * 1.7f, badgeHeight)};
    rect(out, badge, kTag, "button");
    text(out, "AD", badge, badgeHeight * 0.62f, kTagText);
    text(out, "Test banner", strip, strip.size.y * 0.42f, kBannerText);
}

void video(const AdvertOverlay& advert, render::ScreenLayer& out, Vec2 screen) {
    const VideoLayout l = videoLayout(screen);
    const float s = l.scale;
    const float left = advert.secondsLeft();
    const int shown = std::max(1, static_cast<int>(std::ceil(left - 1e-4f)));

    rect(out, ScreenRect{Vec2(0.0f), screen}, kScrim);
    rect(out, l.card, kCard, "panel");
    rect(out, l.tag, kTag, "button");
    text(out, "TEST MODE", l.tag, 30.0f * s, kTagText);
    text(out, "Test advert", l.title, 84.0f * s, kWhite);
    rect(out, l.dial, kAccent, "particle_ring");
    text(out, std::to_string(shown), l.countdown, 220.0f * s, kWhite);
    text(out, "Reward in " + std::to_string(shown) + "\u2026", l.reward, 54.0f * s, kAccent);
    text(out, "Close now and there is no reward", l.hint, 38.0f * s, kMuted);

    rect(out, l.bar, kTrack, "bar_back");
    const float done = advert.videoSeconds() > 0.0f ? 1.0f - left / advert.videoSeconds() : 1.0f;
    if (done > 0.0f) {
        // Never narrower than the bar is tall, so its rounded ends keep their shape.
        const float width = std::max(l.bar.size.y, l.bar.size.x * done);
        rect(out, ScreenRect{l.bar.min, Vec2(width, l.bar.size.y)}, kAccent, "bar");
    }

    rect(out, l.close, advert.closeHeld() ? kCloseHeld : kClose, "button");
    text(out, "\u00d7", l.close, 80.0f * s, kCloseMark);
}

}  // namespace

void describeAdvert(const AdvertOverlay& advert, Vec2 screenSize, render::ScreenLayer& out) {
    out.clear();
    if (advert.bannerShown()) banner(out, screenSize);
    if (advert.videoShowing()) video(advert, out, screenSize);
}

}  // namespace ads
