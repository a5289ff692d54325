// The advertising service the game talks to: banner and rewarded-video placements.
// A show's result reaches the game through a callback that is always delivered on the frame
// loop's thread, at the start of a frame (Runtime::frame calls deliverResults), never from inside
// show(). TestAds is the one test-mode service; a real service would implement AdService too.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime {

enum class ShowResult { Failed, Skipped, Finished };

std::string_view toString(ShowResult result);

class AdService {
public:
    using FinishCallback = std::function<void(ShowResult)>;
    virtual ~AdService() = default;

    virtual bool isSupported() const = 0;
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool isReady(std::string_view placementId) const = 0;
    virtual void showBanner(std::string_view placementId) = 0;
    // Shows a rewarded video; `onFinish` is called once, later, on the frame loop's thread.
    virtual void showRewarded(std::string_view placementId, FinishCallback onFinish) = 0;

    // Called by the runtime at the start of every frame: advances the service's own time and
    // delivers the results that are due.
    virtual void deliverResults(float dt) = 0;
};

// Callbacks waiting for the start of the next frame, with their results. A service posts here
// from show() and delivers in deliverResults(); a callback that shows again posts for the frame
// after, so nothing is ever called from inside show().
class DueResults {
public:
    void post(AdService::FinishCallback callback, ShowResult result);
    void deliver();
    bool empty() const { return due_.empty(); }

private:
    std::vector<std::pair<AdService::FinishCallback, ShowResult>> due_;
};

// The test-mode service every host uses. Placements become ready `readyDelay` seconds after
// initialisation; a video plays for `videoSeconds` and then reports `result`, unless it is closed
// before (close(): skipped). A show asked for while a video plays, while nothing is ready, or of a
// service told to fail is answered with failed; none ever hears back from inside show(). As it
// stands it is scripted (the headless host, the tests, the autoplayer's --ad-result); the advert
// a person meets in the window (ads::AdvertOverlay) is this service, drawn and closable.
class TestAds : public AdService {
public:
    struct Options {
        bool supported = true;
        float readyDelay = 0.5f;
        float videoSeconds = 0.0f;
        ShowResult result = ShowResult::Finished;  // what a video watched to its end reports
        // Placements still read as ready, but no banner shows and every video reports failed.
        bool failToShow = false;
    };
    TestAds() = default;
    explicit TestAds(Options options) : options_(options) {}

    bool isSupported() const override { return options_.supported; }
    void initialize(std::string_view gameId, bool testMode) override;
    bool isReady(std::string_view placementId) const override;
    void showBanner(std::string_view placementId) override;
    void showRewarded(std::string_view placementId, FinishCallback onFinish) override;
    void deliverResults(float dt) override;

    // Ends the video on show early, as its viewer closing it: it reports skipped at the start of
    // the next frame.
    void close();

    Options& options() { return options_; }
    // Overrides readiness regardless of time (for tests that flip it both ways).
    void forceReady(std::optional<bool> ready) { forcedReady_ = ready; }

    int initializeCount() const { return initializeCount_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    // Banners shown so far, and the placement of the last one (a count, so a long run's memory
    // stays flat).
    int bannersShown() const { return bannersShown_; }
    bool bannerShown() const { return bannersShown_ > 0; }
    const std::string& lastBanner() const { return lastBanner_; }
    // Rewarded videos asked for while none played (those that failed for want of readiness too).
    int videosShown() const { return videosShown_; }
    bool videoShowing() const { return video_.has_value(); }
    float videoSeconds() const { return options_.videoSeconds; }
    // Seconds of the video still to run (0 when none shows).
    float secondsLeft() const;
    // Videos that came up and then ended, watched or closed, and how the last one ended: what a
    // viewer is told once it goes.
    int videosEnded() const { return videosEnded_; }
    ShowResult lastVideoResult() const { return lastVideoResult_; }

private:
    struct Video {
        double watched = 0.0;
        FinishCallback onFinish;
    };
    Options options_;
    bool initialized_ = false;
    double sinceInit_ = 0.0;
    std::optional<bool> forcedReady_;
    int initializeCount_ = 0;
    std::string gameId_;
    bool testMode_ = false;
    int bannersShown_ = 0;
    std::string lastBanner_;
    int videosShown_ = 0;
    std::optional<Video> video_;
    int videosEnded_ = 0;
    ShowResult lastVideoResult_ = ShowResult::Failed;
    DueResults due_;
};

}  // namespace runtime
