// The star count: the counter's start and every-frame store, a star earned at a round clear,
// and stars that outlive a menu visit and a restart of the program.
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <optional>
#include <string>

#include "menu/starscount.hpp"
#include "menu_stage.hpp"
#include "support/temp_dir.hpp"

namespace {

using menu_testing::MenuStage;

constexpr int kMax = std::numeric_limits<int>::max();

struct CounterCase {
    const char* name;
    std::optional<int> stored;
    int running;  // the class-wide count when the menu starts
    int count;    // what the counter takes, shows and stores
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class StarCounter : public testing::TestWithParam<CounterCase> {};

TEST_P(StarCounter, TakesTheStoredCountAndShowsAndStoresItFromTheFirstFrame) {
    const CounterCase& c = GetParam();
    MenuStage stage;
    game::starscount::score = c.running;
    if (c.stored) stage.settings().setInt("starsscore", *c.stored);
    stage.loadMenu();
    EXPECT_EQ(game::starscount::score, c.count);
    EXPECT_EQ(stage.text("StarCount").text, std::to_string(c.count));
    EXPECT_TRUE(stage.settings().hasInt("starsscore"));
    EXPECT_EQ(stage.settings().getInt("starsscore", 0), c.count);
}

INSTANTIATE_TEST_SUITE_P(Table, StarCounter,
                         testing::Values(CounterCase{"FirstRun", {}, 0, 0},
                                         CounterCase{"NothingStoredKeepsTheRunningCount", {}, 3, 3},
                                         CounterCase{"StoredCountWins", 7, 3, 7},
                                         CounterCase{"NegativeWithMinusSign", -40, 0, -40},
                                         CounterCase{"Largest", kMax, 0, kMax}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(EarnStar, AddsOneToTheStoredCountAndTakesItAsTheRunningCount) {
    struct Case {
        std::optional<int> stored;
        int running;
        int earned;
    };
    const Case cases[] = {{{}, 0, 1}, {{}, 4, 5}, {9, 9, 10}, {-3, -3, -2}, {kMax, kMax, kMax}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.running);
        runtime::Settings settings;
        if (c.stored) settings.setInt("starsscore", *c.stored);
        game::starscount::score = c.running;
        game::starscount::earnStar(settings);
        EXPECT_EQ(game::starscount::score, c.earned);
        EXPECT_EQ(settings.getInt("starsscore", 0), c.earned);
    }
    game::starscount::score = 0;
}

// Three rounds cleared in a game that sets no new best: nothing but the round clears stores
// a count, and the stars must still be there at the next menu and after a restart.
TEST(EarnStar, StarsOfAGameWithoutANewBestSurviveAMenuVisitAndARestart) {
    testing_support::TempDir data;
    hosts::HeadlessOptions options;
    options.dataDir = data.path();
    {
        MenuStage stage(options);
        stage.loadMenu();
        ASSERT_TRUE(stage.host().loadScene("SampleScene"));
        for (int round = 0; round < 3; ++round) {
            stage.host().step(10);
            game::starscount::earnStar(stage.settings());
        }
        stage.loadMenu();
        EXPECT_EQ(game::starscount::score, 3);
        EXPECT_EQ(stage.text("StarCount").text, "3");
        EXPECT_EQ(stage.settings().getInt("starsscore", 0), 3);
    }                              // the host saves its settings as the program ends
    MenuStage restarted(options);  // a new run: the class-wide count is 0 again
    ASSERT_EQ(game::starscount::score, 0);
    restarted.loadMenu();
    EXPECT_EQ(game::starscount::score, 3);
    EXPECT_EQ(restarted.text("StarCount").text, "3");
}

}  // namespace
