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
constexpr float kCardHeightShare = 0.92f;  // of a landscape screen's height, at most
constexpr float kCloseSize = 104.0f;
constexpr float kCloseMargin = 36.0f;
constexpr float kCloseReach = 44.0f;  // the touch target's margin around the drawn button

// A rectangle of `size` reference pixels whose top-left corner lies `offset` reference pixels
// from `origin` (screen pixels).
ScreenRect placed(Vec2 origin, Vec2 offset, Vec2 size, float scale) {
    return ScreenRect{origin + offset * scale, size * scale};
}

}  // namespace

VideoLayout videoLayout(Vec2 screenSize) {
    VideoLayout l;
    const float s = runtime::canvasScale(screenSize);
    // A landscape screen's reference is 1080 tall, less than the card: there the card shrinks
    // to fit the height with a margin, and the close button keeps the canvases' scale.
    const float card = std::min(s, screenSize.y * kCardHeightShare / kCard.y);
    l.scale = card;
    const Vec2 cardSize = kCard * card;
    l.card = ScreenRect{(screenSize - cardSize) * 0.5f, cardSize};
    const Vec2 o = l.card.min;
    l.tag = placed(o, {300.0f, 56.0f}, {260.0f, 56.0f}, card);
    l.title = placed(o, {60.0f, 136.0f}, {740.0f, 110.0f}, card);
    l.dial = placed(o, {250.0f, 300.0f}, {360.0f, 360.0f}, card);
    l.countdown = l.dial;
    l.reward = placed(o, {60.0f, 710.0f}, {740.0f, 80.0f}, card);
    l.hint = placed(o, {60.0f, 800.0f}, {740.0f, 110.0f}, card);
    l.bar = placed(o, {110.0f, 990.0f}, {640.0f, 28.0f}, card);

    // The close button sits in the screen's top-right corner; its target reaches past it on
    // every side but stays on the screen.
    const Vec2 closeSize(kCloseSize * s);
    l.close = ScreenRect{Vec2(screenSize.x - (kCloseMargin + kCloseSize) * s, kCloseMargin * s),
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
