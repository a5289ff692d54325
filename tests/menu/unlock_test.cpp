// Unlocking the hard and crazy levels with stars: the price test, the shake of a refusal, an
// accepted tap carried out at once and shown happening over its 3.5 s wait, the unlock kept on
// every way out of the menu, the button's looks, and the taps that must not charge again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "menu/starscount.hpp"
#include "menu/unlock_level.hpp"
#include "menu_stage.hpp"
#include "roster/roster.hpp"
#include "runtime/settings_file.hpp"
#include "runtime/settings_text.hpp"
#include "support/temp_dir.hpp"

namespace {

using menu_testing::MenuStage;

// Quarter-second frames: the 3.5 s wait is 14 frames after the tap.
hosts::HeadlessOptions quarterSeconds() {
    hosts::HeadlessOptions o;
    o.dt = 0.25f;
    return o;
}

// One unlock button and the objects of its scene data.
struct Level {
    const char* button;
    const char* lock;
    const char* refused;
    const char* accepted;
    const char* sparkle;
    const char* key;
    int selectorTaps;  // taps that bring this level on show
    const char* scene;
    int price;
};

const Level kHard{"UnlockHardButton", "HardLock", "Refused",   "Accepted", "Sparkle",
                  "unlocked",         1,          "HardScene", 50};
const Level kCrazy{"UnlockCrazyButton", "CrazyLock", "Refused2",   "Accepted2", "Sparkle2",
                   "unlocked2",         2,           "CrazyScene", 100};

int& flagOf(const Level& level) {
    return &level == &kHard ? game::Difficulty::unlock : game::Difficulty::unlock2;
}

int sparkles(MenuStage& stage, const Level& level) {
    return stage.object(level.sparkle).get<runtime::ParticleEffect>()->playCount;
}

float zAngle(MenuStage& stage, const char* name) {
    return runtime::eulerDegreesFromRotation(stage.object(name).worldRotation()).z;
}

// The menu with `stars` stored and the level on show, locked.
void showLockedLevel(MenuStage& stage, const Level& level, int stars) {
    stage.settings().setInt("starsscore", stars);
    stage.loadMenu();
    for (int i = 0; i < level.selectorTaps; ++i) stage.tap("DifficultyButton");
    ASSERT_TRUE(stage.active(level.lock));
    ASSERT_FALSE(stage.interactable("PlayButton"));
}

struct PriceCase {
    const char* name;
    const Level* level;
    int stars;
};

void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.name;
}

// ---- accepted

class AcceptedUnlock : public testing::TestWithParam<PriceCase> {};

TEST_P(AcceptedUnlock, IsCarriedOutAtOnceAndOpensTheLevelWhenTheWaitEnds) {
    const Level& level = *GetParam().level;
    const int stars = GetParam().stars;
    MenuStage stage(quarterSeconds());
    showLockedLevel(stage, level, stars);
    stage.tap(level.button);
    EXPECT_EQ(stage.plays(level.accepted), 1);
    EXPECT_EQ(sparkles(stage, level), 1);
    EXPECT_EQ(stage.plays(level.refused), 0);

    // The answer promised the unlock: it is done, in memory and stored.
    EXPECT_EQ(game::starscount::score, stars - level.price);
    EXPECT_EQ(stage.settings().getInt("starsscore", -1), stars - level.price);
    EXPECT_EQ(flagOf(level), 0);
    EXPECT_EQ(stage.settings().getInt(level.key, -1), 0);

    // The wait shows it happening; the play button comes on when it ends.
    stage.host().step(13);
    EXPECT_TRUE(stage.active(level.lock));
    EXPECT_FALSE(stage.interactable("PlayButton"));
    stage.host().step();  // 3.5 s after the tap
    EXPECT_FALSE(stage.active(level.lock));
    EXPECT_TRUE(stage.interactable("PlayButton"));
    EXPECT_FALSE(stage.active(level.button));  // done: nothing left to buy
    stage.host().step();
    EXPECT_EQ(stage.text("StarCount").text, std::to_string(stars - level.price));
    EXPECT_EQ(game::starscount::score, stars - level.price);

    stage.tap("PlayButton");
    EXPECT_EQ(stage.sceneName(), level.scene);
}

