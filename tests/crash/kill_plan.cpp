/*
 * Draws the kill plans from one seeded generator and turns them into program arguments and a
 * readable line. The kind of moment follows a counter, while the delays, occurrence numbers and
 * autoplayer settings are random. Because all draws come from the same sequence, adding, removing
 * or reordering one changes the later plans of every seed.
 */
#include "crash/kill_plan.hpp"

#include <sstream>

namespace crash_tests {

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// Portable draws (the standard distributions differ between libraries).
int between(std::mt19937& random, int low, int high) {
    // Both ends are included, and low must not exceed high. For 1 to 4, a raw draw of 10 gives 10
    // % 4 = 2, so the result is 3.
    return low + static_cast<int>(random() % static_cast<std::uint32_t>(high - low + 1));
}

microseconds upTo(std::mt19937& random, microseconds longest) {
    return microseconds(between(random, 0, static_cast<int>(longest.count())));
}

}  // namespace

std::string momentName(KillMoment moment) {
    switch (moment) {
        case KillMoment::StartUp:
            return "start-up";
        case KillMoment::MidPlay:
            return "mid-play";
        case KillMoment::SceneLoad:
            return "scene load";
        case KillMoment::Save:
            return "save under way";
        case KillMoment::Replaced:
            return "file just replaced";
        case KillMoment::GameOver:
            return "game over";
    }
    return "?";
}

std::vector<std::string> BotRun::args() const {
    std::vector<std::string> a{
        "--level",     level, "--bot-rounds", std::to_string(rounds), "--bot-miss", miss,
        "--bot-after", after, "--seed",       std::to_string(seed)};
    // A revive run gets no game count, which matches mostRounds(): it reckons such a run as one
    // game of twice the rounds.
    if (after == "revive") {
        a.insert(a.end(), {"--ad-result", "finished"});
    } else {
        a.insert(a.end(), {"--bot-games", std::to_string(games)});
    }
    return a;
}

// Gives, for example, "kill at scene load #2 +1500 us; bot easy, 3 rounds, after menu x2, miss
// wait, seed 7". Parts that the plan does not use are left out.
std::string RunPlan::describe() const {
    std::ostringstream text;
    text << "kill at " << momentName(moment);
    if (moment != KillMoment::StartUp && moment != KillMoment::MidPlay) text << " #" << nth;
    text << " +" << delay.count() << " us; bot " << bot.level << ", " << bot.rounds
         << " rounds, after " << bot.after;
    if (bot.after != "revive") text << " x" << bot.games;
    text << ", miss " << bot.miss << ", seed " << bot.seed;
    return text.str();
}

RunPlan KillPlanner::next() {
    std::mt19937& random = random_;
    // Listing "easy" twice gives it half of the draws.
    const char* levels[] = {"easy", "easy", "hard", "crazy"};
    const char* afters[] = {"restart", "menu", "revive"};
    const char* misses[] = {"wrong", "wait"};
    RunPlan p;
    // The cast relies on the enum running from 0 without gaps and on kKillMoments matching its
    // length.
    p.moment = static_cast<KillMoment>(planned_++ % kKillMoments);
    switch (p.moment) {
        case KillMoment::StartUp:  // the window opening, the art, the menu's load
            p.delay = upTo(random, milliseconds(300));
            break;
        case KillMoment::MidPlay:
            // Lands between 300 and 4000 ms, starting where the start-up range ends.
            p.delay = milliseconds(300) + upTo(random, milliseconds(3700));
            break;
        case KillMoment::SceneLoad:
            p.nth = between(random, 1, 4);
            p.delay = upTo(random, microseconds(3000));
            break;
        case KillMoment::Save:  // the temporary file is there: the write and sync follow
            p.nth = between(random, 1, 4);
            p.delay = upTo(random, microseconds(500));
            break;
        case KillMoment::Replaced:  // just renamed, the folder not yet synced
            // The delay stays at zero, so the kill follows as soon as the event is seen.
            p.nth = between(random, 1, 4);
            break;
        case KillMoment::GameOver:  // the screen, the pause, the tap and the load after
            p.nth = between(random, 1, 2);
            p.delay = upTo(random, milliseconds(800));
            break;
    }
    p.bot.level = levels[between(random, 0, 3)];
    p.bot.rounds = between(random, 1, 6);
    p.bot.games = between(random, 1, 4);
    p.bot.after = afters[between(random, 0, 2)];
    p.bot.miss = misses[between(random, 0, 1)];
    p.bot.seed = static_cast<std::uint32_t>(random());
    return p;
}

}  // namespace crash_tests
