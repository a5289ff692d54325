/*
 * Runs the program under a plan and kills it at the chosen moment, or lets it run to its own end.
 * The killing loop waits on the folder watch and the child's standard error together; either can
 * bring the planned moment, which pulls the kill time forward from its fallback. After the loop
 * the group is checked, the remaining output is read and the outcome filled in, in that order, so
 * that the log holds what was written up to the end.
 */
#include "crash/kill_run.hpp"

#include <poll.h>

#include <fstream>
#include <iterator>
#include <string_view>

#include "crash/child_program.hpp"
#include "crash/folder_watch.hpp"

extern char** environ;

namespace crash_tests {

namespace {

using Clock = std::chrono::steady_clock;

// The '=' check makes this match whole variable names: "ASAN_OPTIONS=x" fits ASAN_OPTIONS, but
// "ASAN_OPTIONS_2=x" does not. The size test comes first to keep the index in range.
bool startsWithAny(std::string_view entry, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (entry.starts_with(name) && entry.size() > name.size() && entry[name.size()] == '=')
            return true;
    }
    return false;
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool matches(KillMoment moment, FolderEvent event) {
    return (moment == KillMoment::SceneLoad && event == FolderEvent::SceneOpened) ||
           (moment == KillMoment::Save &&
            (event == FolderEvent::TempCreated || event == FolderEvent::WrittenInPlace)) ||
           (moment == KillMoment::Replaced && event == FolderEvent::Replaced);
}

// The program's path goes first because the child executes args[0] as it stands, with no search
// through PATH.
std::vector<std::string> programArgs(const Folders& folders, std::vector<std::string> args) {
    std::vector<std::string> all{folders.program.string()};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--data-dir", folders.data.string(), "--scene-dir",
                           folders.scenes.string(), "--report"});
    return all;
}

}  // namespace

std::vector<std::string> childEnvironment(const Folders& folders) {
    const std::filesystem::path suppressions = folders.scratch / "gl-driver.tsan";
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // child can read it.
    std::ofstream(suppressions) << "race:swrast_dri.so\n";
    std::vector<std::string> env;
    std::string tsan = "TSAN_OPTIONS=";
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (startsWithAny(*entry, {"TSAN_OPTIONS"})) {
            // Inherited options are kept and the suppressions are joined on with a colon:
            // "TSAN_OPTIONS=a=1" becomes "TSAN_OPTIONS=a=1:suppressions=" and the path.
            tsan = std::string(*entry) + ":";
        } else if (!startsWithAny(*entry, {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "ASAN_OPTIONS"})) {
            env.emplace_back(*entry);
        }
    }
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.emplace_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=0");
    env.push_back(tsan + "suppressions=" + suppressions.string());
    return env;
}

RunOutcome runAndKill(const Folders& folders, const RunPlan& plan) {
    RunOutcome outcome;
    // The watch is set up before the child starts, so that its earliest file events are not
    // missed.
    FolderWatch watch(folders.data, folders.scenes);
    if (!watch.ok()) return outcome;
    std::vector<std::string> args{"--bot", "--size", "90x160", "--verbose"};
    const std::vector<std::string> botArgs = plan.bot.args();
    args.insert(args.end(), botArgs.begin(), botArgs.end());
    const std::filesystem::path out = folders.scratch / "stdout";
    ChildProgram child(programArgs(folders, args), childEnvironment(folders), out);
    if (!child.started()) return outcome;
    outcome.started = true;

    const Clock::time_point start = Clock::now();
    const bool timed = plan.moment == KillMoment::StartUp || plan.moment == KillMoment::MidPlay;
    // A timed plan knows its kill time at once. The others begin with the longest run as a
    // fallback, which came() may shorten.
    Clock::time_point killAt = start + (timed ? plan.delay : kLongestRun);
    outcome.momentCame = timed;
    int seen = 0;
    const auto came = [&] {
        if (++seen != plan.nth || outcome.momentCame) return;
        outcome.momentCame = true;
        // Taking the minimum means a late moment cannot extend the run. With a delay of 400 us, a
        // moment at 3 s moves the kill from 8 s to 3.0004 s; one at 7.9 s with a delay of 800 ms
        // leaves it at 8 s.
        killAt = std::min(killAt, Clock::now() + plan.delay);
    };
    std::vector<std::string> lines;
    while (!child.ended()) {
        const auto left = std::max(Clock::duration::zero(), killAt - Clock::now());
        const auto leftNs = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        // Nanoseconds matter here, since a save's delay is at most 500 us and would be lost in
        // poll's whole milliseconds. With 1500 us left, this holds 0 s and 1,500,000 ns.
        timespec wait{static_cast<time_t>(leftNs / 1'000'000'000), leftNs % 1'000'000'000};
        // A short wait at most, so a child that ends is seen even while its pipe stays open.
        if (wait.tv_sec > 0 || wait.tv_nsec > 50'000'000) wait = {0, 50'000'000};
        pollfd fds[2] = {{watch.fd(), POLLIN, 0}, {child.stderrFd(), POLLIN, 0}};
        ::ppoll(fds, child.stderrFd() >= 0 ? 2 : 1, &wait, nullptr);
        for (FolderEvent event : watch.take()) {
            if (matches(plan.moment, event)) came();
        }
        // Only the lines added by this read are searched, so one vibration is not counted again on
        // the next turn.
        const std::size_t before = lines.size();
        child.readStderr(lines);
        for (std::size_t i = before; i < lines.size(); ++i) {
            // The game over's vibration is an information line of the log.
            if (plan.moment == KillMoment::GameOver &&
                lines[i].find("vibrate") != std::string::npos)
                came();
        }
        if (Clock::now() >= killAt) {
            outcome.groupGone = child.killGroup();
            break;
        }
    }
    if (!child.wasKilled()) outcome.groupGone = child.killGroup();  // reaps, checks the group
    child.readStderr(lines);
    // readStderr() hands out whole lines only, so the unfinished tail is taken from the full text.
    // If there is no newline at all, npos + 1 wraps to 0 and the whole text is that line.
    if (const std::string& all = child.stderrText(); !all.empty() && all.back() != '\n') {
        lines.push_back(all.substr(all.rfind('\n') + 1));  // a line cut by the kill
    }
    outcome.killed = child.wasKilled();
    outcome.exitStatus = child.exitStatus();
    outcome.log = std::move(lines);
    // The report is read only for a run that ended by itself; after a kill it keeps its initial
    // value.
    if (!outcome.killed) outcome.report = readAll(out);
    return outcome;
}

RunOutcome runToEnd(const Folders& folders, const std::vector<std::string>& args) {
    RunOutcome outcome;
    const std::filesystem::path out = folders.scratch / "stdout";
    ChildProgram child(programArgs(folders, args), childEnvironment(folders), out);
    if (!child.started()) return outcome;
    outcome.started = true;
    // There is no time limit here. Reading on every turn also keeps the pipe from filling up,
    // which would block the child in a write and stop it from ending.
    while (!child.ended()) {
        pollfd fd{child.stderrFd(), POLLIN, 0};
        ::poll(&fd, child.stderrFd() >= 0 ? 1 : 0, 50);
        child.readStderr(outcome.log);
    }
    outcome.groupGone = child.killGroup();
    child.readStderr(outcome.log);
    outcome.exitStatus = child.exitStatus();
    outcome.report = readAll(out);
    return outcome;
}

}  // namespace crash_tests
