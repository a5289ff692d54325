#include "ads/test_advert.hpp"

#include <algorithm>

#include "ads/advert_layout.hpp"

namespace ads {

namespace {

// Frame times rarely add up to exactly the video's length: a sum within this of it is the end.
constexpr double kEndTolerance = 1e-4;

}  // namespace

void TestAdvert::initialize(std::string_view, bool) {
    if (!initialized_) sinceInit_ = 0.0;
    initialized_ = true;
}

bool TestAdvert::isReady(std::string_view) const {
    return initialized_ && !video_ && sinceInit_ >= static_cast<double>(options_.readyDelay);
}

void TestAdvert::showBanner(std::string_view placementId) {
    if (options_.failToShow || !isReady(placementId)) return;
    banner_ = std::string(placementId);
}

void TestAdvert::showRewarded(std::string_view placementId, FinishCallback onFinish) {
    // One video at a time: a second asker hears failed rather than nothing.
    if (video_ || options_.failToShow || !isReady(placementId)) {
        due_.post(std::move(onFinish), runtime::ShowResult::Failed);
        return;
    }
    video_ = Video{0.0, std::move(onFinish)};
}

void TestAdvert::close() {
    if (!video_) return;
    due_.post(std::move(video_->onFinish), runtime::ShowResult::Skipped);
    video_.reset();
}

void TestAdvert::deliverResults(float dt) {
    if (initialized_) sinceInit_ += static_cast<double>(dt);
    if (video_) {
        video_->watched += static_cast<double>(dt);
        if (video_->watched + kEndTolerance >= static_cast<double>(options_.videoSeconds)) {
            due_.post(std::move(video_->onFinish), runtime::ShowResult::Finished);
            video_.reset();
        }
    }
    due_.deliver();
}

float TestAdvert::secondsLeft() const {
    if (!video_) return 0.0f;
    const double left = static_cast<double>(options_.videoSeconds) - video_->watched;
    return static_cast<float>(std::max(left, 0.0));
}

bool TestAdvert::owns(int touchId) const {
    return std::find(ownTouches_.begin(), ownTouches_.end(), touchId) != ownTouches_.end();
}

void TestAdvert::release(int touchId) {
    std::erase(ownTouches_, touchId);
    if (closePress_ == touchId) closePress_.reset();
}

void TestAdvert::takeInput(std::vector<runtime::Touch>& touches, std::vector<runtime::Key>& keys,
                           runtime::Vec2 screenSize) {
    using runtime::TouchPhase;
    const VideoLayout layout = videoLayout(screenSize);
    const runtime::ScreenRect banner = bannerRect(screenSize);
    std::erase_if(touches, [&](const runtime::Touch& t) {
        if (t.phase == TouchPhase::Began) {
            release(t.id);  // an id seen again is a new finger
            if (video_) {
                ownTouches_.push_back(t.id);
                if (layout.closeTarget.contains(t.position)) closePress_ = t.id;
                return true;
            }
            if (banner_ && banner.contains(t.position)) {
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
        return video_.has_value();
    });
    if (!video_) return;
    for (runtime::Key key : keys) {
        if (key == runtime::Key::Escape || key == runtime::Key::Back) close();
    }
    keys.clear();
}

}  // namespace ads
