// The soak: the autoplayer plays game after game across the three levels, with every choice the
// game-over screen offers (a revive whose video is finished, skipped or failed; restart; menu),
// the settings file on disk all along. No error is logged, the heap stays flat from the 100th
// game to the last, and the stored bests, stars and locks are what the games played add up to,
// in memory and in the file a restarted program reads.
//
// ./test plays a few hundred games; MIRRORSTEP_SOAK_GAMES=2000 plays the long soak (README).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "bot/play_view.hpp"
#include "roster/roster.hpp"
#include "runtime/ui_layout.hpp"
#include "scenarios/game_fixture.hpp"
#include "scenarios/heap_meter.hpp"

namespace {

using game::bot::After;
using game::bot::Autoplayer;
using game::bot::BotOptions;
using game::bot::Level;
using game::bot::Miss;
namespace keys = game::keys;
namespace scenes = game::scenes;

constexpr int kDefaultGames = 300;
constexpr int kFlatFromGame = 100;
// How far the last hundred games' peak may sit above that of games 100 to 199 with nothing
// leaked: a buffer grows to a new capacity the first time a game needs it, and a sample may
// catch the settings writer thread holding its buffers. Measured with this test as it is, 300
// games each, several runs at once on the shared 15-core machine: 32 runs of the default build,
// 16 under ASan and 16 under TSan; the last hundred's peak rose at most 3,152 bytes above the
// early one (default build; ASan 1,825, TSan 208). Over 2,000 games (MIRRORSTEP_SOAK_GAMES) each
// hundred's peak stayed within 208 bytes (default), 2,581 (ASan) and 2,096 (TSan) of the others.
// About two and a half times the highest rise: a leak of 82 bytes a game shows in 300 games.
constexpr std::size_t kHeapSlackBytes = 8 * 1024;
constexpr int kHardPrice = 50;
constexpr int kCrazyPrice = 100;

enum class Choice { ReviveFinished, ReviveSkipped, ReviveFailed, Restart, Menu };
constexpr std::array kChoices{Choice::ReviveFinished, Choice::ReviveSkipped, Choice::ReviveFailed,
                              Choice::Restart, Choice::Menu};

int gamesToPlay() {
    const char* text = std::getenv("MIRRORSTEP_SOAK_GAMES");
    const int n = text != nullptr ? std::atoi(text) : kDefaultGames;
    return std::max(n, kFlatFromGame + 10);
}

int levelIndexOf(std::string_view scene) {
    if (scene == scenes::kEasyPlay || scene == scenes::kEasyRevive) return 0;
    if (scene == scenes::kHardPlay || scene == scenes::kHardRevive) return 1;
    if (scene == scenes::kCrazyPlay || scene == scenes::kCrazyRevive) return 2;
    return -1;
}

// What the autoplayer played, as it saw it.
struct Tally {
    int games = 0;
    int roundsCleared = 0;
    std::array<int, 3> best{};
    std::array<int, 3> gamesOfLevel{};
    std::array<int, kChoices.size()> choices{};
};

class Soak {
public:
    Soak() {
        game_.runtime().log().capture();
        EXPECT_TRUE(game_.host().loadScene(scenes::kMenu));
    }

    scenarios::GameFixture& game() { return game_; }

    // One game from wherever play stands (menu, play or revive scene) to its game-over screen.
    void playOne(int index) {
        BotOptions bot;
        bot.level = static_cast<Level>(index % 3);
        bot.rounds = 1 + index % 4;
        bot.rightStepsBeforeMiss = index % 3;
        bot.miss = index % 7 == 0 ? Miss::Wait : Miss::WrongTile;
        bot.after = After::Quit;
        Autoplayer player(bot);
        Autoplayer::Status status = game_.playToEnd(player);
        if (status == Autoplayer::Status::NotEnoughStars) {
            tally_.roundsCleared += player.roundsCleared();
            bot.level = Level::Easy;  // not enough stars yet: play the open level instead
            Autoplayer easy(bot);
            status = game_.playToEnd(easy);
            record(easy, status);
            return;
        }
        record(player, status);
    }

