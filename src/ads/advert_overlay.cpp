#include "ads/advert_overlay.hpp"

#include <algorithm>

#include "ads/advert_layout.hpp"

namespace ads {

namespace {

constexpr float kVideoInSeconds = 0.2f;
constexpr float kVideoOutSeconds = 0.16f;

}  // namespace

AdvertOverlay::AdvertOverlay(Options options)
    : TestAds(TestAds::Options{.readyDelay = options.readyDelay,
                               .videoSeconds = options.videoSeconds,
                               .failToShow = options.failToShow}) {}

bool AdvertOverlay::covers(runtime::Vec2 point, runtime::Vec2 screenSize) const {
    return videoShowing() || videoLeaving() ||
           (bannerShown() && bannerRect(screenSize).contains(point));
}

// The layer follows the service's state a frame at a time, after the service has moved on.
void AdvertOverlay::deliverResults(float dt) {
    if (videoShowing()) lastSecondsLeft_ = secondsLeft();
    TestAds::deliverResults(dt);
    if (videoShowing()) {
        videoEase_ = std::min(1.0f, videoEase_ + dt / kVideoInSeconds);
    } else {
        videoEase_ = std::max(0.0f, videoEase_ - dt / kVideoOutSeconds);
    }
}

// Ease-out as it comes (it slows as it arrives), ease-in as it goes (it sets off slowly).
float AdvertOverlay::videoShown() const {
    const float t = videoEase_;
    if (videoShowing()) {
        // Fully shown, and so answering, only once the ease is through, not when it rounds to 1.
        if (t >= 1.0f) return 1.0f;
        const float rest = 1.0f - t;
        return std::min(1.0f - rest * rest * rest, 0.999f);
    }
    return t * t * t;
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
            if (videoShowing() || videoLeaving()) {
                ownTouches_.push_back(t.id);
                const bool answerable = videoShowing() && videoEase_ >= 1.0f;
                if (answerable && layout.closeTarget.contains(t.position)) closePress_ = t.id;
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
            if (ends && t.phase == TouchPhase::Ended && closePress_ == t.id && videoShowing() &&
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
