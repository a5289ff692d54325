#include "ads/advert_layout.hpp"

#include <algorithm>
#include <cmath>

namespace ads {

namespace {

using runtime::ScreenRect;
using runtime::Vec2;

// The 1080-wide reference is a phone about 411 dp wide.
constexpr float kReferencePerDp = 1080.0f / 411.0f;
constexpr float kBannerPortraitDp = 50.0f;
constexpr float kBannerLandscapeDp = 32.0f;

constexpr Vec2 kCard{860.0f, 1140.0f};
constexpr float kCloseSize = 104.0f;
constexpr float kCloseMargin = 36.0f;
constexpr float kCloseReach = 44.0f;  // the touch target's margin around the drawn button
// The card fits this much of the reference height, so on a landscape phone it takes the screen's
// height instead of shrinking into a portrait column.
constexpr float kCardRoom = 1200.0f;
// A target a thumb can hit on every phone: 48 CSS px on a 390-wide one, never under 44 on a
// 360-wide one (the screen's short side stands for the phone's width in CSS pixels).
constexpr float kThumbShare = 48.0f / 390.0f;

// A rectangle of `size` reference pixels whose top-left corner lies `offset` reference pixels
// from `origin` (screen pixels).
ScreenRect placed(Vec2 origin, Vec2 offset, Vec2 size, float scale) {
    return ScreenRect{origin + offset * scale, size * scale};
}

}  // namespace

VideoLayout videoLayout(Vec2 screenSize) {
    VideoLayout l;
    const float s = std::min(screenSize.x / 1080.0f, screenSize.y / kCardRoom);
    l.scale = s;
    const Vec2 cardSize = kCard * s;
    l.card = ScreenRect{(screenSize - cardSize) * 0.5f, cardSize};
    const Vec2 o = l.card.min;
    l.tag = placed(o, {270.0f, 50.0f}, {320.0f, 64.0f}, s);
    l.title = placed(o, {60.0f, 136.0f}, {740.0f, 110.0f}, s);
    l.dial = placed(o, {250.0f, 300.0f}, {360.0f, 360.0f}, s);
    l.countdown = l.dial;
    l.reward = placed(o, {60.0f, 710.0f}, {740.0f, 80.0f}, s);
    l.hint = placed(o, {60.0f, 800.0f}, {740.0f, 110.0f}, s);
    l.bar = placed(o, {110.0f, 990.0f}, {640.0f, 28.0f}, s);

    // The close button sits in the screen's top-right corner; its target reaches past it on
    // every side but stays on the screen.
    const float thumb = kThumbShare * std::min(screenSize.x, screenSize.y);
    const Vec2 closeSize(std::max(kCloseSize * s, thumb));
    l.close = ScreenRect{Vec2(screenSize.x - kCloseMargin * s - closeSize.x, kCloseMargin * s),
                         closeSize};
    const Vec2 reach(kCloseReach * s);
    const Vec2 lo = glm::max(l.close.min - reach, Vec2(0.0f));
    const Vec2 hi = glm::min(l.close.min + closeSize + reach, screenSize);
    l.closeTarget = ScreenRect{lo, hi - lo};
    return l;
}

ScreenRect bannerRect(Vec2 screenSize) {
    const bool landscape = screenSize.x > screenSize.y;
    const float dp = landscape ? kBannerLandscapeDp : kBannerPortraitDp;
    const float height = std::round(dp * kReferencePerDp * runtime::canvasScale(screenSize));
    return ScreenRect{Vec2(0.0f, screenSize.y - height), Vec2(screenSize.x, height)};
}

}  // namespace ads
