// The banner advert: initialisation, the first check at once, then a check every 0.5 s until
// the service has a banner ready.
#include <gtest/gtest.h>

#include "assembly/registration.hpp"
#include "support/headless_fixture.hpp"

namespace {

// Each test sets the advert service's readiness with forceReady, loads a scene holding one Ads
// behaviour, steps whole frames and reads the service's counters. Readiness is set before loading,
// because the first check falls in the first stepped frame. With checks four frames apart, they
// land in frames 1, 5, 9 and so on.
class Banner : public testing::Test {
protected:
    // Frames of 1/8 s: a 0.5 s pause is exactly four of them.
    Banner() : f(game::gameRegistry(), options()) {
        // No fields are given here, so the game id, placement and test mode expected from this
        // scene are the class's own defaults.
        f.writeScene("Menu",
                     R"({"objects": [{"name": "BannerAds", "behaviours": [{"class": "Ads"}]}]})");
        f.writeScene("Other", R"({"objects": [{"name": "BannerAds", "behaviours": [{"class": "Ads",
            "fields": {"gameId": "other-id", "placementId": "topBanner", "testMode": false}}]}]})");
    }
    // Static because the constructor calls it while f is still being initialised.
    static hosts::HeadlessOptions options() {
        hosts::HeadlessOptions o;
        o.dt = 0.125f;
        return o;
    }
    // The reference cast throws std::bad_cast if the runtime holds another kind of advert service.
    runtime::TestAds& ads() { return dynamic_cast<runtime::TestAds&>(f.runtime().ads()); }
    testing_support::HeadlessFixture f;
};

TEST_F(Banner, AReadyPlacementIsShownOnTheFirstFrame) {
    ads().forceReady(true);
    ASSERT_TRUE(f.host().loadScene("Menu"));
    f.host().step();
    EXPECT_EQ(ads().initializeCount(), 1);
    EXPECT_EQ(ads().gameId(), "5512389");
    EXPECT_TRUE(ads().testMode());
    EXPECT_EQ(ads().bannersShown(), 1);
    EXPECT_EQ(ads().lastBanner(), "bannerPlacement");
    // Forty frames are 5 s, ten check intervals, so a repeated showing would raise the count.
    f.host().step(40);
    EXPECT_EQ(ads().bannersShown(), 1);  // shown once, then done
}

TEST_F(Banner, ChecksEveryHalfSecondUntilABannerIsReady) {
    ads().forceReady(false);
    ASSERT_TRUE(f.host().loadScene("Menu"));
    f.host().step(6);  // checks in frames 1 and 5
    ads().forceReady(true);
    // Frames 7 and 8 lie between checks, so readiness gained after frame 5 goes unnoticed until
    // frame 9.
    f.host().step(2);
    EXPECT_EQ(ads().bannersShown(), 0);
    f.host().step();  // frame 9: the next check
    EXPECT_EQ(ads().bannersShown(), 1);
    EXPECT_EQ(ads().lastBanner(), "bannerPlacement");
}

TEST_F(Banner, APlacementThatNeverBecomesReadyShowsNothingAndReportsNothing) {
    ads().forceReady(false);
    ASSERT_TRUE(f.host().loadScene("Menu"));
    f.host().step(400);
    EXPECT_EQ(ads().bannersShown(), 0);
    EXPECT_TRUE(f.runtime().log().captured().empty());
}

TEST_F(Banner, TakesItsSettingsFromSceneDataAndStartsOverWithEveryLoad) {
    ads().forceReady(true);
    for (int load = 1; load <= 2; ++load) {
        ASSERT_TRUE(f.host().loadScene("Other"));
        f.host().step();
        // The service outlives the scene, so its counts add up over both loads.
        EXPECT_EQ(ads().initializeCount(), load);
        EXPECT_EQ(ads().gameId(), "other-id");
        EXPECT_FALSE(ads().testMode());
        EXPECT_EQ(ads().bannersShown(), load);
        EXPECT_EQ(ads().lastBanner(), "topBanner");
    }
}

}  // namespace
