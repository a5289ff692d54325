// The test advert a person meets in the window, on the headless host with the game's own revive
// button: a video watched to the end continues in the revive scene, one closed early is skipped,
// a service told to fail fails, a second show is answered with failed, and while the layer shows
// nothing reaches the game: no button under it is clicked and the runtime sees no touch or key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/advert_layout.hpp"
#include "ads/advert_overlay.hpp"
#include "assembly/registration.hpp"
#include "roster/roster.hpp"
#include "support/headless_fixture.hpp"

namespace {

using runtime::ShowResult;
using runtime::Vec2;

constexpr Vec2 kScreen{1080.0f, 1920.0f};
constexpr Vec2 kReviveCentre{540.0f, 1500.0f};
constexpr const char* kSkipped = "The player skipped the video - DO NOT REWARD!";
constexpr const char* kFailed = "Video failed to show";

// A game-over screen: the revive button low in the middle, and behind everything a button
// "Under" that fills the screen and counts its clicks. "ReviveScene" is where a reward leads.
class AdvertStage {
public:
    explicit AdvertStage(ads::AdvertOverlay::Options options = {}, float dt = 1.0f / 60.0f)
        : fixture_(game::gameRegistry(), hostOptions(dt)) {
        fixture_.writeScene("Stage", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "canvas"}], "children": [
              {"name": "Under", "components": [{"type": "rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                  {"type": "button"}]},
              {"name": "ReviveButton", "components": [{"type": "rect", "anchor": [0.5, 0.78], "size": [400, 200]},
                  {"type": "image"}, {"type": "button"}],
               "behaviours": [{"class": "Revive"}]}]}]})");
        fixture_.writeScene(std::string(game::scenes::kEasyRevive), R"({"objects": []})");
        auto service = std::make_unique<ads::AdvertOverlay>(options);
        advert_ = service.get();
        runtime().setAds(std::move(service));
        host().setInputLayer(advert_);
        EXPECT_TRUE(host().loadScene("Stage"));
        countUnderClicks();
        host().step(static_cast<int>(1.0f / dt));  // a second: the placement gets ready
    }

    hosts::HeadlessHost& host() { return fixture_.host(); }
    runtime::Runtime& runtime() { return fixture_.runtime(); }
    ads::AdvertOverlay& advert() { return *advert_; }
    int underClicks() const { return *underClicks_; }
    std::size_t logged(const char* message) {
        return runtime().log().count(runtime::LogLevel::Error, message) +
               runtime().log().count(runtime::LogLevel::Warning, message);
    }
    Vec2 closeCentre() const { return ads::videoLayout(kScreen).close.centre(); }

    // Taps the revive button: down in one frame, up (the click) in the next, which shows the
    // video.
    void tapRevive() {
        host().tap(kReviveCentre);
        host().step(2);
    }
    // Counts clicks on "Under" again (after a load the scene's objects are new).
    void countUnderClicks() {
        auto counter = std::make_shared<int>(0);
        runtime::GameObject* under = runtime().scene().find("Under");
        if (under == nullptr) return;
        under->get<runtime::Button>()->onClick.push_back({{}, [counter] { ++*counter; }});
        underClicks_ = counter;
    }

private:
    static hosts::HeadlessOptions hostOptions(float dt) {
        hosts::HeadlessOptions o;
        o.dt = dt;
        o.screenSize = kScreen;
        return o;
    }
    testing_support::HeadlessFixture fixture_;
    ads::AdvertOverlay* advert_ = nullptr;
    std::shared_ptr<int> underClicks_ = std::make_shared<int>(0);
};

TEST(AdvertOverlay, AVideoWatchedToTheEndFinishesAfterFiveSecondsOfFrames) {
    for (const float hz : {30.0f, 60.0f, 144.0f}) {
        const float dt = 1.0f / hz;
        AdvertStage stage({}, dt);
        stage.tapRevive();
        ASSERT_TRUE(stage.advert().videoShowing()) << hz;
        // Frames worth 5 s in all, less one: still watching, still in the game-over scene.
        const int frames = static_cast<int>(5.0f * hz + 0.5f);
        stage.host().step(frames - 1);
        EXPECT_TRUE(stage.advert().videoShowing()) << hz;
        EXPECT_EQ(stage.runtime().sceneName(), "Stage") << hz;
        EXPECT_GT(stage.advert().secondsLeft(), 0.0f) << hz;
        stage.host().step();
        EXPECT_FALSE(stage.advert().videoShowing()) << hz;
        EXPECT_EQ(stage.runtime().sceneName(), game::scenes::kEasyRevive) << hz;
        EXPECT_EQ(stage.logged(kSkipped) + stage.logged(kFailed), 0u) << hz;
    }
}

