// The session every host runs: Escape and Back, the game out of sight, and the frame clocks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ads/advert_overlay.hpp"
#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "hosts/session/frame_clock.hpp"
#include "hosts/session/host_session.hpp"
#include "render/scene_cover.hpp"
#include "roster/roster.hpp"
#include "runtime/registry.hpp"
#include "runtime/ui_layout.hpp"
#include "support/headless_fixture.hpp"

namespace {

using hosts::FrameInput;
using hosts::HostSession;
using hosts::SessionSetup;

struct CountingStore final : hosts::ProgressStore {
    int loads = 0, saves = 0, frames = 0, finishes = 0;
    void load(runtime::Settings&) override { ++loads; }
    void afterFrame(const runtime::Settings&, double) override { ++frames; }
    void saveNow(const runtime::Settings&) override { ++saves; }
    void finish(const runtime::Settings&) override { ++finishes; }
    bool saved() const override { return true; }
};

struct RecordingSound final : hosts::SoundOutput {
    int updates = 0;
    std::optional<bool> paused;
    void update() override { ++updates; }
    void pause(bool p) override { paused = p; }
};

std::unique_ptr<HostSession> sessionIn(const std::string& scene, bool onScreenAdvert = false,
                                       std::unique_ptr<hosts::ProgressStore> store = nullptr) {
    game::resetClassWideValues();
    SessionSetup setup;
    setup.sceneFolder = MIRRORSTEP_SCENE_DIR;
    setup.onScreenAdvert = onScreenAdvert;
    auto session = std::make_unique<HostSession>(game::gameRegistry(), setup);
    session->runtime().log().capture();
    session->setProgress(std::move(store));
    EXPECT_TRUE(session->loadScene(scene)) << scene;
    return session;
}

FrameInput pressing(runtime::Key key) {
    FrameInput input;
    input.press(key);
    return input;
}

TEST(HostSession, EscapeAndBackLeaveAPlaySceneForTheMenuAndAskToQuitOnTheMenu) {
    struct Case {
        const char* scene;
        runtime::Key key;
        bool goesOn;
        const char* after;
    };
    for (const Case& c : {Case{"SampleScene", runtime::Key::Escape, true, "Menu"},
                          Case{"CrazyReviveScene", runtime::Key::Back, true, "Menu"},
                          Case{"Menu", runtime::Key::Escape, false, "Menu"},
                          Case{"Menu", runtime::Key::Back, false, "Menu"},
                          Case{"HardScene", runtime::Key::Space, true, "HardScene"}}) {
        auto session = sessionIn(c.scene);
        session->frame(1.0f / 60.0f, {});
        EXPECT_EQ(session->frame(1.0f / 60.0f, pressing(c.key)), c.goesOn) << c.scene;
        session->frame(1.0f / 60.0f, {});  // the load a click asks for comes after a frame
        EXPECT_EQ(session->runtime().sceneName(), c.after) << c.scene;
    }
}

// A scene is drawn and read out only once its first frame has set it up: never the frame it was
// loaded in, before its first-frame hooks ran.
TEST(HostSession, ASceneLoadedAtTheEndOfAFrameIsNotShownBeforeItsFirstFrame) {
    auto session = sessionIn("SampleScene");
    session->frame(1.0f / 60.0f, {});
    EXPECT_TRUE(session->sceneStarted());
    session->runtime().requestSceneLoad("Menu");
    session->frame(1.0f / 60.0f, {});
    ASSERT_EQ(session->runtime().sceneName(), "Menu");
    EXPECT_FALSE(session->sceneStarted());
    session->frame(1.0f / 60.0f, {});
    EXPECT_TRUE(session->sceneStarted());
}

// A scene change fades through a cover that is only a picture: the new scene's first frames are
// drawn fully covered, the cover is gone by 0.3 s, and a tap while it still covers everything
// presses PLAY. (The first frame's buttons are as the scene data left them, before the hooks
// that set the menu up: the tap comes in the second.)
TEST(HostSession, TheSceneChangeCoverClearsWithinAFadeAndHoldsNoTapBack) {
    constexpr float kFrame = 1.0f / 60.0f;
    auto session = sessionIn("SampleScene");
    session->frame(kFrame, {});
    session->runtime().requestSceneLoad("Menu");
    session->frame(kFrame, {});
    ASSERT_EQ(session->runtime().sceneName(), "Menu");
    EXPECT_FLOAT_EQ(session->coverAlpha(), 1.0f);

    runtime::GameObject* play = session->runtime().scene().find("PlayButton");
    ASSERT_NE(play, nullptr);
    const auto rect = runtime::screenRect(*play, session->runtime().screenSize());
    ASSERT_TRUE(rect.has_value());
    session->frame(kFrame, {});
    FrameInput tap;
    tap.tap(0, rect->centre());
    session->frame(kFrame, std::move(tap));
    EXPECT_FLOAT_EQ(session->coverAlpha(), 1.0f) << "the first pictures are fully covered";
    float seconds = 2 * kFrame, last = 1.0f;
    while (session->runtime().sceneName() == "Menu" && seconds < 0.2f) {
        session->frame(kFrame, {});
        seconds += kFrame;
        EXPECT_LE(session->coverAlpha(), last);
        last = session->coverAlpha();
    }
    EXPECT_EQ(session->runtime().sceneName(), "SampleScene") << "the tap waited for the cover";
    EXPECT_LT(seconds, 0.07f);

    // The play scene it loaded clears in the same time, frame by frame.
    seconds = 0.0f;
    while (session->coverAlpha() > 0.0f && seconds < 1.0f) {
        session->frame(kFrame, {});
        seconds += kFrame;
    }
    EXPECT_LE(seconds, 0.3f);
    EXPECT_GT(seconds, 0.15f) << "a cover that short is a flash, not a fade";
    for (const float t : {0.0f, render::kCoverHoldSeconds, render::kCoverGoneSeconds, 0.3f})
        EXPECT_EQ(render::coverAlpha(t), t < render::kCoverGoneSeconds ? 1.0f : 0.0f) << t;
}

TEST(HostSession, EscapeOverTheAdvertClosesItAndTheGameStays) {
    auto session = sessionIn("SampleScene", true);
    session->runtime().ads().initialize("test", true);
    for (int i = 0; i < 60; ++i) session->frame(1.0f / 60.0f, {});  // until the video is ready
    std::optional<runtime::ShowResult> result;
    session->runtime().ads().showRewarded("rewardedVideo",
                                          [&](runtime::ShowResult r) { result = r; });
    session->frame(1.0f / 60.0f, {});
    ASSERT_TRUE(session->advert()->videoShowing());
    EXPECT_FALSE(session->runtime().input().keyboardUsed());
    EXPECT_TRUE(session->frame(1.0f / 60.0f, pressing(runtime::Key::Escape)));
    // The advert took the key, and the game still learns that the player has a keyboard.
    EXPECT_TRUE(session->runtime().input().keyboardUsed());
    session->frame(1.0f / 60.0f, {});
    EXPECT_FALSE(session->advert()->videoShowing());
    EXPECT_EQ(result, runtime::ShowResult::Skipped);
    EXPECT_EQ(session->runtime().sceneName(), "SampleScene");
}

// Out of sight: the press cut short lifts off the screen (it clicks nothing), the progress is
// written, the sound stands still, and the clock takes an ordinary step after.
TEST(HostSession, GoingOutOfSightLiftsFingersSavesAndPausesTheSound) {
    auto store = std::make_unique<CountingStore>();
    CountingStore& counts = *store;
    auto session = sessionIn("Menu", false, std::move(store));
    auto sound = std::make_unique<RecordingSound>();
    RecordingSound& heard = *sound;
    session->setSound(std::move(sound));

    FrameInput press;
    press.down(3, {540.0f, 960.0f});
    session->frame(1.0f / 60.0f, std::move(press));
    ASSERT_EQ(session->runtime().input().touchCount(), 1);
    EXPECT_EQ(heard.updates, 1);
    EXPECT_EQ(counts.frames, 1);
    EXPECT_EQ(counts.loads, 1);

    const int savesBefore = counts.saves;
    session->setHidden(true);
    EXPECT_EQ(counts.saves, savesBefore + 1);
    EXPECT_EQ(heard.paused, true);
    EXPECT_FALSE(session->takeResumed());
    session->setHidden(false);
    EXPECT_EQ(heard.paused, false);
    EXPECT_TRUE(session->takeResumed());
    EXPECT_FALSE(session->takeResumed());

    session->frame(1.0f / 60.0f, {});
    const runtime::Input& input = session->runtime().input();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, runtime::TouchPhase::Ended);
    EXPECT_LT(input.touch(0).position.x, 0.0f);
    session->finish();
    EXPECT_EQ(counts.finishes, 1);
}