INSTANTIATE_TEST_SUITE_P(Table, AcceptedUnlock,
                         testing::Values(PriceCase{"HardExactly50", &kHard, 50},
                                         PriceCase{"Hard120", &kHard, 120},
                                         PriceCase{"CrazyExactly100", &kCrazy, 100},
                                         PriceCase{"Crazy150", &kCrazy, 150}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- refused

class RefusedUnlock : public testing::TestWithParam<PriceCase> {};

TEST_P(RefusedUnlock, PlaysTheRefusalAndShakesBackToWhereTheButtonWas) {
    const Level& level = *GetParam().level;
    const int stars = GetParam().stars;
    MenuStage stage(quarterSeconds());
    stage.random().queueFloats({1.0f});  // the turn: +10 degrees about z
    showLockedLevel(stage, level, stars);
    const runtime::Quat rest = stage.object(level.button).worldRotation();
    const float restZ = zAngle(stage, level.button);

    stage.tap(level.button);
    EXPECT_EQ(stage.plays(level.refused), 1);
    EXPECT_EQ(stage.plays(level.accepted), 0);
    EXPECT_EQ(sparkles(stage, level), 0);
    EXPECT_NEAR(zAngle(stage, level.button), restZ + 10.0f, 1e-3f);
    stage.host().step(20);
    EXPECT_EQ(stage.object(level.button).worldRotation(), rest);

    EXPECT_EQ(game::starscount::score, stars);
    EXPECT_EQ(stage.settings().getInt("starsscore", -1), stars);
    EXPECT_EQ(flagOf(level), 1);
    EXPECT_FALSE(stage.settings().hasInt(level.key));
    EXPECT_TRUE(stage.active(level.lock));
    EXPECT_FALSE(stage.interactable("PlayButton"));
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedUnlock,
                         testing::Values(PriceCase{"Hard49", &kHard, 49},
                                         PriceCase{"Crazy99", &kCrazy, 99},
                                         PriceCase{"CrazyWithNone", &kCrazy, 0},
                                         PriceCase{"HardBelowZero", &kHard, -2147483647 - 1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Unlock, RefusalsDuringAShakeStillEndAtTheStartOrientation) {
    MenuStage stage;  // 1/60 s frames: the shake lasts six of them
    stage.random().queueFloats({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    showLockedLevel(stage, kHard, 10);
    const runtime::Quat rest = stage.object(kHard.button).worldRotation();
    stage.tap(kHard.button);
    stage.tap(kHard.button);  // while the first shake runs
    EXPECT_EQ(stage.plays(kHard.refused), 2);
    EXPECT_NE(stage.object(kHard.button).worldRotation(), rest);
    stage.host().step(30);
    EXPECT_EQ(stage.object(kHard.button).worldRotation(), rest);
}

// Paying for one level opens that level only: if the selector moved on to the other level, still
// locked, the play button stays off when the wait ends, and comes on once the paid level is shown.
TEST(Unlock, TheWaitDoesNotOpenPlayForTheOtherLockedLevelOnShow) {
    struct Case {
        const Level* paid;
        int tapsToOther;  // from the paid level on show to the other level on show
        const Level* other;
        int tapsBack;  // from the other level back to the paid one
    };
    for (const Case c : {Case{&kHard, 1, &kCrazy, 2}, Case{&kCrazy, 2, &kHard, 1}}) {
        SCOPED_TRACE(c.paid->button);
        MenuStage stage(quarterSeconds());
        showLockedLevel(stage, *c.paid, 150);
        stage.tap(c.paid->button);
        for (int i = 0; i < c.tapsToOther; ++i) stage.tap("DifficultyButton");
        ASSERT_TRUE(stage.active(c.other->lock));
        ASSERT_TRUE(stage.active(c.paid->button));  // still showing the unlock happening
        stage.host().step(20);
        EXPECT_EQ(flagOf(*c.paid), 0);
        EXPECT_FALSE(stage.active(c.paid->lock));
        EXPECT_TRUE(stage.active(c.other->lock));
        EXPECT_FALSE(stage.interactable("PlayButton"));
        stage.tap("PlayButton");
        EXPECT_EQ(stage.sceneName(), "Menu");

        for (int i = 0; i < c.tapsBack; ++i) stage.tap("DifficultyButton");
        EXPECT_TRUE(stage.interactable("PlayButton"));
        stage.tap("PlayButton");
        EXPECT_EQ(stage.sceneName(), c.paid->scene);
    }
}

// ---- taps that must not charge again

TEST(Unlock, ASecondTapWhileTheUnlockWaitsDoesNothing) {
    MenuStage stage(quarterSeconds());
    showLockedLevel(stage, kHard, 60);
    stage.tap(kHard.button);
    stage.host().step(4);
    stage.tap(kHard.button);
    EXPECT_EQ(stage.plays(kHard.accepted), 1);
    EXPECT_EQ(stage.plays(kHard.refused), 0);
    EXPECT_EQ(sparkles(stage, kHard), 1);
    stage.host().step(20);
    EXPECT_EQ(game::starscount::score, 10);
    EXPECT_EQ(stage.settings().getInt("starsscore", -1), 10);
}

TEST(Unlock, ATapOnALevelAlreadyUnlockedDoesNothing) {
    struct Case {
        const char* how;
        bool stored;  // unlocked in storage, else only in this run's flag
    };
    for (const Case c : {Case{"stored", true}, Case{"earlier in this run", false}}) {
        SCOPED_TRACE(c.how);
        MenuStage stage(quarterSeconds());
        if (c.stored) {
            stage.settings().setInt("unlocked", 0);
        } else {
            game::Difficulty::unlock = 0;
        }
        stage.settings().setInt("starsscore", 80);
        stage.loadMenu();
        const runtime::Quat rest = stage.object(kHard.button).worldRotation();
        stage.tap(kHard.button);
        EXPECT_EQ(stage.object(kHard.button).worldRotation(), rest);
        stage.host().step(20);
        EXPECT_EQ(stage.plays(kHard.accepted) + stage.plays(kHard.refused) + sparkles(stage, kHard),
                  0);
        EXPECT_EQ(game::starscount::score, 80);
        EXPECT_EQ(stage.settings().getInt("starsscore", -1), 80);
    }
}

TEST(Unlock, StarsSpentByOneUnlockCannotPayForTheOther) {
    struct Case {
        int stars;
        bool crazyAccepted;
        int left;
    };
    for (const Case c : {Case{120, false, 70}, Case{150, true, 0}}) {
        SCOPED_TRACE(c.stars);
        MenuStage stage(quarterSeconds());
        stage.settings().setInt("starsscore", c.stars);
        stage.loadMenu();
        stage.tap(kHard.button);
        stage.tap(kCrazy.button);
        EXPECT_EQ(stage.plays(kCrazy.accepted), c.crazyAccepted ? 1 : 0);
        EXPECT_EQ(stage.plays(kCrazy.refused), c.crazyAccepted ? 0 : 1);
        stage.host().step(20);
        EXPECT_EQ(game::starscount::score, c.left);
        EXPECT_EQ(stage.settings().getInt("starsscore", -1), c.left);
        EXPECT_EQ(game::Difficulty::unlock, 0);
        EXPECT_EQ(game::Difficulty::unlock2, c.crazyAccepted ? 0 : 1);
    }
}

// ---- shown happening

TEST(Unlock, TheWaitShowsTheLockOpeningAndTheStarsRunningDown) {
    MenuStage stage;  // 1/60 s frames
    showLockedLevel(stage, kHard, 60);
    runtime::Image& lock = *stage.object(kHard.lock).get<runtime::Image>();
    stage.tap(kHard.button);
    EXPECT_EQ(stage.text(kHard.button).text, "UNLOCKING…");
    EXPECT_EQ(lock.sprite.name, "lock_open");

    std::vector<int> counts, prices;
    std::vector<float> lockAlpha;
    for (int frame = 0; frame < 400 && stage.active(kHard.lock); ++frame) {
        counts.push_back(std::stoi(stage.text("StarCount").text));
        prices.push_back(std::stoi(stage.text("UnlockHardButtonPrice").text));
        lockAlpha.push_back(lock.colour.a);
        stage.host().step();
    }
    ASSERT_GT(counts.size(), 150u);  // the lock stays for the wait, about 210 frames
    EXPECT_LT(counts.size(), 215u);
    for (const auto* run : {&counts, &prices}) {
        // Down step by step, never back up, and settled before the lock goes.
        EXPECT_TRUE(std::is_sorted(run->rbegin(), run->rend()));
        EXPECT_GT(std::set<int>(run->begin(), run->end()).size(), 25u);
        EXPECT_EQ((*run)[run->size() - 30], run->back());
    }
    EXPECT_GE(counts.front(), 55);
    EXPECT_EQ(counts.back(), 10);
    EXPECT_GE(prices.front(), 45);
    EXPECT_EQ(prices.back(), 0);
    EXPECT_TRUE(std::is_sorted(lockAlpha.rbegin(), lockAlpha.rend()));
    EXPECT_FLOAT_EQ(lockAlpha.front(), 1.0f);
    EXPECT_LT(lockAlpha.back(), 0.1f);

    // Hidden, the lock is the closed one again.
    EXPECT_FALSE(stage.active(kHard.lock));
    EXPECT_EQ(lock.sprite.name, "lock");
    EXPECT_FLOAT_EQ(lock.colour.a, 1.0f);
    EXPECT_EQ(stage.text("StarCount").text, "10");
}

// ---- the button's looks

bool looksAffordable(MenuStage& stage, const Level& level) {
    runtime::GameObject& button = stage.object(level.button);
    if (&level == &kHard) return button.behaviour<game::UnlockLevel>()->looksAffordable();
    return button.behaviour<game::UnlockLevel2>()->looksAffordable();
}

TEST(Unlock, AButtonReadsAsWhatATapOnItWouldDo) {
    const runtime::Colour plum = runtime::colourFromBytes(123, 45, 142, 255);
    struct Case {
        int stars;
        bool hardUnlocked, crazyUnlocked;  // stored
        bool hardAffordable, crazyAffordable;
    };
    for (const Case c : {Case{49, false, false, false, false}, Case{50, false, false, true, false},
                         Case{100, false, false, true, true}, Case{100, true, false, true, true},
                         Case{0, true, true, false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.stars << " stars, unlocked " << c.hardUnlocked << c.crazyUnlocked);
        MenuStage stage;
        stage.settings().setInt("starsscore", c.stars);
        if (c.hardUnlocked) stage.settings().setInt("unlocked", 0);
        if (c.crazyUnlocked) stage.settings().setInt("unlocked2", 0);
        stage.loadMenu();
        for (const auto& [level, unlocked, affordable] :
             {std::tuple{&kHard, c.hardUnlocked, c.hardAffordable},
              std::tuple{&kCrazy, c.crazyUnlocked, c.crazyAffordable}}) {
            SCOPED_TRACE(level->button);
            // Done: an unlocked level's button is gone from its first picture on.
            EXPECT_EQ(stage.active(level->button), !unlocked);
            if (unlocked) continue;
            EXPECT_EQ(looksAffordable(stage, *level), affordable);
            const runtime::Colour face = stage.object(level->button).get<runtime::Image>()->colour;
            const std::string star = std::string(level->button) + "Star";
            const runtime::Colour starTint = stage.object(star).get<runtime::Image>()->colour;
            EXPECT_EQ(face == plum, affordable);
            EXPECT_EQ(starTint == runtime::Colour{}, affordable);
            EXPECT_EQ(stage.interactable(level->button), true);  // a muted one still answers
        }
    }
}

TEST(Unlock, SpendingOnOneLevelMutesTheOtherAtOnce) {
    MenuStage stage(quarterSeconds());
    stage.settings().setInt("starsscore", 120);
    stage.loadMenu();
    ASSERT_TRUE(looksAffordable(stage, kCrazy));
    stage.tap(kHard.button);
    EXPECT_FALSE(looksAffordable(stage, kCrazy));
    stage.tap(kCrazy.button);
    EXPECT_EQ(stage.plays(kCrazy.refused), 1);
}

// ---- kept on every way out of the menu

struct Stored {
    int stars = -1;
    std::optional<int> unlocked;
};

Stored readStored(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / runtime::SettingsFile::kFileName, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const runtime::DecodedSettings decoded =
        runtime::decodeSettings(text, game::keys::storedTypes());
    Stored stored;
    if (!decoded.ok()) return stored;
    const auto& ints = decoded.data.ints;
    if (auto it = ints.find("starsscore"); it != ints.end()) stored.stars = it->second;
    if (auto it = ints.find("unlocked"); it != ints.end()) stored.unlocked = it->second;
    return stored;
}

hosts::HeadlessOptions savedIn(const testing_support::TempDir& data) {
    hosts::HeadlessOptions o = quarterSeconds();
    o.dataDir = data.path();
    o.settingTypes = game::keys::storedTypes();
    return o;
}

enum class WayOut { Play, ProgramEnds, PageHidden, WaitEnds };

void PrintTo(WayOut way, std::ostream* os) {
    const char* names[] = {"Play", "ProgramEnds", "PageHidden", "WaitEnds"};
    *os << names[static_cast<int>(way)];
}

class UnlockKept : public testing::TestWithParam<WayOut> {};

// 60 stars, the hard level bought from the menu's start (BASIC on show, so PLAY is pressable),
// and the menu left half a second into the wait: 10 stars and the level open, spent once.
TEST_P(UnlockKept, StoredOnceWhicheverWayTheMenuIsLeftDuringTheWait) {
    const testing_support::TempDir data;
    data.write(std::string(runtime::SettingsFile::kFileName),
               R"({"version": 1, "ints": {"starsscore": 60}, "floats": {}})");
    {
        MenuStage stage(savedIn(data));
        stage.loadMenu();
        ASSERT_EQ(game::starscount::score, 60);
        stage.tap(kHard.button);
        ASSERT_EQ(stage.plays(kHard.accepted), 1);
        switch (GetParam()) {
            case WayOut::Play:
                stage.tap("PlayButton");
                ASSERT_EQ(stage.sceneName(), "SampleScene");
                stage.host().step(20);
                break;
            case WayOut::ProgramEnds:
                break;  // the stage ends here, as the program does
            case WayOut::PageHidden: {
                stage.host().session().setHidden(true);
                // The page may be closed now without another word: what it had is being
                // written (on the saving thread; waited for here, at most five seconds).
                Stored hidden = readStored(data.path());
                for (int i = 0; i < 500 && hidden.stars != 10; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    hidden = readStored(data.path());
                }
                EXPECT_EQ(hidden.stars, 10);
                EXPECT_EQ(hidden.unlocked, 0);
                stage.host().session().setHidden(false);
                stage.host().step(20);  // the wait ends after all
                break;
            }
            case WayOut::WaitEnds:
                stage.host().step(20);
                break;
        }
        EXPECT_EQ(game::starscount::score, 10);
    }
    const Stored stored = readStored(data.path());
    EXPECT_EQ(stored.stars, 10);
    EXPECT_EQ(stored.unlocked, 0);

    // The next run of the program: the level open, the stars spent once, the button gone.
    MenuStage next(savedIn(data));
    next.loadMenu();
    EXPECT_EQ(next.text("StarCount").text, "10");
    EXPECT_FALSE(next.active(kHard.button));
    next.tap("DifficultyButton");
    EXPECT_FALSE(next.active(kHard.lock));
    next.tap("PlayButton");
    EXPECT_EQ(next.sceneName(), "HardScene");
}

INSTANTIATE_TEST_SUITE_P(Table, UnlockKept,
                         testing::Values(WayOut::Play, WayOut::ProgramEnds, WayOut::PageHidden,
                                         WayOut::WaitEnds),
                         [](const auto& row) {
                             std::ostringstream name;
                             PrintTo(row.param, &name);
                             return name.str();
                         });

}  // namespace