TEST(AdvertOverlay, ClosingEarlyIsSkippedAndLeavesTheGameAsItWas) {
    struct Case {
        const char* how;
        Vec2 at;  // where the tap lands, or nothing for a key
        std::optional<runtime::Key> key;
    };
    const ads::VideoLayout layout = ads::videoLayout(kScreen);
    const Case cases[] = {
        {"tap on the close button", layout.close.centre(), std::nullopt},
        // The target reaches past the drawn button: a finger that just misses it still closes.
        {"tap just outside the drawn button",
         layout.close.min + Vec2(layout.close.size.x * 0.5f, layout.close.size.y + 30.0f),
         std::nullopt},
        {"Escape", {}, runtime::Key::Escape},
        {"Back", {}, runtime::Key::Back},
    };
    for (const Case& c : cases) {
        AdvertStage stage;
        stage.tapRevive();
        stage.host().step(120);
        ASSERT_TRUE(stage.advert().videoShowing()) << c.how;
        if (c.key) {
            stage.host().pressKey(*c.key);
        } else {
            stage.host().tap(c.at);
        }
        stage.host().step(2);
        EXPECT_FALSE(stage.advert().videoShowing()) << c.how;
        EXPECT_EQ(stage.logged(kSkipped), 1u) << c.how;
        EXPECT_EQ(stage.runtime().sceneName(), "Stage") << c.how;
        EXPECT_EQ(stage.underClicks(), 0) << c.how;
        // Nothing more arrives later: the video ended once.
        stage.host().step(400);
        EXPECT_EQ(stage.logged(kSkipped), 1u) << c.how;
        EXPECT_EQ(stage.runtime().sceneName(), "Stage") << c.how;
    }
}

TEST(AdvertOverlay, OnlyAPressThatBothBeginsAndEndsOnCloseCloses) {
    AdvertStage stage;
    stage.tapRevive();
    stage.host().step(15);  // fully shown: its close answers
    // A tap elsewhere on the layer does nothing.
    stage.host().tap(kScreen * 0.5f);
    stage.host().step(2);
    EXPECT_TRUE(stage.advert().videoShowing());
    // Down on close, slid away and lifted: not a close.
    stage.host().touchDown(stage.closeCentre());
    stage.host().step();
    EXPECT_TRUE(stage.advert().closeHeld());
    stage.host().touchMove(kScreen * 0.5f);
    stage.host().touchUp();
    stage.host().step(2);
    EXPECT_TRUE(stage.advert().videoShowing());
    EXPECT_FALSE(stage.advert().closeHeld());
    // Down elsewhere, lifted on close: not a close either.
    stage.host().touchDown(kScreen * 0.5f);
    stage.host().step();
    stage.host().touchMove(stage.closeCentre());
    stage.host().touchUp();
    stage.host().step(2);
    EXPECT_TRUE(stage.advert().videoShowing());
    EXPECT_EQ(stage.logged(kSkipped), 0u);
}

TEST(AdvertOverlay, AServiceThatFailsToShowReportsFailedAndShowsNothing) {
    AdvertStage stage({.failToShow = true});
    ASSERT_TRUE(stage.advert().isReady("rewardedVideo"));  // the button can be pressed
    stage.tapRevive();
    EXPECT_FALSE(stage.advert().videoShowing());
    stage.host().step();
    EXPECT_EQ(stage.logged(kFailed), 1u);
    EXPECT_EQ(stage.runtime().sceneName(), "Stage");
    // The button stays in use, and every try fails the same way.
    stage.tapRevive();
    stage.host().step();
    EXPECT_EQ(stage.logged(kFailed), 2u);
    // No banner either.
    stage.advert().showBanner("bannerPlacement");
    EXPECT_FALSE(stage.advert().bannerShown());
}

