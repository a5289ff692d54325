// The autoplayer: plays the game through the real input path, as a player would. Each frame it
// looks at the scene on show and taps where it wants: at the projected screen positions of the
// tiles of the guide's expected path, and inside the screen rectangles of buttons.
//
//   Autoplayer bot(options);
//   while (bot.think(runtime, tap) == Autoplayer::Status::Running) host.step();
//
// It starts from the menu, picks (and if need be unlocks) its level, clears `rounds` rounds in
// every game, then misses on purpose (after `rightStepsBeforeMiss` right steps of the next round)
// and does `after` on the game-over screen.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "runtime/ads.hpp"
#include "runtime/runtime.hpp"

namespace game::bot {

enum class Level { Easy, Hard, Crazy };
enum class Miss { WrongTile, Wait };
enum class After { Quit, Revive, Restart, Menu };

struct BotOptions {
    Level level = Level::Easy;
    int rounds = 3;
    Miss miss = Miss::WrongTile;
    // Right steps the autoplayer still takes in the round it misses; held below the round's
    // path length, so the miss always falls in that round.
    int rightStepsBeforeMiss = 0;
    After after = After::Quit;
    int games = 1;
};

class Autoplayer {
public:
    enum class Status { Running, Quit, NotEnoughStars, Stuck };
    using Tap = std::function<void(runtime::Vec2)>;

    explicit Autoplayer(BotOptions options) : options_(options) {}

    // Decides this frame's taps (at most one) and says whether to go on.
    Status think(runtime::Runtime& runtime, const Tap& tap);

    int roundsCleared() const { return roundsTotal_; }
    int lastScore() const { return lastScore_; }
    // "wrong-tile" or "time" for the last game over seen, if any.
    const std::optional<std::string>& lastGameOver() const { return lastGameOver_; }
    // Why it stopped, when that was not a plain quit.
    const std::string& message() const { return message_; }

private:
    Status thinkMenu(runtime::Runtime& runtime, const Tap& tap);
    Status thinkPlay(runtime::Runtime& runtime, const Tap& tap);
    Status afterGameOver(runtime::Runtime& runtime, const Tap& tap);
    bool tapButton(runtime::Runtime& runtime, std::string_view name, const Tap& tap);
    void tapped() { cooldown_ = 2; }

    BotOptions options_;
    std::string scene_;
    std::uint64_t sceneLoads_ = 0;
    int framesInScene_ = 0;
    double secondsSinceProgress_ = 0.0;
    bool playSeen_ = false;       // this scene's play state was looked at before
    std::size_t pathPoints_ = 0;  // of the guide's expected path, as last seen
    float barElapsed_ = 0.0f;     // of the countdown bar, as last seen
    int cooldown_ = 0;

    int roundsInScene_ = 0;
    int roundsTotal_ = 0;
    int gamesStarted_ = 0;
    int lastScore_ = 0;
    bool lastTimerstop_ = false;
    bool gameOverSeen_ = false;
    double secondsSinceGameOver_ = 0.0;
    bool revivePressed_ = false;
    double secondsSinceRevive_ = 0.0;
    bool unlockPressed_ = false;
    std::optional<runtime::Vec3> lastTile_;
    std::optional<std::string> lastGameOver_;
    std::string message_;
};

std::string_view levelLabel(Level level);

}  // namespace game::bot
