#include "runtime/ads.hpp"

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
    auto due = std::move(due_);
    due_.clear();
    for (auto& [callback, result] : due) {
        if (callback) callback(result);
    }
}

void TestAds::initialize(std::string_view gameId, bool testMode) {
    ++initializeCount_;
    gameId_ = std::string(gameId);
    testMode_ = testMode;
    if (!options_.supported) return;
    if (!initialized_) sinceInit_ = 0.0f;
    initialized_ = true;
}

bool TestAds::isReady(std::string_view) const {
    if (!options_.supported) return false;
    if (forcedReady_) return *forcedReady_;
    return initialized_ && !pending_ && sinceInit_ >= options_.readyDelay;
}

void TestAds::showBanner(std::string_view placementId) {
    if (!isReady(placementId)) return;
    ++bannersShown_;
    lastBanner_ = std::string(placementId);
}

void TestAds::showRewarded(std::string_view placementId, FinishCallback onFinish) {
    if (pending_) {
        // One video at a time; the second asker still hears back.
        refused_.post(std::move(onFinish), ShowResult::Failed);
        return;
    }
    ++videosShown_;
    if (!isReady(placementId)) {
        pending_ = PendingShow{0.0f, [cb = std::move(onFinish)](ShowResult) {
                                   if (cb) cb(ShowResult::Failed);
                               }};
        return;
    }
    pending_ = PendingShow{options_.videoSeconds, std::move(onFinish)};
}

void TestAds::deliverResults(float dt) {
    if (initialized_) sinceInit_ += dt;
    refused_.deliver();
    if (!pending_) return;
    pending_->remaining -= dt;
    if (pending_->remaining > 0.0f) return;
    FinishCallback callback = std::move(pending_->onFinish);
    pending_.reset();
    if (callback) callback(options_.result);
}

}  // namespace runtime
