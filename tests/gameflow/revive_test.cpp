// The revive button: the widgets follow the rewarded video's readiness every frame, a video
// watched to the end continues in the member's revive scene with the carried score and
// difficulty, a skipped or failed one only logs, and a late result after the scene is gone is
// dropped safely.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "assembly/registration.hpp"
#include "gameflow/revive_button.hpp"
#include "gameflow/score_display.hpp"
#include "gameflow/scoreboard.hpp"
#include "roster/roster.hpp"
#include "round/guide.hpp"
#include "support/headless_fixture.hpp"

namespace {

namespace keys = game::keys;
using runtime::LogLevel;
using runtime::ShowResult;

// The button's rect is anchored at 0.5, 0.5 with no position, so its centre is the screen's: (540,
// 960) is the middle of a 1080 x 1920 screen. A change to the anchor in the stage's JSON has to be
// matched here, or the taps land elsewhere.
const runtime::Vec2 kReviveButtonCentre{540.0f, 960.0f};

// What a test may vary. Set the fields before building the stage: the ads options go into the host
// and the other two into the scene text, and both are used up in the constructor.
struct StageOptions {
    std::string reviveClass = "Revive";
    bool withButton = true;
    runtime::TestAds::Options ads{};
};

// A game-over screen with the revive button in the middle of the screen, the second button
// "TryAgain" and the three indicators; "Elsewhere" is an empty scene to leave to.
class ReviveStage {
public:
    // Builds the host, writes each scene and only then loads "Stage". A failed load throws because
    // a fatal gtest assertion cannot be used in a constructor.
    explicit ReviveStage(StageOptions options = {})
        : fixture_(game::gameRegistry(), hostOptions(options.ads)) {
        // The leading comma continues the components array after the image entry, so an empty
        // string still leaves valid JSON.
        const std::string button = options.withButton ? R"(, {"type": "button"})" : "";
        // The starting values are chosen to reveal writes: the images begin at alpha 128 (about
        // 0.5), which is neither of the 0 and 1 that readiness gives, and their colours differ, so
        // a mixed-up or overwritten widget shows.
        fixture_.writeScene(
            "Stage",
            R"({"objects": [{"name": "Canvas", "components": [{"type": "canvas"}], "children": [
            {"name": "ReviveButton", "components": [{"type": "rect", "anchor": [0.5, 0.5], "size": [400, 200]},
                {"type": "image"})" +
                button + R"(],
             "behaviours": [{"class": ")" +
                options.reviveClass + R"(", "fields": {
                "restartImage": {"object": "TryAgain"}, "image": {"object": "TryAgainLabel"},
                "image2": {"object": "Face"}, "image3": {"object": "Icon"}}}]},
            {"name": "TryAgain", "components": [{"type": "rect", "anchor": [0.5, 0.8], "size": [400, 200]},
                {"type": "button", "interactable": false}]},
            {"name": "TryAgainLabel", "components": [{"type": "image", "colour": [10, 20, 30, 128]}]},
            {"name": "Face", "components": [{"type": "image", "colour": [40, 50, 60, 128]}]},
            {"name": "Icon", "components": [{"type": "image", "colour": [70, 80, 90, 128]}]}]}]})");
        fixture_.writeScene("Elsewhere", R"({"objects": []})");
        // All three revive scenes exist whichever member is under test, so a member loading
        // another level's scene shows up as a wrong scene name.
        for (auto scene :
             {game::scenes::kEasyRevive, game::scenes::kHardRevive, game::scenes::kCrazyRevive}) {
            fixture_.writeScene(std::string(scene), R"({"objects": []})");
        }
        if (!host().loadScene("Stage")) throw std::logic_error("the revive stage did not load");
    }

    hosts::HeadlessHost& host() { return fixture_.host(); }
    runtime::Runtime& runtime() { return fixture_.runtime(); }
    testing_support::HeadlessFixture& fixture() { return fixture_; }
    runtime::TestAds& ads() { return dynamic_cast<runtime::TestAds&>(runtime().ads()); }
    runtime::Button* button(const char* name) { return object(name).get<runtime::Button>(); }
    runtime::Colour colour(const char* name) { return object(name).get<runtime::Image>()->colour; }
    // Taps the revive button and runs the frames until the video's result has been handled.
    void tapRevive() {
        host().tap(kReviveButtonCentre);
        // Enough frames for the default video. One with a length of its own, such as the
        // one-second video below, is still showing after two frames, so that test taps and steps
        // by hand.
        host().step(3);
    }

