// The announcer over the real scenes, driven by the autoplayer: the lines a screen-reader user
// hears through whole games, in order, each said once.
#include "announce/announcer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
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
                announcer_.afterFrame(runtime.scene(), runtime.sceneName(), runtime.sceneLoads(),
                                      withAdvert_ ? &ads() : nullptr)) {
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

    // Frames with no taps, as a player waiting.
    void wait(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }

    // The scripted advert every headless session has.
    runtime::TestAds& ads() { return dynamic_cast<runtime::TestAds&>(host_->runtime().ads()); }

    const std::vector<std::string>& lines() const { return lines_; }
    // The lines said since the first one (the menu's or the round's own opening).
    std::vector<std::string> linesAfterFirst() const {
        return lines_.empty() ? lines_ : std::vector<std::string>(lines_.begin() + 1, lines_.end());
    }
    // The advert is read as the page reads its own.
    void hearAdvert() { withAdvert_ = true; }

private:
    testing_support::TempDir data_;
    std::unique_ptr<hosts::HeadlessHost> host_;
    announce::Announcer announcer_;
    std::vector<std::string> lines_;
    bool withAdvert_ = false;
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

// ---- what a tap on the menu changes, in words

struct MenuCase {
    const char* name;
    int stars;
    std::optional<float> volume;  // stored before the menu loads; none: never stored (on)
    // Each tap with the frames after it.
    std::vector<std::pair<const char*, int>> taps;
    std::vector<std::string> heard;  // after the menu's first line
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kRuleCard =
    "How to play, card 1 of 2: watch the guide's path, then tap its mirror image across the line, "
    "before the bar runs out. NEXT.";
const std::string kTurnCard =
    "Card 2 of 2: on MEDIUM and HARD the line can turn. Mirror across the line as it stands. DONE.";

class MenuWords : public testing::TestWithParam<MenuCase> {};

TEST_P(MenuWords, EachChangeIsSaidOnceAsItHappens) {
    const MenuCase& c = GetParam();
    Listener listener;
    listener.host().runtime().settings().setInt(game::keys::kStarsScore, c.stars);
    if (c.volume) listener.host().runtime().settings().setFloat(game::keys::kVolume, *c.volume);
    ASSERT_TRUE(listener.host().loadScene(game::scenes::kMenu));
    listener.wait(5);
    for (const auto& [name, frames] : c.taps) listener.tap(name, frames);
    listener.wait(30);  // and nothing more while nothing changes
    EXPECT_THAT(listener.linesAfterFirst(), testing::ElementsAreArray(c.heard));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuWords,
    testing::Values(
        MenuCase{"SoundOff", 0, std::nullopt, {{"SoundButton", 10}}, {"Sound off."}},
        MenuCase{"SoundOnFromStoredOff", 0, 0.0f, {{"SoundButton", 10}}, {"Sound on."}},
        MenuCase{"SoundOffAndOnAgain",
                 0,
                 1.0f,
                 {{"SoundButton", 10}, {"SoundButton", 10}},
                 {"Sound off.", "Sound on."}},
        // Every refused tap is told, the one during the last one's shake too.
        MenuCase{"UnlockRefused",
                 7,
                 std::nullopt,
                 {{"UnlockHardButton", 30}, {"UnlockCrazyButton", 5}, {"UnlockCrazyButton", 5}},
                 {"Not enough stars: MEDIUM needs 50, you have 7.",
                  "Not enough stars: HARD needs 100, you have 7.",
                  "Not enough stars: HARD needs 100, you have 7."}},
        MenuCase{"UnlockAcceptedThenDone",
                 60,
                 std::nullopt,
                 {{"UnlockHardButton", 240}},
                 {"Unlocking MEDIUM. Menu. Level BASIC. 10 stars.", "MEDIUM unlocked."}},
        MenuCase{"UnlockTheOtherLevel",
                 130,
                 std::nullopt,
                 {{"UnlockCrazyButton", 240}},
                 {"Unlocking HARD. Menu. Level BASIC. 30 stars.", "HARD unlocked."}},
        // Said as the panel opens, each time it opens, and not while it stays open.
        MenuCase{"TutorialOpened",
                 0,
                 std::nullopt,
                 {{"TutorialButton", 30},
                  {"TutorialNextButton", 30},
                  {"ExitTutorialButton", 30},
                  {"TutorialButton", 30}},
                 {kRuleCard, kTurnCard, kRuleCard}}),
    [](const testing::TestParamInfo<MenuCase>& row) { return std::string(row.param.name); });

// ---- play scenes: the mirror line and the advert

// The hard level redraws the line at every round's start: each turn the guide makes is told, and
// only those, alternating as the line can only swap.
TEST(Announcer, EachTurnOfTheMirrorLineIsSaid) {
    Listener listener({.readyDelay = 1e6f});
    ASSERT_TRUE(listener.host().loadScene(game::scenes::kHardPlay));
    BotOptions options;
    options.level = game::bot::Level::Hard;
    options.rounds = 8;
    ASSERT_EQ(listener.play(options), Autoplayer::Status::Quit);
    std::vector<std::string> turns;
    for (const std::string& line : listener.lines()) {
        if (const auto at = line.find("The mirror line turned"); at != std::string::npos)
            turns.push_back(line.substr(at, line.find('.', at) + 1 - at));
    }
    ASSERT_FALSE(turns.empty()) << "eight rounds of the hard level and the line never turned";
    for (std::size_t i = 0; i < turns.size(); ++i) {
        EXPECT_EQ(turns[i], i % 2 == 0 ? "The mirror line turned: now horizontal."
                                       : "The mirror line turned: now vertical.")
            << i;
    }
}

struct AdvertCase {
    const char* name;
    bool closeEarly;
    std::vector<std::string> heard;  // from the revive tap on
};

void PrintTo(const AdvertCase& c, std::ostream* os) {
    *os << c.name;
}

class AdvertWords : public testing::TestWithParam<AdvertCase> {};

TEST_P(AdvertWords, TheVideoIsSaidAsItComesUpAndAsItGoes) {
    const AdvertCase& c = GetParam();
    Listener listener({.readyDelay = 0.1f, .videoSeconds = 2.0f});
    listener.hearAdvert();
    ASSERT_TRUE(listener.host().loadScene(game::scenes::kEasyPlay));
    BotOptions options;
    options.rounds = 1;
    ASSERT_EQ(listener.play(options), Autoplayer::Status::Quit);
    listener.wait(30);
    const std::size_t before = listener.lines().size();
    listener.tap("ReviveButton", 30);
    if (c.closeEarly) listener.ads().close();
    listener.wait(150);
    const std::vector<std::string> heard(listener.lines().begin() + before, listener.lines().end());
    EXPECT_THAT(heard, testing::ElementsAreArray(c.heard));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdvertWords,
    testing::Values(AdvertCase{"ClosedEarly",
                               true,
                               {"Test advert, 2 seconds. Closing it early gives no reward.",
                                "Advert closed early: no reward."}},
                    AdvertCase{"WatchedToTheEnd",
                               false,
                               {"Test advert, 2 seconds. Closing it early gives no reward.",
                                "Advert watched: you play on. Round 2"}}),
    [](const testing::TestParamInfo<AdvertCase>& row) { return std::string(row.param.name); });

}  // namespace
