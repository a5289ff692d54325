// Where the test advert's pieces land on a screen: the full-screen rewarded-video layer (card,
// countdown, close button and its touch target) and the banner strip along the bottom edge.
// Sizes are reference pixels of the 1080 x 1920 layout scaled like the game's canvases
// (platform::canvasScale), so the advert keeps its proportions on every screen.
#pragma once

#include "platform/math.hpp"
#include "platform/ui_layout.hpp"

namespace ads {

struct VideoLayout {
    platform::ScreenRect card;
    platform::ScreenRect tag;          // "TEST MODE" at the card's top
    platform::ScreenRect title;        // "Test advert"
    platform::ScreenRect dial;         // the disc behind the countdown number
    platform::ScreenRect countdown;    // the big number
    platform::ScreenRect reward;       // "Reward in 5…"
    platform::ScreenRect hint;         // what closing early means
    platform::ScreenRect bar;          // the track the progress fills from the left
    platform::ScreenRect close;        // the close button as drawn
    platform::ScreenRect closeTarget;  // where a touch counts for it: larger than drawn
    float scale = 1.0f;                // screen pixels per reference pixel
};

VideoLayout videoLayout(platform::Vec2 screenSize);

// The banner: the full width of the screen along its bottom edge, as tall as a phone banner
// (50 dp) in portrait and a landscape one (32 dp) on screens wider than tall.
platform::ScreenRect bannerRect(platform::Vec2 screenSize);

}  // namespace ads