TEST(FrameClocks, TheWallClockHoldsLongFramesAndStartsOrdinary) {
    hosts::WallClock clock;
    EXPECT_EQ(clock.next(5.0), hosts::kOrdinaryStep);  // the first frame
    EXPECT_EQ(clock.next(0.004), 0.004f);
    EXPECT_EQ(clock.next(12.0), hosts::kLongestStep);  // a stall is not a jump in play time
    EXPECT_EQ(clock.next(-1.0), 0.0f);                 // nor does a clock going back run back
    clock.restart();
    EXPECT_EQ(clock.next(30.0), hosts::kOrdinaryStep);  // back in sight
}

TEST(FrameClocks, TheFixedClockJittersTheSameForTheSameSeedWithinItsFraction) {
    hosts::FixedClock steady(0.01f, 0.0f, 5);
    hosts::FixedClock a(0.01f, 0.25f, 5), b(0.01f, 0.25f, 5), other(0.01f, 0.25f, 6);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(steady.next(), 0.01f);
        const float t = a.next();
        EXPECT_EQ(t, b.next());
        EXPECT_GE(t, 0.0075f);
        EXPECT_LE(t, 0.0125f);
        if (t != other.next()) differs = true;
    }
    EXPECT_TRUE(differs);
}

}  // namespace

namespace claimed {

// A panel that closes on Escape: the key is its own, so the menu under it does not quit.
class ClosingPanel : public runtime::Behaviour {
public:
    int closed = 0;
    void onFrame() override {
        if (runtime().input().claimKey(runtime::Key::Escape)) ++closed;
    }
};

TEST(HostSession, AKeyABehaviourClaimsIsNotTheHostsToActOn) {
    runtime::BehaviourRegistry registry;
    registry.add<ClosingPanel>("ClosingPanel");
    testing_support::HeadlessFixture f(registry);
    f.writeScene("Menu",
                 R"({"objects": [{"name": "Panel", "behaviours": [{"class": "ClosingPanel"}]}]})");
    ASSERT_TRUE(f.host().loadScene("Menu"));
    f.host().pressKey(runtime::Key::Escape);
    f.host().step();
    EXPECT_FALSE(f.host().quitAsked());
    f.host().pressKey(runtime::Key::Back);  // not the panel's: the menu quits
    f.host().step();
    EXPECT_TRUE(f.host().quitAsked());
}

}  // namespace claimed