    // The game-over screen's choice; ends in a scene where the next game can start.
    void choose(Choice choice) {
        ++tally_.choices[static_cast<std::size_t>(choice)];
        runtime::Runtime& runtime = game_.runtime();
        const bool reviveOffered = runtime.scene().find("ReviveButton") != nullptr;
        switch (choice) {
            case Choice::ReviveFinished:
            case Choice::ReviveSkipped:
            case Choice::ReviveFailed: {
                if (!reviveOffered) return choose(Choice::Restart);  // a revive scene: no second
                ads().options().result =
                    choice == Choice::ReviveFinished  ? runtime::ShowResult::Finished
                    : choice == Choice::ReviveSkipped ? runtime::ShowResult::Skipped
                                                      : runtime::ShowResult::Failed;
                const std::uint64_t loads = runtime.sceneLoads();
                press("ReviveButton");
                game_.host().step(60);
                if (choice == Choice::ReviveFinished) {
                    EXPECT_EQ(runtime.sceneLoads(), loads + 1);
                    EXPECT_NE(runtime.sceneName().find("Revive"), std::string::npos);
                    return;
                }
                EXPECT_EQ(runtime.sceneLoads(), loads) << "no reward for a video not watched";
                return choose(tally_.games % 2 == 0 ? Choice::Restart : Choice::Menu);
            }
            case Choice::Restart:
            case Choice::Menu: {
                const std::uint64_t loads = runtime.sceneLoads();
                press(choice == Choice::Restart ? "RetryButton" : "MenuButton");
                for (int i = 0; i < 600 && runtime.sceneLoads() == loads; ++i) game_.host().step();
                EXPECT_EQ(runtime.sceneLoads(), loads + 1);
                return;
            }
        }
    }

    // Messages at warning or error level other than the game's own about the video.
    void checkLog() {
        static const std::set<std::string> expected{
            "Video failed to show", "The player skipped the video - DO NOT REWARD!"};
        for (const auto& e : game_.runtime().log().captured()) {
            if (e.level != runtime::LogLevel::Info && !expected.contains(e.message)) {
                ADD_FAILURE() << "game " << tally_.games << ": " << e.message;
            }
        }
        game_.runtime().log().clearCaptured();
    }

    const Tally& tally() const { return tally_; }

private:
    runtime::TestAds& ads() { return game_.ads(); }

    void record(const Autoplayer& player, Autoplayer::Status status) {
        ASSERT_EQ(status, Autoplayer::Status::Quit)
            << "game " << tally_.games << ": " << player.message();
        const int level = levelIndexOf(game_.runtime().sceneName());
        ASSERT_GE(level, 0) << game_.runtime().sceneName();
        ++tally_.games;
        ++tally_.gamesOfLevel[static_cast<std::size_t>(level)];
        tally_.roundsCleared += player.roundsCleared();
        auto& best = tally_.best[static_cast<std::size_t>(level)];
        best = std::max(best, player.lastScore());
    }

    // Waits for the button to be shown and pressable (an advert becomes ready after a moment),
    // then taps its centre.
    void press(std::string_view name) {
        runtime::Runtime& runtime = game_.runtime();
        for (int i = 0; i < 600; ++i) {
            runtime::GameObject* o = runtime.scene().find(name);
            const runtime::Button* b = o != nullptr ? o->get<runtime::Button>() : nullptr;
            if (b != nullptr && b->interactable && runtime::shownOnScreen(*o)) {
                if (auto rect = runtime::screenRect(*o, runtime.screenSize())) {
                    game_.host().tap(rect->centre());
                    game_.host().step(2);
                    return;
                }
            }
            game_.host().step();
        }
        ADD_FAILURE() << "game " << tally_.games << ": " << name << " never became pressable";
    }

