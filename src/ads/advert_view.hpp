// What the test advert shows this frame, as a screen layer the renderer draws over the game: the
// banner strip while a banner is on show, and over everything the rewarded video's layer while
// one plays (dark scrim, card, "Test advert", the countdown, "Reward in N…", a progress bar and
// the close button).
#pragma once

#include "ads/advert_overlay.hpp"
#include "render/screen_layer.hpp"

namespace ads {

// Refills `out` over what it held (render::LayerWriter): once the layer has been filled in its
// present shape (the banner, the video, both), describing another frame of it allocates nothing.
void describeAdvert(const AdvertOverlay& advert, runtime::Vec2 screenSize,
                    render::ScreenLayer& out);

}  // namespace ads
