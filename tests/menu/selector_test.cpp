// The level selector and the play button: the look and lock state after each tap, from every
// starting lock state, the menu start, and which scene the play button loads.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "menu/play.hpp"
#include "menu_stage.hpp"

namespace {

using menu_testing::MenuStage;
using runtime::Colour;
using runtime::colourFromBytes;

// What the menu shows for one selector state.
struct Shown {
    const char* label;
    Colour labelColour;  // the selector's label and the play button's label
    const char* background;
    // The play button picks its scene by this value: 0 loads SampleScene, 1 HardScene and 2
    // CrazyScene.
    float mode;
    Colour sphere;
    bool playable;
    bool hardLock;
    bool crazyLock;
};

const Colour kWhite = colourFromBytes(255, 255, 255, 255);
// The menu as scene data starts it: no look applied.
const Shown kStart{"SELECT", kWhite, "start_background", 0.0f, colourFromBytes(1, 2, 3, 4), true,
                   false,    false};
// Differs from kStart in its look but shares mode 0, so PLAY loads the same scene before the first
// tap and after a full cycle.
const Shown kEasy{"BASIC",
                  colourFromBytes(15, 93, 88, 255),
                  "easy",
                  0.0f,
                  colourFromBytes(37, 215, 162, 0),
                  true,
                  false,
                  false};
const Shown kHardOpen{"MEDIUM",
                      colourFromBytes(19, 40, 60, 255),
                      "hard",
                      1.0f,
                      colourFromBytes(108, 45, 195, 0),
                      true,
                      false,
                      false};
// A locked level keeps the look and the mode of the open one; only the last three fields differ.
// Mode is 1 even while locked, so it is the disabled play button that keeps the player out.
const Shown kHardLocked{"MEDIUM",
                        colourFromBytes(19, 40, 60, 255),
                        "hard",
                        1.0f,
                        colourFromBytes(108, 45, 195, 0),
                        false,
                        true,
                        false};
const Shown kCrazyOpen{"HARD",
                       colourFromBytes(0, 0, 0, 255),
                       "dark",
                       2.0f,
                       colourFromBytes(167, 145, 183, 0),
                       true,
                       false,
                       false};
const Shown kCrazyLocked{"HARD",
                         colourFromBytes(0, 0, 0, 255),
                         "dark",
                         2.0f,
                         colourFromBytes(167, 145, 183, 0),
                         false,
                         false,
                         true};

// nextX is the level the next tap will apply, not the one on show: with the hard look on show, x
// is already 2. Before any tap it is 1, so the first tap goes to hard and easy comes round third.
void expectShown(MenuStage& stage, const Shown& want, float nextX) {
    EXPECT_EQ(stage.text("DifficultyButton").text, want.label);
    EXPECT_EQ(stage.text("DifficultyButton").colour, want.labelColour);
    EXPECT_EQ(stage.text("PlayButton").colour, want.labelColour);
    EXPECT_EQ(stage.object("Background").get<runtime::Image>()->sprite.name, want.background);
    EXPECT_EQ(stage.selector().mode, want.mode);
    EXPECT_EQ(stage.object("MenuSphere").get<runtime::Renderer>()->colour, want.sphere);
    EXPECT_EQ(stage.interactable("PlayButton"), want.playable);
    EXPECT_EQ(stage.active("HardLock"), want.hardLock);
    EXPECT_EQ(stage.active("CrazyLock"), want.crazyLock);
    EXPECT_EQ(stage.selector().x, nextX);
}

struct Step {
    const Shown* shown;
    float nextX;
};

// A flag of 1 means locked and 0 unlocked. An empty optional leaves the key out of storage, which
// is not the same as storing 0.
struct LockCase {
    const char* name;
    std::optional<int> storedHard;   // "unlocked"
    std::optional<int> storedCrazy;  // "unlocked2"
    int runHard;                     // the lock flags as this run holds them before the menu starts
    int runCrazy;
    // Element 0 is checked before any tap, so a row with n taps has n + 1 entries.
    std::vector<Step> afterTaps;  // the menu start, then each tap on the selector
};

// GoogleTest finds this overload through the type's namespace and prints the row's name in place
// of its raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row walks x through 1, 2, 0 and back to 1. In FirstRun the taps show hard locked, crazy
// locked, easy, then hard locked again. With 7 stored for hard, the first tap leaves the start
// look in place and the fourth leaves the easy look, yet x still becomes 2 both times.
const LockCase kLockCases[] = {
    {"FirstRun",
     {},
     {},
     1,
     1,
     {{&kStart, 1}, {&kHardLocked, 2}, {&kCrazyLocked, 0}, {&kEasy, 1}, {&kHardLocked, 2}}},
    {"StoredHardUnlocked",
     0,
     {},
     1,
     1,
     {{&kStart, 1}, {&kHardOpen, 2}, {&kCrazyLocked, 0}, {&kEasy, 1}}},
    {"BothStoredUnlocked",
     0,
     0,
     1,
     1,
     {{&kStart, 1}, {&kHardOpen, 2}, {&kCrazyOpen, 0}, {&kEasy, 1}}},
    // Nothing stored: a flag keeps what this run set it to.
    {"HardUnlockedEarlierThisRun",
     {},
     {},
     0,
     1,
     {{&kStart, 1}, {&kHardOpen, 2}, {&kCrazyLocked, 0}}},
    // A stored value the game never writes: that level's step applies nothing, x moves on.
    {"StoredHardNeitherZeroNorOne",
     7,
     {},
     1,
     1,
     {{&kStart, 1}, {&kStart, 2}, {&kCrazyLocked, 0}, {&kEasy, 1}, {&kEasy, 2}}},
    {"StoredCrazyNeitherZeroNorOne",
     {},
     -1,
     1,
     1,
     {{&kStart, 1}, {&kHardLocked, 2}, {&kHardLocked, 0}, {&kEasy, 1}}},
};

class SelectorCycle : public testing::TestWithParam<LockCase> {};

TEST_P(SelectorCycle, ShowsEachLevelsLookAndLockState) {
    const LockCase& c = GetParam();
    MenuStage stage;
    // The flags are class-wide, so they are set for every row, and before loadMenu, because the
    // menu start replaces them with any stored value.
    game::Difficulty::unlock = c.runHard;
    game::Difficulty::unlock2 = c.runCrazy;
    if (c.storedHard) stage.settings().setInt("unlocked", *c.storedHard);
    if (c.storedCrazy) stage.settings().setInt("unlocked2", *c.storedCrazy);
    stage.loadMenu();
    for (std::size_t i = 0; i < c.afterTaps.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "menu start" : "after tap " + std::to_string(i));
        if (i > 0) stage.tap("DifficultyButton");
        expectShown(stage, *c.afterTaps[i].shown, c.afterTaps[i].nextX);
    }
    // The menu start copies a stored value as it is, even 7 or -1, and with nothing stored the
    // flag keeps the run's value. Taps change neither flag.
    EXPECT_EQ(game::Difficulty::unlock, c.storedHard.value_or(c.runHard));
    EXPECT_EQ(game::Difficulty::unlock2, c.storedCrazy.value_or(c.runCrazy));
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Table, SelectorCycle, testing::ValuesIn(kLockCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Selector, EveryMenuVisitRereadsTheStoredLocksAndStartsAgainAtHard) {
    MenuStage stage;
    stage.loadMenu();
    stage.tap("DifficultyButton");
    expectShown(stage, kHardLocked, 2);
    // Between visits the hard level gets stored as unlocked.
    ASSERT_TRUE(stage.host().loadScene("SampleScene"));
    // Runs a frame in the other scene, so the menu is really left before the stored lock changes.
    stage.host().step();
    stage.settings().setInt("unlocked", 0);
    stage.loadMenu();
    // The earlier visit ended with x at 2 and the hard look on show; the new visit must carry over
    // neither.
    expectShown(stage, kStart, 1);
    stage.tap("DifficultyButton");
    expectShown(stage, kHardOpen, 2);
}

struct PlayCase {
    int selectorTaps;
    const char* scene;
};

void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.selectorTaps << " taps -> " << c.scene;
}