private:
    // Static because it runs in the initialiser list, before fixture_ exists. Host options other
    // than the ads keep their defaults.
    static hosts::HeadlessOptions hostOptions(runtime::TestAds::Options ads) {
        hosts::HeadlessOptions o;
        o.ads = ads;
        return o;
    }
    // Searches the current scene at each call, so nothing is kept across a scene change; a name
    // that isn't there ends the test with a message instead of a null dereference.
    runtime::GameObject& object(const char* name) {
        runtime::GameObject* found = runtime().scene().find(name);
        if (found == nullptr) throw std::logic_error(std::string("no object ") + name);
        return *found;
    }
    testing_support::HeadlessFixture fixture_;
};

// Colour channels are given as bytes, as in the scene JSON, but alpha as a fraction, because the
// tests expect exactly 0 or 1 there.
runtime::Colour withAlpha(int r, int g, int b, float a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

TEST(Revive, WidgetsFollowReadinessEveryFrameInBothDirections) {
    ReviveStage stage;
    // Starting with false also checks the first frame, which has to switch "TryAgain" on from its
    // disabled state; the later values cover both directions of change.
    for (const bool ready : {false, true, false, true}) {
        stage.ads().forceReady(ready);
        stage.host().step();
        EXPECT_EQ(stage.button("ReviveButton")->interactable, ready);
        EXPECT_EQ(stage.button("TryAgain")->interactable, !ready);
        EXPECT_EQ(stage.colour("TryAgainLabel"), withAlpha(10, 20, 30, ready ? 0.0f : 1.0f));
        EXPECT_EQ(stage.colour("Face"), withAlpha(40, 50, 60, ready ? 1.0f : 0.0f));
        EXPECT_EQ(stage.colour("Icon"), withAlpha(70, 80, 90, ready ? 1.0f : 0.0f));
    }
    // Still one after four frames: the widgets are refreshed each frame, the service is started
    // once.
    EXPECT_EQ(stage.ads().initializeCount(), 1);
    EXPECT_EQ(stage.ads().gameId(), game::kAdGameId);
    EXPECT_TRUE(stage.ads().testMode());
}

TEST(Revive, UnsupportedServiceIsNotInitialisedAndNeverOffersAVideo) {
    StageOptions options;
    options.ads.supported = false;
    ReviveStage stage(options);
    // Many frames, so that a late initialisation would be caught too.
    stage.host().step(120);
    EXPECT_EQ(stage.ads().initializeCount(), 0);
    EXPECT_FALSE(stage.button("ReviveButton")->interactable);
    EXPECT_TRUE(stage.button("TryAgain")->interactable);
    EXPECT_EQ(stage.colour("TryAgainLabel").a, 1.0f);
}

TEST(Revive, WithoutAButtonItInitialisesTheServiceButLeavesTheWidgets) {
    StageOptions options;
    options.withButton = false;
    ReviveStage stage(options);
    stage.ads().forceReady(true);
    stage.host().step(10);
    EXPECT_EQ(stage.ads().initializeCount(), 1);
    EXPECT_FALSE(stage.button("TryAgain")->interactable);
    // The alpha is what tells an untouched widget here: with readiness forced on, a driven "Face"
    // would stand at 1 instead of 128/255.
    EXPECT_EQ(stage.colour("Face"), withAlpha(40, 50, 60, 128.0f / 255.0f));
}

struct LevelCase {
    const char* reviveClass;
    std::string_view reviveScene;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of LevelCase;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.reviveClass << " -> " << c.reviveScene;
}

class FinishedVideo : public testing::TestWithParam<LevelCase> {};

TEST_P(FinishedVideo, LoadsTheMembersOwnReviveScene) {
    StageOptions options;
    options.reviveClass = GetParam().reviveClass;
    ReviveStage stage(options);
    stage.ads().forceReady(true);
    // One frame lets the forced readiness reach the button before it is tapped.
    stage.host().step();
    stage.tapRevive();
    EXPECT_EQ(stage.ads().videosShown(), 1);
    EXPECT_EQ(stage.runtime().sceneName(), GetParam().reviveScene);
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishedVideo,
                         testing::Values(LevelCase{"Revive", game::scenes::kEasyRevive},
                                         LevelCase{"Revive2", game::scenes::kHardRevive},
                                         LevelCase{"Revive3", game::scenes::kCrazyRevive}),
                         [](const testing::TestParamInfo<LevelCase>& p) {
                             // Becomes the test name's suffix, so it must be unique and hold only
                             // letters, digits or underscores.
                             return std::string(p.param.reviveClass);
                         });

TEST(Revive, SkippedOrFailedVideoLogsItsTextAndChangesNothing) {
    struct Case {
        ShowResult result;
        LogLevel level;
        const char* message;
    };
    for (const Case c : {Case{ShowResult::Skipped, LogLevel::Warning,
                              "The player skipped the video - DO NOT REWARD!"},
                         Case{ShowResult::Failed, LogLevel::Error, "Video failed to show"}}) {
        SCOPED_TRACE(c.message);
        StageOptions options;
        options.ads.result = c.result;
        ReviveStage stage(options);
        stage.ads().forceReady(true);
        stage.host().step();
        // Taken after the first frame, so that only settings written because of the video would
        // change it.
        const auto revision = stage.runtime().settings().revision();
        stage.tapRevive();
        EXPECT_EQ(stage.runtime().log().count(c.level, c.message), 1u);
        // One captured entry in total rules out any further message beside the expected one.
        EXPECT_EQ(stage.runtime().log().captured().size(), 1u);
        EXPECT_EQ(stage.runtime().sceneName(), "Stage");
        EXPECT_EQ(stage.runtime().settings().revision(), revision);
        // The button stays in use: another try shows another video.
        stage.tapRevive();
        EXPECT_EQ(stage.ads().videosShown(), 2);
        EXPECT_EQ(stage.runtime().log().count(c.level, c.message), 2u);
    }
}

TEST(Revive, ResultArrivingAfterTheSceneWasLeftIsDropped) {
    StageOptions options;
    // Long enough for the scene to change while the video is still showing.
    options.ads.videoSeconds = 1.0f;
    ReviveStage stage(options);
    stage.ads().forceReady(true);
    stage.host().step();
    stage.host().tap(kReviveButtonCentre);
    stage.host().step(2);
    ASSERT_TRUE(stage.ads().videoShowing());
    ASSERT_TRUE(stage.host().loadScene("Elsewhere"));
    // Runs well past the video's one second, so its result falls due while "Elsewhere" is loaded.
    // The default result is a finished video, which would otherwise have loaded the easy revive
    // scene.
    stage.host().step(120);
    EXPECT_FALSE(stage.ads().videoShowing());
    EXPECT_EQ(stage.runtime().sceneName(), "Elsewhere");
}

// The revive scene's members continue from what the play scene stored.
TEST(Revive, ReviveSceneStartsFromTheCarriedScoreAndTheStoredDifficulty) {
    ReviveStage stage;
    // Replaces the empty scene the constructor wrote under this name; this has to happen before
    // the tap loads it.
    stage.fixture().writeScene(std::string(game::scenes::kEasyRevive), R"({"objects": [
        {"name": "Sphere", "behaviours": [{"class": "RNewBehaviourScript"}]},
        {"name": "Score", "components": [{"type": "text"}], "behaviours": [{"class": "RScoreManager"}]},
        {"name": "Board", "components": [{"type": "text"}], "behaviours": [{"class": "RScoreboardManager"}]}]})");
    auto& settings = stage.runtime().settings();
    // Stored before the revive scene loads, since its members take their starting values from
    // here.
    settings.setInt(keys::kContScore, 2);
    settings.setFloat(keys::kMoves123, 3.4f);
    settings.setFloat(keys::kMovementDuration, 1.3f);
    stage.ads().forceReady(true);
    stage.host().step();
    stage.tapRevive();
    // Fatal, because the lookups below would dereference null in any other scene.
    ASSERT_EQ(stage.runtime().sceneName(), game::scenes::kEasyRevive);
    // One more frame, in case the scene only arrived on the last frame of tapRevive.
    stage.host().step();
    auto& scene = stage.runtime().scene();
    EXPECT_EQ(game::RScoreManager::score, 2);
    EXPECT_EQ(game::RScoreboardManager::score, 2);
    EXPECT_EQ(scene.find("Score")->get<runtime::Text>()->text, "2");
    auto* guide = scene.find("Sphere")->behaviour<game::RNewBehaviourScript>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->moves123, 3.4f);
    EXPECT_EQ(guide->hopDuration(), 1.3f);
    // The fallback of -1 tells a missing key from the carried 2, which the revive scene must leave
    // as it was.
    EXPECT_EQ(settings.getInt(keys::kContScore, -1), 2);
}

}  // namespace
