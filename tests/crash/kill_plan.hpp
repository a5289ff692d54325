// The seeded plan of a series of kills: for each run of the window host, how the autoplayer
// plays (level, rounds per game, games, what it does at the game over, how it misses) and the
// moment the run is killed: at start-up, in the middle of play, at a scene load, while a save is
// under way, just after a save replaced the file, or on the game-over screen. The same seed gives
// the same plan; the moments themselves follow the program's real timing.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace crash_tests {

enum class KillMoment { StartUp, MidPlay, SceneLoad, Save, Replaced, GameOver };
inline constexpr int kKillMoments = 6;

std::string momentName(KillMoment moment);

struct BotRun {
    std::string level;  // easy, hard, crazy
    int rounds = 1;
    int games = 1;      // with restart or menu after each game over
    std::string after;  // restart, menu, revive
    std::string miss;   // wrong, wait
    std::uint32_t seed = 1;

    // The most rounds the run can clear, so the most stars it can earn: a revive plays one game
    // on in its revive scene, `rounds` more.
    int mostRounds() const { return after == "revive" ? 2 * rounds : games * rounds; }
    // The most one of its games can score.
    int highestScore() const { return after == "revive" ? 2 * rounds : rounds; }
    // The program's arguments after --bot.
    std::vector<std::string> args() const;
};

struct RunPlan {
    KillMoment moment = KillMoment::MidPlay;
    // StartUp and MidPlay: the kill comes this long after the start. The others: this long after
    // the `nth` time the moment comes.
    std::chrono::microseconds delay{0};
    int nth = 1;
    BotRun bot;

    std::string describe() const;
};

// Plans run after run from a seed. Every kind of moment comes in turn, so any kKillMoments runs
// in a row cover them all.
class KillPlanner {
public:
    explicit KillPlanner(std::uint32_t seed) : random_(seed) {}
    RunPlan next();

private:
    std::mt19937 random_;
    int planned_ = 0;
};

// If a moment never comes (the run ends first, or it plays on without it), the kill comes this
// long after the start anyway.
inline constexpr std::chrono::milliseconds kLongestRun{8000};

}  // namespace crash_tests
