// The advertising service's test mode as a person meets it in the window. A rewarded video is a
// full-screen layer with a countdown and a close button: watched to the end it reports finished,
// closed early (the close button, Escape or Back) skipped; a show asked for while one plays, or
// by a service told to fail (`failToShow`), reports failed. A banner is a strip along the bottom
// edge once shown. Results reach their callbacks at the start of a frame (deliverResults), never
// from inside a show call.
//
// The service is also the input layer over the game (runtime::InputLayer): while the video
// plays every touch and key is its own, a touch that began on it stays its own until it ends,
// and a touch that begins on the banner is the banner's. What it draws is described by
// describeAdvert (advert_view.hpp); nothing here knows SDL or GL.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ads.hpp"
#include "runtime/input.hpp"

namespace ads {

class TestAdvert final : public runtime::AdService, public runtime::InputLayer {
public:
    struct Options {
        float readyDelay = 0.5f;    // placements are ready this long after initialisation
        float videoSeconds = 5.0f;  // the rewarded video's countdown
        bool failToShow = false;    // every show fails (the command line's --ad-fail)
    };
    TestAdvert() = default;
    explicit TestAdvert(Options options) : options_(options) {}

    bool isSupported() const override { return true; }
    void initialize(std::string_view gameId, bool testMode) override;
    bool isReady(std::string_view placementId) const override;
    void showBanner(std::string_view placementId) override;
    void showRewarded(std::string_view placementId, FinishCallback onFinish) override;
    void deliverResults(float dt) override;

    void takeInput(std::vector<runtime::Touch>& touches, std::vector<runtime::Key>& keys,
                   runtime::Vec2 screenSize) override;

    // Ends the video on show early; it reports skipped at the start of the next frame.
    void close();

    bool videoShowing() const { return video_.has_value(); }
    float videoSeconds() const { return options_.videoSeconds; }
    // Seconds of the countdown still to run (0 when no video shows).
    float secondsLeft() const;
    // A finger is down on the close button (drawn pressed).
    bool closeHeld() const { return closePress_.has_value(); }
    bool bannerShown() const { return banner_.has_value(); }

private:
    struct Video {
        double watched = 0.0;
        FinishCallback onFinish;
    };
    bool owns(int touchId) const;
    void release(int touchId);

    Options options_;
    bool initialized_ = false;
    double sinceInit_ = 0.0;
    std::optional<Video> video_;
    std::optional<std::string> banner_;
    runtime::DueResults due_;
    std::vector<int> ownTouches_;
    std::optional<int> closePress_;
};

}  // namespace ads
