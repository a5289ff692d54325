/*
 * Plays out banner and rewarded-video requests on the time passed to deliverResults. A video
 * request either starts the single video or queues a failure, and an ended or closed video queues
 * its result. Callbacks leave the queue only in deliverResults. Unless readiness is forced,
 * initialize has to come first and the ready delay has to pass before a video can start.
 */
#include "runtime/ads.hpp"

#include <algorithm>

namespace runtime {

std::string_view toString(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    return "?";
}

void DueResults::post(AdService::FinishCallback callback, ShowResult result) {
    due_.emplace_back(std::move(callback), result);
}

void DueResults::deliver() {
    if (due_.empty()) return;
    // A callback may show another video and so post again. Taking the list out first keeps this
    // loop's iterators valid and leaves the new entry for the next delivery.
    auto due = std::move(due_);
    due_.clear();
    for (auto& [callback, result] : due) {
        if (callback) callback(result);
    }
}

namespace {

// Frame times rarely add up to exactly the video's length: a sum within this of it is the end.
constexpr double kEndTolerance = 1e-4;

}  // namespace

void TestAds::initialize(std::string_view gameId, bool testMode) {
    ++initializeCount_;
    gameId_ = std::string(gameId);
    testMode_ = testMode;
    if (!options_.supported) return;
    // A repeated call updates the id and mode but does not restart the readiness delay.
    if (!initialized_) sinceInit_ = 0.0;
    initialized_ = true;
}

bool TestAds::isReady(std::string_view) const {
    if (!options_.supported) return false;
    if (forcedReady_) return *forcedReady_;
    return initialized_ && !video_ && sinceInit_ >= static_cast<double>(options_.readyDelay);
}

void TestAds::showBanner(std::string_view placementId) {
    if (options_.failToShow || !isReady(placementId)) return;
    ++bannersShown_;
    lastBanner_ = std::string(placementId);
}

void TestAds::showRewarded(std::string_view placementId, FinishCallback onFinish) {
    // One video at a time: a second asker hears failed rather than nothing.
    if (video_) {
        due_.post(std::move(onFinish), ShowResult::Failed);
        return;
    }
    ++videosShown_;
    if (options_.failToShow || !isReady(placementId)) {
        due_.post(std::move(onFinish), ShowResult::Failed);
        return;
    }
    video_ = Video{0.0, std::move(onFinish)};
}

void TestAds::close() {
    if (!video_) return;
    due_.post(std::move(video_->onFinish), ShowResult::Skipped);
    video_.reset();
    ++videosEnded_;
    lastVideoResult_ = ShowResult::Skipped;
}

void TestAds::deliverResults(float dt) {
    if (initialized_) sinceInit_ += static_cast<double>(dt);
    if (video_) {
        video_->watched += static_cast<double>(dt);
        // With a length of 1 second, a sum of 0.99995 already counts as the end, as it lies within
        // 0.0001.
        if (video_->watched + kEndTolerance >= static_cast<double>(options_.videoSeconds)) {
            due_.post(std::move(video_->onFinish), options_.result);
            video_.reset();
            ++videosEnded_;
            lastVideoResult_ = options_.result;
        }
    }
    // Runs after the video slot is emptied, so a callback can ask for the next video at once, and
    // an ended video reports in this same frame.
    due_.deliver();
}

float TestAds::secondsLeft() const {
    if (!video_) return 0.0f;
    const double left = static_cast<double>(options_.videoSeconds) - video_->watched;
    return static_cast<float>(std::max(left, 0.0));
}

}  // namespace runtime
