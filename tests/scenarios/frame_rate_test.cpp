// Play holds at the frame rates of real displays: on every level, the autoplayer clears thirty
// rounds of the real scenes without a fault, and the wrong tile it then taps on purpose ends the
// game at that very step, by the tile and not by the clock. Steady and wandering frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameflow/countdown_bar.hpp"
#include "player/player_piece.hpp"
#include "roster/roster.hpp"
#include "round/guide.hpp"
#include "scenarios/game_fixture.hpp"

namespace {

using game::bot::After;
using game::bot::Autoplayer;
using game::bot::BotOptions;
using game::bot::Level;
namespace keys = game::keys;

constexpr int kRounds = 30;
constexpr int kRightStepsBeforeMiss = 2;  // the miss is the third step of round 31

struct RateCase {
    Level level;
    int hertz;
    float jitter;  // fraction of the frame time either side
};

std::string nameOf(const RateCase& c) {
    const char* level = c.level == Level::Easy ? "Easy" : c.level == Level::Hard ? "Hard" : "Crazy";
    std::string name = std::string(level) + "_" + std::to_string(c.hertz) + "Hz";
    if (c.jitter > 0.0f) {
        name += "_Jitter" + std::to_string(static_cast<int>(std::lround(c.jitter * 100.0f)));
    }
    return name;
}

std::string caseName(const testing::TestParamInfo<RateCase>& info) {
    return nameOf(info.param);
}

void PrintTo(const RateCase& c, std::ostream* out) {
    *out << nameOf(c);
}

std::vector<RateCase> allCases() {
    std::vector<RateCase> cases;
    for (Level level : {Level::Easy, Level::Hard, Level::Crazy}) {
        for (int hertz : {30, 60, 72, 75, 90, 120, 144, 165, 240}) {
            cases.push_back({level, hertz, 0.0f});
        }
        for (int hertz : {60, 144}) cases.push_back({level, hertz, 0.25f});
    }
    return cases;
}

// What the lost game left in its scene: the player piece's steps against the expected path.
struct Outcome {
    int stepsTaken = 0;
    int stepsMatching = 0;        // leading steps equal to the expected path, exactly
    bool lastStepMatches = true;  // the final step
    int rightInLastRound = 0;
    bool wrongStep = false;
    bool timeUp = false;
};

template <class Guide, class Piece, class Bar>
bool readOutcome(runtime::Scene& scene, Outcome& out) {
    runtime::GameObject* sphere = scene.find(game::objects::kGuide);
    runtime::GameObject* character = scene.find(game::objects::kPlayerPiece);
    runtime::GameObject* timer = scene.find(game::objects::kTimer);
    if (sphere == nullptr || character == nullptr || timer == nullptr) return false;
    const Guide* guide = sphere->behaviour<Guide>();
    const Piece* piece = character->behaviour<Piece>();
    const Bar* bar = timer->behaviour<Bar>();
    if (guide == nullptr || piece == nullptr || bar == nullptr) return false;
    out.stepsTaken = piece->moves;
    const auto& taken = piece->arrayList2;
    const auto& expected = guide->arrayList;
    while (static_cast<std::size_t>(out.stepsMatching) < taken.size() &&
           static_cast<std::size_t>(out.stepsMatching) < expected.size() &&
           taken[static_cast<std::size_t>(out.stepsMatching)] ==
               expected[static_cast<std::size_t>(out.stepsMatching)]) {
        ++out.stepsMatching;
    }
    out.lastStepMatches = static_cast<std::size_t>(out.stepsMatching) == taken.size();
    out.rightInLastRound = piece->ClearMeter;
    out.wrongStep = piece->isOver;
    out.timeUp = bar->isOver;
    return true;
}

Outcome outcomeOf(runtime::Scene& scene, Level level) {
    Outcome out;
    switch (level) {
        case Level::Easy:
            readOutcome<game::NewBehaviourScript, game::Character, game::TimerEasy>(scene, out);
            break;
        case Level::Hard:
            readOutcome<game::NewBehaviourScript2, game::Character2, game::TimerHard>(scene, out);
            break;
        case Level::Crazy:
            readOutcome<game::NewBehaviourScript3, game::Character3, game::TimerCrazy>(scene, out);
            break;
    }
    return out;
}

// Steps of the first `rounds` rounds: the path length is floor(moves123), which grows by
// single-precision sums of 0.2 from 3.
int stepsOfRounds(int rounds) {
    int steps = 0;
    float moves123 = 3.0f;
    for (int r = 0; r < rounds; ++r) {
        steps += static_cast<int>(std::floor(moves123));
        moves123 = moves123 + 0.2f;
    }
    return steps;
}

class FrameRate : public testing::TestWithParam<RateCase> {};

TEST_P(FrameRate, PerfectPlayClearsThirtyRoundsAndTheWrongTileLosesAtItsStep) {
    const RateCase c = GetParam();
    hosts::HeadlessOptions options;
    options.dt = 1.0f / static_cast<float>(c.hertz);
    options.dtJitter = c.jitter;
    options.seed = static_cast<std::uint32_t>(c.hertz);
    scenarios::GameFixture game(options);
    game.runtime().settings().setInt(keys::kUnlocked, 0);
    game.runtime().settings().setInt(keys::kUnlocked2, 0);
    ASSERT_TRUE(game.host().loadScene(game::scenes::kMenu));

    BotOptions bot;
    bot.level = c.level;
    bot.rounds = kRounds;
    bot.rightStepsBeforeMiss = kRightStepsBeforeMiss;
    bot.after = After::Quit;
    Autoplayer player(bot);
    ASSERT_EQ(game.playToEnd(player), Autoplayer::Status::Quit) << player.message();

    EXPECT_EQ(player.roundsCleared(), kRounds);
    EXPECT_EQ(player.lastScore(), kRounds);
    EXPECT_EQ(player.lastGameOver(), "wrong-tile");
    const Outcome out = outcomeOf(game.runtime().scene(), c.level);
    const int stepsBeforeMiss = stepsOfRounds(kRounds) + kRightStepsBeforeMiss;
    EXPECT_EQ(out.stepsTaken, stepsBeforeMiss + 1) << "no step after the wrong one";
    EXPECT_EQ(out.stepsMatching, stepsBeforeMiss) << "every right step was judged right";
    EXPECT_FALSE(out.lastStepMatches);
    EXPECT_EQ(out.rightInLastRound, kRightStepsBeforeMiss);
    EXPECT_TRUE(out.wrongStep);
    EXPECT_FALSE(out.timeUp);
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameRate, testing::ValuesIn(allCases()), caseName);

// A hop longer than three minutes (a revive scene carrying a hop of 1000 s): the demonstration
// shows its first tile and then nothing happens; the autoplayer, with nothing to tap, gives up
// after three minutes of play, however many frames those are. (A long demonstration of many
// hops is no reason to: see the journey tests.)
TEST(AutoplayerPatience, GivesUpAfterThreeMinutesOfPlayAtEveryFrameRate) {
    for (int hertz : {30, 240}) {
        hosts::HeadlessOptions options;
        options.dt = 1.0f / static_cast<float>(hertz);
        scenarios::GameFixture game(options);
        game.runtime().settings().setFloat(keys::kMoves123, 100.0f);
        game.runtime().settings().setFloat(keys::kMovementDuration, 1000.0f);
        ASSERT_TRUE(game.host().loadScene(game::scenes::kEasyRevive));
        Autoplayer player(BotOptions{});
        EXPECT_EQ(game.playToEnd(player), Autoplayer::Status::Stuck) << hertz << " Hz";
        const double seconds =
            static_cast<double>(game.host().framesRun()) * static_cast<double>(options.dt);
        EXPECT_NEAR(seconds, 180.0, 0.1) << hertz << " Hz";
    }
}

}  // namespace