class PlayButtonLevels : public testing::TestWithParam<PlayCase> {};

// Both levels are stored as unlocked, because a locked one would turn the play button off and the
// tap would load nothing.
TEST_P(PlayButtonLevels, LoadsThePlaySceneOfTheLevelOnShow) {
    MenuStage stage;
    stage.settings().setInt("unlocked", 0);
    stage.settings().setInt("unlocked2", 0);
    stage.loadMenu();
    for (int i = 0; i < GetParam().selectorTaps; ++i) stage.tap("DifficultyButton");
    stage.tap("PlayButton");
    EXPECT_EQ(stage.sceneName(), GetParam().scene);
}

// No taps and three taps both give SampleScene: the first from the menu's starting mode 0, the
// second after hard and crazy have wrapped round to easy.
INSTANTIATE_TEST_SUITE_P(Table, PlayButtonLevels,
                         testing::Values(PlayCase{0, "SampleScene"}, PlayCase{1, "HardScene"},
                                         PlayCase{2, "CrazyScene"}, PlayCase{3, "SampleScene"}),
                         [](const testing::TestParamInfo<PlayCase>& p) {
                             // Named by tap count, since SampleScene occurs twice and test names
                             // may not repeat.
                             return "taps" + std::to_string(p.param.selectorTaps);
                         });

TEST(PlayButton, PlaysTheSoundAtTheStoredVolumeBeforeTheLoad) {
    MenuStage stage;
    stage.settings().setFloat("volume", 0.25f);
    stage.loadMenu();
    // Called directly rather than tapped, so that the sound, volume and label can be checked while
    // the menu is still loaded.
    stage.object("PlayButton").behaviour<game::Play>()->PlayGame();
    EXPECT_EQ(stage.runtime().listenerVolume(), 0.25f);
    EXPECT_EQ(stage.text("PlayButton").fontSize, 120.0f);
    EXPECT_EQ(stage.object("PlaySound").get<runtime::AudioSource>()->clip, "play");
    EXPECT_EQ(stage.plays("PlaySound"), 1);
    EXPECT_EQ(stage.sceneName(), "Menu");  // the load takes effect after the frame
    stage.host().step();
    EXPECT_EQ(stage.sceneName(), "SampleScene");
}

TEST(PlayButton, CannotBePressedWhileALockedLevelIsOnShow) {
    MenuStage stage;
    stage.loadMenu();
    stage.tap("DifficultyButton");
    // The hard level is on show and locked, so this tap must not reach PlayGame: no sound and no
    // load.
    stage.tap("PlayButton");
    EXPECT_EQ(stage.sceneName(), "Menu");
    EXPECT_EQ(stage.plays("PlaySound"), 0);
    // A mode that names no level (scene data) loads nothing.
    stage.selector().mode = 1.5f;
    // The direct call goes round the disabled button, so here it is the mode alone that decides.
    // 1.5 lies between hard and crazy and must not be rounded to either.
    stage.object("PlayButton").behaviour<game::Play>()->PlayGame();
    stage.host().step();
    EXPECT_EQ(stage.sceneName(), "Menu");
}

}  // namespace
