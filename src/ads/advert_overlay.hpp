// The test-mode advertising service as a person meets it in the window and in the browser: the
// runtime's one test service (runtime::TestAds, which owns readiness, results and the one video
// at a time) with the touches and keys that close it. A rewarded video is a full-screen layer
// with a countdown and a close button: watched to the end it reports finished, closed early (the
// close button, Escape or Back) skipped. A banner is a strip along the bottom edge once shown.
//
// It is also the input layer over the game (runtime::InputLayer): while the video plays every
// touch and key is its own, a touch that began on it stays its own until it ends, and a touch
// that begins on the banner is the banner's. The video's layer eases in when the video starts and
// out when it ends (closed or watched): the service's state changes at once, the picture follows.
// Its close takes a press only once it has fully shown, and while it leaves it takes the touches
// that begin on it and answers none, so a second tap lands on nothing under it. What it draws is
// described by describeAdvert (advert_view.hpp); nothing here knows SDL or GL.
#pragma once

#include <optional>
#include <vector>

#include "runtime/ads.hpp"
#include "runtime/input.hpp"

namespace ads {

class AdvertOverlay final : public runtime::TestAds, public runtime::InputLayer {
public:
    struct Options {
        float readyDelay = 0.5f;    // placements are ready this long after initialisation
        float videoSeconds = 5.0f;  // the rewarded video's countdown
        bool failToShow = false;    // every show fails (the command line's --ad-fail)
    };
    AdvertOverlay() : AdvertOverlay(Options{}) {}
    explicit AdvertOverlay(Options options);

    void takeInput(std::vector<runtime::Touch>& touches, std::vector<runtime::Key>& keys,
                   runtime::Vec2 screenSize) override;
    bool covers(runtime::Vec2 point, runtime::Vec2 screenSize) const override;

    void deliverResults(float dt) override;

    // A finger is down on the close button (drawn pressed).
    bool closeHeld() const { return closePress_.has_value(); }
    // How much of the video's layer shows: 0 to 1, eased; above 0 also while it leaves.
    float videoShown() const;
    bool videoLeaving() const { return !videoShowing() && videoEase_ > 0.0f; }
    // What the countdown said when the video ended, for the layer on its way out.
    float secondsLeftShown() const { return videoShowing() ? secondsLeft() : lastSecondsLeft_; }

private:
    bool owns(int touchId) const;
    void release(int touchId);

    std::vector<int> ownTouches_;
    std::optional<int> closePress_;
    float videoEase_ = 0.0f;  // 0 to 1, linear in time: up while the video shows, down after
    float lastSecondsLeft_ = 0.0f;
};

}  // namespace ads