TEST(AdvertOverlay, ASecondShowIsAnsweredWithFailedAtTheNextFrameAndTheFirstPlaysOn) {
    AdvertStage stage;
    stage.tapRevive();
    ASSERT_TRUE(stage.advert().videoShowing());
    std::vector<ShowResult> second;
    stage.advert().showRewarded("rewardedVideo", [&](ShowResult r) { second.push_back(r); });
    EXPECT_TRUE(second.empty());  // never from inside the show call
    stage.host().step();
    EXPECT_EQ(second, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_TRUE(stage.advert().videoShowing());
    stage.host().step(300);
    EXPECT_EQ(stage.runtime().sceneName(), game::scenes::kEasyRevive);
    EXPECT_EQ(second.size(), 1u);
}

TEST(AdvertOverlay, WhileTheLayerShowsNoTouchOrKeyReachesTheGame) {
    AdvertStage stage;
    stage.tapRevive();
    // A finger that goes down on the layer and stays down past its end.
    stage.host().touchDown({200.0f, 700.0f}, 7);
    const Vec2 points[] = {kReviveCentre, kScreen * 0.5f, {10.0f, 10.0f}, {1070.0f, 1910.0f}};
    int frame = 0;
    while (stage.advert().videoShowing()) {
        if (frame % 20 == 0) stage.host().tap(points[(frame / 20) % 4], 1);
        if (frame % 50 == 0) stage.host().pressKey(runtime::Key::Space);
        stage.host().step();
        if (stage.advert().videoShowing()) {
            EXPECT_EQ(stage.runtime().input().touchCount(), 0) << "frame " << frame;
            EXPECT_FALSE(stage.runtime().input().keyPressed(runtime::Key::Space));
        }
        ++frame;
    }
    EXPECT_EQ(stage.underClicks(), 0);
    EXPECT_EQ(stage.runtime().sceneName(), game::scenes::kEasyRevive);
}

TEST(AdvertOverlay, AFingerFromTheLayerStaysItsOwnAfterTheLayerEnds) {
    AdvertStage stage;
    stage.tapRevive();
    stage.host().touchDown({540.0f, 300.0f}, 3);
    stage.host().step(15);
    stage.host().tap(stage.closeCentre());
    stage.host().step(2);
    ASSERT_FALSE(stage.advert().videoShowing());
    // The finger held since the layer moves and lifts over "Under": no click, no touch seen.
    stage.host().touchMove({540.0f, 320.0f}, 3);
    stage.host().step();
    EXPECT_EQ(stage.runtime().input().touchCount(), 0);
    stage.host().touchUp(3);
    stage.host().step();
    EXPECT_EQ(stage.underClicks(), 0);
    // Once the layer has eased out, a new touch goes to the game again.
    stage.host().step(12);
    ASSERT_FALSE(stage.advert().videoLeaving());
    stage.host().tap({540.0f, 300.0f});
    stage.host().step(2);
    EXPECT_EQ(stage.underClicks(), 1);
}

// The layer eases in and out over 150-250 ms. While it comes its close answers nothing (a second
// tap on REVIVE's spot, a finger already there); while it goes it is already over (skipped at
// once) and a tap on it reaches neither its close nor the game under it.
TEST(AdvertOverlay, TheLayerEasesInAndOutAndTakesNoPressOnTheWay) {
    AdvertStage stage;
    stage.tapRevive();
    ASSERT_TRUE(stage.advert().videoShowing());
    EXPECT_LT(stage.advert().videoShown(), 0.5f);
    stage.host().tap(stage.closeCentre());
    stage.host().step(2);
    EXPECT_TRUE(stage.advert().videoShowing()) << "closed while it eased in";
    int frames = 4;
    while (stage.advert().videoShown() < 1.0f && frames < 60) {
        stage.host().step();
        ++frames;
    }
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 15);

    stage.host().tap(stage.closeCentre());
    stage.host().step(2);
    ASSERT_FALSE(stage.advert().videoShowing());
    EXPECT_EQ(stage.logged(kSkipped), 1u);
    ASSERT_TRUE(stage.advert().videoLeaving());
    const float shownThen = stage.advert().videoShown();
    for (const Vec2 at : {stage.closeCentre(), kScreen * 0.5f}) {
        stage.host().tap(at);
        stage.host().step(2);
    }
    EXPECT_TRUE(stage.advert().videoLeaving());
    EXPECT_LT(stage.advert().videoShown(), shownThen);
    EXPECT_EQ(stage.underClicks(), 0);
    EXPECT_EQ(stage.logged(kSkipped), 1u);
    frames = 6;
    while (stage.advert().videoLeaving() && frames < 60) {
        stage.host().step();
        ++frames;
    }
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 15);
}

TEST(AdvertOverlay, TheBannerTakesTouchesThatBeginOnItOnly) {
    AdvertStage stage;
    stage.advert().showBanner("bannerPlacement");
    ASSERT_TRUE(stage.advert().bannerShown());
    const runtime::ScreenRect banner = ads::bannerRect(kScreen);
    stage.host().tap(banner.centre());
    stage.host().step(2);
    EXPECT_EQ(stage.underClicks(), 0);
    stage.host().tap({banner.centre().x, banner.min.y - 10.0f});
    stage.host().step(2);
    EXPECT_EQ(stage.underClicks(), 1);
}

// A mouse resting on the banner or anywhere under the video is over the advert: no button of the
// game under it is hovered.
TEST(AdvertOverlay, AHoverOverTheAdvertFindsNoButtonUnderIt) {
    AdvertStage stage;
    const runtime::ScreenRect banner = ads::bannerRect(kScreen);
    const runtime::GameObject* under = stage.runtime().scene().find("Under");
    ASSERT_NE(under, nullptr);
    const auto hoveredAt = [&](Vec2 at) {
        stage.host().nextInput().hover = at;
        stage.host().step();
        return stage.runtime().hoveredButton();
    };
    EXPECT_EQ(hoveredAt(banner.centre()), under->id());
    stage.advert().showBanner("bannerPlacement");
    EXPECT_FALSE(hoveredAt(banner.centre()).has_value());
    EXPECT_EQ(hoveredAt({banner.centre().x, banner.min.y - 10.0f}), under->id());
    stage.tapRevive();
    ASSERT_TRUE(stage.advert().videoShowing());
    EXPECT_FALSE(hoveredAt({540.0f, 300.0f}).has_value());
}

}  // namespace
