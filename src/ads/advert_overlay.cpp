#include "ads/advert_overlay.hpp"

#include <algorithm>

#include "ads/advert_layout.hpp"

namespace ads {

AdvertOverlay::AdvertOverlay(Options options)
    : TestAds(TestAds::Options{.readyDelay = options.readyDelay,
                               .videoSeconds = options.videoSeconds,
                               .failToShow = options.failToShow}) {}

bool AdvertOverlay::covers(runtime::Vec2 point, runtime::Vec2 screenSize) const {
    return videoShowing() || (bannerShown() && bannerRect(screenSize).contains(point));
}

bool AdvertOverlay::owns(int touchId) const {
    return std::find(ownTouches_.begin(), ownTouches_.end(), touchId) != ownTouches_.end();
}

void AdvertOverlay::release(int touchId) {
    std::erase(ownTouches_, touchId);
    if (closePress_ == touchId) closePress_.reset();
}

void AdvertOverlay::takeInput(std::vector<runtime::Touch>& touches, std::vector<runtime::Key>& keys,
                              runtime::Vec2 screenSize) {
    using runtime::TouchPhase;
    const VideoLayout layout = videoLayout(screenSize);
    const runtime::ScreenRect banner = bannerRect(screenSize);
    std::erase_if(touches, [&](const runtime::Touch& t) {
        if (t.phase == TouchPhase::Began) {
            release(t.id);  // an id seen again is a new finger
            if (videoShowing()) {
                ownTouches_.push_back(t.id);
                if (layout.closeTarget.contains(t.position)) closePress_ = t.id;
                return true;
            }
            if (bannerShown() && banner.contains(t.position)) {
                ownTouches_.push_back(t.id);
                return true;
            }
            return false;
        }
        const bool ends = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
        if (owns(t.id)) {
            // A tap on the close button closes when the finger lifts on it.
            if (ends && t.phase == TouchPhase::Ended && closePress_ == t.id &&
                layout.closeTarget.contains(t.position)) {
                close();
            }
            if (ends) release(t.id);
            return true;
        }
        // A finger that was down before the layer came up: the game does not see it under it.
        return videoShowing();
    });
    if (!videoShowing()) return;
    for (runtime::Key key : keys) {
        if (key == runtime::Key::Escape || key == runtime::Key::Back) close();
    }
    keys.clear();
}

}  // namespace ads
