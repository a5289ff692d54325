// The scripted test-mode service: a show asked for while a video plays is answered with failed,
// at the start of the next frame and never from inside the show call, and the video on show
// still reports its own result (and is the only one counted as ended).
#include <gtest/gtest.h>

#include <vector>

#include "runtime/ads.hpp"

namespace {

using runtime::ShowResult;

TEST(TestAds, ASecondShowWhileOnePlaysIsAnsweredWithFailedAtTheNextFrame) {
    runtime::TestAds ads({.readyDelay = 0.0f, .videoSeconds = 1.0f, .result = ShowResult::Skipped});
    ads.initialize("game", true);
    ads.deliverResults(0.1f);
    std::vector<ShowResult> first, second;
    ads.showRewarded("rewardedVideo", [&](ShowResult r) { first.push_back(r); });
    ads.showRewarded("rewardedVideo", [&](ShowResult r) { second.push_back(r); });
    EXPECT_TRUE(second.empty());
    ads.deliverResults(0.1f);
    EXPECT_EQ(second, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(ads.videoShowing());
    EXPECT_EQ(ads.videosEnded(), 0);  // the refused show is not the video ending
    ads.deliverResults(1.0f);
    EXPECT_EQ(first, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(ads.videosShown(), 1);
    EXPECT_EQ(ads.videosEnded(), 1);
    EXPECT_EQ(ads.lastVideoResult(), ShowResult::Skipped);
}

}  // namespace
