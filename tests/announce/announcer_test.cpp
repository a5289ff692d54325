// The announcer over the real scenes, driven by the autoplayer: the lines a screen-reader user
// hears through whole games, in order, each said once.
#include "announce/announcer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "bot/autoplayer.hpp"
#include "hosts/headless/headless_host.hpp"
#include "roster/roster.hpp"
#include "runtime/ui_layout.hpp"
#include "support/temp_dir.hpp"

namespace {

using game::bot::After;
using game::bot::Autoplayer;
using game::bot::BotOptions;
using game::bot::Miss;
using ::testing::ElementsAre;

class Listener {
public:
    explicit Listener(runtime::TestAds::Options ads = {}) {
        game::resetClassWideValues();
        hosts::HeadlessOptions options;
        options.sceneFolder = MIRRORSTEP_SCENE_DIR;
        options.dataDir = data_.path();
        options.ads = ads;
        host_ = std::make_unique<hosts::HeadlessHost>(game::gameRegistry(), options);
        host_->runtime().log().capture();
    }

    hosts::HeadlessHost& host() { return *host_; }

    // Runs one frame and keeps what the announcer says after it; as on the page, a scene is read
    // only once its first frame has set it up.
    void frame() {
        host_->step();
        if (!host_->session().sceneStarted()) return;
        runtime::Runtime& runtime = host_->runtime();
        if (auto line =
                announcer_.afterFrame(runtime.scene(), runtime.sceneName(), runtime.sceneLoads())) {
            lines_.push_back(*line);
        }
    }

    // Lets the autoplayer play until it stops.
    Autoplayer::Status play(BotOptions options, int maxFrames = 200'000) {
        Autoplayer bot(options);
        const auto tap = [this](runtime::Vec2 p) { host_->tap(p); };
        for (int i = 0; i < maxFrames; ++i) {
            const auto status = bot.think(host_->runtime(), tap);
            if (status != Autoplayer::Status::Running) return status;
            frame();
        }
        return Autoplayer::Status::Stuck;
    }

    // A finger on the middle of the named element, then `frames` frames.
    void tap(std::string_view name, int frames = 20) {
        runtime::Runtime& runtime = host_->runtime();
        runtime::GameObject* object = runtime.scene().find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto rect = runtime::screenRect(*object, runtime.screenSize());
        ASSERT_TRUE(rect) << name;
        host_->tap(rect->centre());
        for (int i = 0; i < frames; ++i) frame();
    }

    const std::vector<std::string>& lines() const { return lines_; }

private:
    testing_support::TempDir data_;
    std::unique_ptr<hosts::HeadlessHost> host_;
    announce::Announcer announcer_;
    std::vector<std::string> lines_;
};

TEST(Announcer, AGameFromTheMenuToAWrongTileAndARevive) {
    Listener listener;
    ASSERT_TRUE(listener.host().loadScene(game::scenes::kMenu));
    BotOptions options;
    options.rounds = 2;
    options.after = After::Revive;
    options.games = 1;
    // Two rounds, a wrong tile, the video, two more rounds in the revive scene, a wrong tile
    // (a revive scene offers no second video).
    EXPECT_EQ(listener.play(options), Autoplayer::Status::Quit);
    EXPECT_THAT(
        listener.lines(),
        ElementsAre("Menu. Level BASIC. 0 stars.", "Round 1", "Score 1", "Round 2", "Score 2",
                    "Round 3", "Game over: wrong tile. Score 2. Watch a video to continue.",
                    "Round 3", "Score 3", "Round 4", "Score 4", "Round 5",
                    "Game over: wrong tile. Score 4."));
}

TEST(Announcer, AnEmptyBarIsSaidAsTimeRunningOut) {
    Listener listener({.readyDelay = 1e6f});  // no video ever ready: no revive offer
    ASSERT_TRUE(listener.host().loadScene(game::scenes::kEasyPlay));
    BotOptions options;
    options.rounds = 1;
    options.miss = Miss::Wait;
    EXPECT_EQ(listener.play(options), Autoplayer::Status::Quit);
    EXPECT_THAT(listener.lines(),
                ElementsAre("Round 1", "Score 1", "Round 2", "Game over: time ran out. Score 1."));
}

TEST(Announcer, TheMenuIsSaidAgainWhenTheLevelOrTheStarsChange) {
    Listener listener;
    listener.host().runtime().settings().setInt(game::keys::kStarsScore, 7);
    ASSERT_TRUE(listener.host().loadScene(game::scenes::kMenu));
    // The hard level on show: the bot stops there, it cannot unlock it with 7 stars.
    BotOptions options;
    options.level = game::bot::Level::Hard;
    EXPECT_EQ(listener.play(options), Autoplayer::Status::NotEnoughStars);
    for (int i = 0; i < 10; ++i) listener.frame();  // nothing new is said while nothing changes
    EXPECT_THAT(listener.lines(),
                ElementsAre("Menu. Level BASIC. 7 stars.", "Menu. Level MEDIUM, locked. 7 stars."));
}

// The question RESET asks, its answers, and the menu a reset leaves.
TEST(Announcer, TheResetQuestionAndEachOutcomeAreSaid) {
    Listener listener;
    listener.host().runtime().settings().setInt(game::keys::kStarsScore, 7);
    ASSERT_TRUE(listener.host().loadScene(game::scenes::kMenu));
    listener.frame();
    listener.tap("ResetButton");
    listener.tap("ResetCancelButton");
    listener.tap("ResetButton");
    listener.tap("ResetConfirmButton");
    const std::string question =
        "Reset all progress? Your stars, best scores and unlocked levels will be lost. This "
        "cannot be undone. CANCEL or RESET.";
    EXPECT_THAT(listener.lines(),
                ElementsAre("Menu. Level BASIC. 7 stars.", question, "Reset cancelled.", question,
                            "Progress reset. Menu. Level BASIC. 0 stars."));
}

}  // namespace
