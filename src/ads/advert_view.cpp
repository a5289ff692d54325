/*
 * Describes the test advert for one frame as rectangles and texts, worked out afresh from the
 * overlay's state and the screen size. describeAdvert opens a writer on the caller's layer, then
 * lets the banner and the video add to it in that order, which puts the video on top. Places come
 * from the layout functions; only the video's parts are then faded, and most of them shifted, by
 * how far it has come in.
 */
#include "ads/advert_view.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "ads/advert_layout.hpp"

namespace ads {

namespace {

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
constexpr float kRise = 60.0f;  // reference pixels the card rises while it shows

// The countdown's number as text, without an allocation.
std::string_view digits(int value, std::array<char, 12>& buffer) {
    // to_chars writes no terminator, so the length comes from its end pointer. Twelve characters
    // hold any 32-bit int (-2147483648 takes 11), and the view is valid only while the caller's
    // buffer lives.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string_view(buffer.data(), end - buffer.data()) : "";
}

void banner(render::LayerWriter& out, Vec2 screen) {
    const ScreenRect strip = bannerRect(screen);
    const float s = runtime::canvasScale(screen);
    out.rect(strip, kBanner);
    out.rect(ScreenRect{strip.min, Vec2(strip.size.x, std::max(1.0f, 3.0f * s))}, kBannerEdge);
    // An "AD" badge at the left end, as real banners carry.
    const float badgeHeight = strip.size.y * 0.44f;
    // Centred by height: a strip 100 high gives a badge 44 high, 28 below the strip's top and 35
    // in from its left.
    const ScreenRect badge{
        Vec2(strip.min.x + strip.size.y * 0.35f, strip.min.y + (strip.size.y - badgeHeight) * 0.5f),
        Vec2(badgeHeight * 1.7f, badgeHeight)};
    out.rect(badge, kTag, "button");
    out.text("AD", badge, badgeHeight * 0.62f, kTagText);
    out.text("Test banner", strip, strip.size.y * 0.42f, kBannerText);
}

Colour faded(Colour c, float shown) {
    c.a *= shown;
    return c;
}

ScreenRect moved(ScreenRect r, Vec2 by) {
    r.min += by;
    return r;
}

void video(const AdvertOverlay& advert, render::LayerWriter& out, Vec2 screen) {
    VideoLayout l = videoLayout(screen);
    const float s = l.scale;
    const float left = advert.secondsLeftShown();
    // Easing in and out: everything fades with it, and the card rises a little into place.
    const float k = advert.videoShown();
    // At scale 1 and k = 0.25 the offset is 60 * 0.75 = 45 pixels down; it is zero once k is 1.
    const Vec2 rise(0.0f, kRise * s * (1.0f - k));
    // The pointers reach into this function's own copy of the layout. The close button is left
    // out, so it fades with the rest but stays where the layout put it.
    for (ScreenRect* r :
         {&l.card, &l.tag, &l.title, &l.dial, &l.countdown, &l.reward, &l.hint, &l.bar}) {
        *r = moved(*r, rise);
    }
    std::array<char, 12> buffer{};
    // Rounds up, so 4.2 seconds left reads 5; the small subtraction keeps 4.00005 at 4, and the
    // floor of 1 keeps 0 from showing.
    const std::string_view shown =
        digits(std::max(1, static_cast<int>(std::ceil(left - 1e-4f))), buffer);

    out.rect(ScreenRect{Vec2(0.0f), screen}, faded(kScrim, k));
    out.rect(l.card, faded(kCard, k), "panel");
    out.rect(l.tag, faded(kTag, k), "button");
    out.text("TEST MODE", l.tag, 38.0f * s, faded(kTagText, k));
    out.text("Test advert", l.title, 84.0f * s, faded(kWhite, k));
    out.rect(l.dial, faded(kAccent, k), "particle_ring");
    out.text(shown, l.countdown, 220.0f * s, faded(kWhite, k));
    out.text({"Reward in ", shown, "\u2026"}, l.reward, 54.0f * s, faded(kAccent, k));
    out.text("Close now and there is no reward", l.hint, 38.0f * s, faded(kMuted, k));

    out.rect(l.bar, faded(kTrack, k), "bar_back");
    // With 2 of 5 seconds left this is 0.6; a video of no length counts as done instead of
    // dividing by zero.
    const float done = advert.videoSeconds() > 0.0f ? 1.0f - left / advert.videoSeconds() : 1.0f;
    // Never narrower than the bar is tall, so its rounded ends keep their shape. Before any of
    // the video is watched the fill is there but clear, so the layer keeps one shape throughout.
    const float width = std::max(l.bar.size.y, l.bar.size.x * done);
    out.rect(ScreenRect{l.bar.min, Vec2(width, l.bar.size.y)},
             faded(kAccent, done > 0.0f ? k : 0.0f), "bar");

    out.rect(l.close, faded(advert.closeHeld() ? kCloseHeld : kClose, k), "button");
    out.text("\u00d7", l.close, l.close.size.y * 0.77f, faded(kCloseMark, k));
}

}  // namespace

void describeAdvert(const AdvertOverlay& advert, Vec2 screenSize, render::ScreenLayer& out) {
    render::LayerWriter writer(out);
    if (advert.bannerShown()) banner(writer, screenSize);
    // A leaving video is still drawn, so its fade out can be seen.
    if (advert.videoShowing() || advert.videoLeaving()) video(advert, writer, screenSize);
}

}  // namespace ads
