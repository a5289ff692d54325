// The window host killed with SIGKILL at any moment of play, run after run on one data folder,
// the autoplayer playing and the settings persister saving as it goes. After every kill the
// stored settings load (nothing kept aside as damaged, at most the one temporary file of a save
// the kill cut short), no best goes back, no open level locks again, and the stars earned (held
// plus spent on unlocks) never fall and rise by no more than the run's rounds could earn. A run
// that ends before its kill must match its own report exactly; so must a last run played to its
// end, which also leaves no temporary file behind.
//
// MIRRORSTEP_CRASH_KILLS sets the number of kills, 10 when unset: the default test preset makes
// the long series of 100 (CMakePresets.json), the sanitizer presets keep the short one, which is
// enough for a sanitizer to see the kills' code paths. MIRRORSTEP_CRASH_SEED changes the plan,
// MIRRORSTEP_CRASH_TRACE=1 prints each run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "crash/kill_plan.hpp"
#include "crash/kill_run.hpp"
#include "crash/stored_progress.hpp"
#include "support/temp_dir.hpp"

namespace crash_tests {
namespace {

constexpr int kDefaultKills = 10;
constexpr std::uint32_t kDefaultSeed = 20261224;
// Progress the folder starts with (a headless run): enough stars for both unlocks, so the kills
// also meet the menu's 3.5 s unlock.
constexpr int kStartRounds = 5;
constexpr int kStartGames = 30;

int envNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// Warnings and errors of the log, and the program's own one-line complaints, except the one a
// locked level with too few stars gives (exit status 3).
std::vector<std::string> logProblems(const std::vector<std::string>& log) {
    std::vector<std::string> problems;
    for (const std::string& line : log) {
        const bool complaint =
            line.starts_with("mirrorstep:") && line.find("level is locked") == std::string::npos;
        if (line.starts_with("[warning]") || line.starts_with("[error]") || complaint)
            problems.push_back(line);
    }
    return problems;
}

// What the log says besides information (a sanitizer's report, say).
std::string notableLines(const std::vector<std::string>& log) {
    std::string text;
    for (const std::string& line : log) {
        if (!line.starts_with("[info]")) text += line + "\n";
    }
    return text;
}

// A run that ended by itself says in its report what it played: the folder must hold exactly
// that.
void expectMatchesReport(const RunOutcome& run, const StoredProgress& before,
                         const StoredProgress& after) {
    EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 3)
        << "exit status " << run.exitStatus << ":\n"
        << notableLines(run.log);
    const auto report = nlohmann::json::parse(run.report, nullptr, false);
    ASSERT_TRUE(report.is_object()) << "no report: " << run.report;
    EXPECT_EQ(after.earned() - before.earned(), report.value("rounds", -1));
    EXPECT_EQ(after.stars, report.value("stars", -1));
    const nlohmann::json best = report.value("best", nlohmann::json::object());
    for (std::size_t level = 0; level < kLevelNames.size(); ++level)
        EXPECT_EQ(after.best[level], best.value(kLevelNames[level], -1)) << kLevelNames[level];
    EXPECT_EQ(after.temporaryFiles, 0);
}

// The offscreen driver or a GL ES 2 context missing: the one-line reason, else empty. The try
// runs on a folder of its own.
std::string windowUnavailable(Folders folders) {
    folders.data = folders.scratch / "probe";
    const RunOutcome probe = runToEnd(folders, {"--frames", "1", "--size", "64x64"});
    if (probe.exitStatus != 1 || probe.log.empty()) return {};
    const std::string& line = probe.log.back();
    const bool noWindow =
        line.find("no display") != std::string::npos || line.find("context") != std::string::npos;
    return noWindow ? line : std::string();
}

struct Tally {
    int runs = 0, endedFirst = 0, momentMissed = 0, loaded = 0, keptAside = 0, bestsBack = 0,
        starsOutOfBounds = 0, logged = 0, tempLeft = 0;
    std::map<KillMoment, int> kills;

