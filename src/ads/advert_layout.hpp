// Where the test advert's pieces land on a screen: the full-screen rewarded-video layer (card,
// countdown, close button and its touch target) and the banner strip along the bottom edge.
// Sizes are reference pixels of the 1080 x 1920 layout, scaled so the video's card fits the
// screen's width and nearly all its height (a landscape phone gets a card as tall as it is, not a
// shrunken portrait column) and the close button is never smaller than a thumb's target.
#pragma once

#include "runtime/math.hpp"
#include "runtime/ui_layout.hpp"

namespace ads {

struct VideoLayout {
    runtime::ScreenRect card;
    runtime::ScreenRect tag;          // "TEST MODE" at the card's top
    runtime::ScreenRect title;        // "Test advert"
    runtime::ScreenRect dial;         // the disc behind the countdown number
    runtime::ScreenRect countdown;    // the big number
    runtime::ScreenRect reward;       // "Reward in 5…"
    runtime::ScreenRect hint;         // what closing early means
    runtime::ScreenRect bar;          // the track the progress fills from the left
    runtime::ScreenRect close;        // the close button as drawn
    runtime::ScreenRect closeTarget;  // where a touch counts for it: larger than drawn
    float scale = 1.0f;               // screen pixels per reference pixel of the card
};

VideoLayout videoLayout(runtime::Vec2 screenSize);

// The banner: the full width of the screen along its bottom edge, as tall as a phone banner
// (50 dp) in portrait and a landscape one (32 dp) on screens wider than tall.
runtime::ScreenRect bannerRect(runtime::Vec2 screenSize);

}  // namespace ads