    scenarios::GameFixture game_;
    Tally tally_;
};

// The stored values the tally stands for: bests per level, locks open exactly for the locked
// levels played, and stars that are every round cleared less what the unlocks cost.
void expectStoredProgress(const runtime::Settings& settings, const Tally& t, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(settings.getInt(keys::kHighscoreEasy, 0), t.best[0]);
    EXPECT_EQ(settings.getInt(keys::kHighscoreHard, 0), t.best[1]);
    EXPECT_EQ(settings.getInt(keys::kHighscoreCrazy, 0), t.best[2]);
    const bool hardOpen = settings.getInt(keys::kUnlocked, 1) == 0;
    const bool crazyOpen = settings.getInt(keys::kUnlocked2, 1) == 0;
    EXPECT_EQ(hardOpen, t.gamesOfLevel[1] > 0);
    EXPECT_EQ(crazyOpen, t.gamesOfLevel[2] > 0);
    const int spent = (hardOpen ? kHardPrice : 0) + (crazyOpen ? kCrazyPrice : 0);
    EXPECT_EQ(settings.getInt(keys::kStarsScore, -1), t.roundsCleared - spent);
}

TEST(Soak, ManyGamesOfEveryLevelAndChoiceKeepMemoryFlatAndProgressTrue) {
    const int games = gamesToPlay();
    Soak soak;
    std::vector<std::size_t> heapAtGameOver;
    heapAtGameOver.reserve(static_cast<std::size_t>(games));  // the samples must not grow the heap
    for (int i = 0; i < games; ++i) {
        soak.playOne(i);
        if (testing::Test::HasFatalFailure()) return;
        heapAtGameOver.push_back(scenarios::liveHeapBytes());
        soak.choose(kChoices[static_cast<std::size_t>(i) % kChoices.size()]);
        soak.checkLog();
        if (testing::Test::HasFailure()) return;
    }
    const Tally& t = soak.tally();
    for (int level = 0; level < 3; ++level) {
        EXPECT_GT(t.gamesOfLevel[static_cast<std::size_t>(level)], 0) << "level " << level;
    }
    for (std::size_t c = 0; c < kChoices.size(); ++c) EXPECT_GT(t.choices[c], 0) << "choice " << c;

    // Flat: the highest count at a game-over screen in the last hundred games is no higher than
    // in the hundred games from the 100th on (each window holds every level's screen).
    const auto peakOf = [&](std::size_t from, std::size_t to) {
        return *std::max_element(heapAtGameOver.begin() + static_cast<std::ptrdiff_t>(from),
                                 heapAtGameOver.begin() + static_cast<std::ptrdiff_t>(to));
    };
    const std::size_t n = heapAtGameOver.size();
    const std::size_t early = peakOf(kFlatFromGame, std::min<std::size_t>(kFlatFromGame + 100, n));
    const std::size_t late = peakOf(n - std::min<std::size_t>(100, n - kFlatFromGame), n);
    std::printf(
        "soak: %d games (easy %d, hard %d, crazy %d), %d rounds; heap at game over: "
        "peak %zu bytes in games %d-%d, %zu in the last 100; peak RSS %zu KiB\n",
        t.games, t.gamesOfLevel[0], t.gamesOfLevel[1], t.gamesOfLevel[2], t.roundsCleared, early,
        kFlatFromGame, kFlatFromGame + 99, late, scenarios::peakResidentBytes() / 1024);
    std::printf("soak: heap peak per hundred games from game %d:", kFlatFromGame);
    for (std::size_t from = kFlatFromGame; from < n; from += 100)
        std::printf(" %zu", peakOf(from, std::min(from + 100, n)));
    std::printf("\n");
    ASSERT_GT(early, 0u) << "the heap meter sees no allocation in this build";
    EXPECT_LE(late, early + kHeapSlackBytes);

    expectStoredProgress(soak.game().runtime().settings(), t, "in memory");
    soak.game().restartProgram();
    expectStoredProgress(soak.game().runtime().settings(), t, "read back from the file");
}

}  // namespace