    int killed() const {
        int n = 0;
        for (const auto& entry : kills) n += entry.second;
        return n;
    }
    std::string killsByMoment() const {
        std::string text;
        for (const auto& [moment, count] : kills)
            text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + momentName(moment);
        return text;
    }
};

// The series so far on one folder: the last state that loaded, the most one game could score.
struct Series {
    std::filesystem::path data;
    StoredProgress stored;
    int highestScore = 0;
    Tally tally;
};

// Everything a run may and may not have done to the folder.
void checkRun(const RunPlan& plan, const RunOutcome& run, Series& series) {
    Tally& tally = series.tally;
    ++tally.runs;
    EXPECT_TRUE(run.groupGone) << "a process of the program's group outlived the kill";
    if (run.killed) {
        ++tally.kills[plan.moment];
    } else {
        ++tally.endedFirst;
    }
    if (!run.momentCame) ++tally.momentMissed;
    series.highestScore = std::max(series.highestScore, plan.bot.highestScore());
    const StoredProgress after = readStoredProgress(series.data);

    const std::vector<std::string> logged = logProblems(run.log);
    EXPECT_TRUE(logged.empty()) << testing::PrintToString(logged);
    tally.logged += logged.empty() ? 0 : 1;
    EXPECT_TRUE(after.loads()) << (after.present ? after.damage : "settings.json is gone");
    tally.loaded += after.loads() ? 1 : 0;
    EXPECT_TRUE(after.keptAside.empty()) << testing::PrintToString(after.keptAside);
    tally.keptAside += after.keptAside.empty() ? 0 : 1;
    // Each start removes what an earlier kill left, and only one save is ever under way.
    EXPECT_LE(after.temporaryFiles, 1);
    tally.tempLeft += after.temporaryFiles > 0 ? 1 : 0;
    if (!after.loads()) return;  // the last good state stays the one to compare with

    const std::vector<std::string> problems =
        progressProblems(series.stored, after, plan.bot.mostRounds(), series.highestScore);
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
    for (const std::string& problem : problems) {
        if (problem.find("best") != std::string::npos) {
            ++tally.bestsBack;
        } else {
            ++tally.starsOutOfBounds;
        }
    }
    if (!run.killed) expectMatchesReport(run, series.stored, after);
    series.stored = after;
}

TEST(KillTheWindowHost, EveryKillLeavesProgressThatLoadsAndNeverGoesBack) {
    const char* binary = std::getenv("MIRRORSTEP_BINARY");
    ASSERT_NE(binary, nullptr) << "MIRRORSTEP_BINARY is not set (ctest sets it)";
    testing_support::TempDir dir;
    const Folders folders{binary, dir.path() / "data", dir.path() / "scenes", dir.path()};
    std::filesystem::create_directories(folders.data);
    // A copy of the scenes of its own, so that only this program's loads are seen opening them.
    std::filesystem::copy(MIRRORSTEP_SCENE_DIR, folders.scenes);
    if (const std::string why = windowUnavailable(folders); !why.empty()) GTEST_SKIP() << why;

    // The very first start on an empty folder, killed while it opens (the planner's first moment
    // is a start-up): nothing or a good file.
    KillPlanner planner(
        static_cast<std::uint32_t>(envNumber("MIRRORSTEP_CRASH_SEED", kDefaultSeed)));
    {
        SCOPED_TRACE("the first start on an empty folder, killed during start-up");
        const RunOutcome run = runAndKill(folders, planner.next());
        const StoredProgress fresh = readStoredProgress(folders.data);
        EXPECT_TRUE(!fresh.present || fresh.loads()) << fresh.damage;
        EXPECT_TRUE(fresh.keptAside.empty());
        EXPECT_TRUE(logProblems(run.log).empty()) << testing::PrintToString(run.log);
    }

    const RunOutcome first =
        runToEnd(folders, {"--headless", "--bot", "--bot-rounds", std::to_string(kStartRounds),
                           "--bot-games", std::to_string(kStartGames), "--bot-after", "restart"});
    ASSERT_EQ(first.exitStatus, 0) << testing::PrintToString(first.log);
    Series series{folders.data, readStoredProgress(folders.data), kStartRounds, {}};
    ASSERT_TRUE(series.stored.loads()) << series.stored.damage;
    ASSERT_GE(series.stored.earned(), kStartRounds * kStartGames);

    // Runs that end before their moment make no kill: the series goes on until it has them all
    // (at most ten runs per kill: about one run in seven ends first, so more would mean the kills
    // do not work).
    const int kills = std::max(1, envNumber("MIRRORSTEP_CRASH_KILLS", kDefaultKills));
    const bool trace = envNumber("MIRRORSTEP_CRASH_TRACE", 0) != 0;
    while (series.tally.killed() < kills && series.tally.runs < 10 * kills) {
        const RunPlan plan = planner.next();
        SCOPED_TRACE(plan.describe());
        const auto start = std::chrono::steady_clock::now();
        const RunOutcome run = runAndKill(folders, plan);
        ASSERT_TRUE(run.started);
        checkRun(plan, run, series);
        if (trace) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            std::printf(
                "%3d. %s: %s after %.2f s, %d stars earned in all\n", series.tally.runs,
                plan.describe().c_str(),
                run.killed ? "killed" : ("ended (" + std::to_string(run.exitStatus) + ")").c_str(),
                took.count(), series.stored.earned());
        }
    }
    EXPECT_EQ(series.tally.killed(), kills);

    // Played to its end, a run leaves the folder clean and stores what it reports.
    const RunOutcome last = runToEnd(folders, {"--bot", "--bot-rounds", "1", "--size", "90x160"});
    const StoredProgress final = readStoredProgress(folders.data);
    EXPECT_TRUE(logProblems(last.log).empty()) << testing::PrintToString(logProblems(last.log));
    ASSERT_TRUE(final.loads()) << final.damage;
    EXPECT_TRUE(final.keptAside.empty());
    EXPECT_EQ(last.exitStatus, 0);
    {
        SCOPED_TRACE("the last run, played to its end");
        expectMatchesReport(last, series.stored, final);
    }

    const Tally& t = series.tally;
    std::printf(
        "%d kills (%s) in %d runs, %d ended before their kill; after each of the %d runs: %d left "
        "a settings file that loads, %d kept a copy aside, %d bests went back, %d star counts "
        "out of bounds, %d logged a problem; %d kills left a save's temporary file (removed at "
        "the next start); %d planned moments never came (killed at %lld s); at the end %d stars, "
        "bests %d/%d/%d\n",
        t.killed(), t.killsByMoment().c_str(), t.runs, t.endedFirst, t.runs, t.loaded, t.keptAside,
        t.bestsBack, t.starsOutOfBounds, t.logged, t.tempLeft, t.momentMissed,
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::seconds>(kLongestRun).count()),
        final.stars, final.best[0], final.best[1], final.best[2]);
}

}  // namespace
}  // namespace crash_tests
