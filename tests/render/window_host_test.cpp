// The window host as a program: offscreen it plays, reports its render figures and seed, and
// writes a screenshot, or says in one line why it could not; with no display at all it says so in
// one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"

namespace render_tests {
namespace {

using testing_support::ProgramRun;

// Under the address sanitizer the GL driver's own allocations, freed only when it unloads at exit,
// would end the program with a leak report: the leak check is off for the child (its other checks
// stay on).
ProgramRun run(const std::string& environment, const std::string& args) {
    return testing_support::runProgram(
        args, "env " + environment + " ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 ");
}

TEST(WindowHost, OffscreenItPlaysReportsAndWritesAScreenshot) {
    testing_support::TempDir dir;
    const std::string shot = (dir.path() / "last.png").string();
    const ProgramRun r = run("SDL_VIDEODRIVER=offscreen",
                             "--bot --frames 120 --size 300x520 --report --screenshot " + shot +
                                 " --data-dir " + dir.path().string());
    if (r.status == 1 && r.err.find("context") != std::string::npos) {
        GTEST_SKIP() << "no GL ES 2 context: " << r.err;
    }
    ASSERT_EQ(r.status, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << r.out;
    EXPECT_EQ(report["frames"], 120);
    // Without --seed the window draws one; the report names it, so a game can be replayed.
    EXPECT_TRUE(report["seed"].is_number_unsigned());
    const auto& render = report["render"];
    // Every frame is drawn but the one that ended in loading the level (the menu stays on show
    // until the level's first frame has set it up).
    EXPECT_EQ(render["frames"], 119);
    EXPECT_GT(render["firstFrameMs"].get<double>(), 0.0);
    EXPECT_GT(render["medianMs"].get<double>(), 0.0);
    EXPECT_GE(render["p99Ms"].get<double>(), render["medianMs"].get<double>());
    EXPECT_LE(render["drawCallsMax"].get<int>(), 40);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

// --reduced-motion from the command line to the picture: the menu drawn a second apart is the
// same picture under it, and not without it (the sphere swings).
TEST(WindowHost, UnderReducedMotionTheMenuStandsStill) {
    testing_support::TempDir dir;
    const auto shotAt = [&](int frames, const std::string& flag) {
        const std::string shot =
            (dir.path() / ("menu" + std::to_string(frames) + flag + ".png")).string();
        const ProgramRun r =
            run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                "--frames " + std::to_string(frames) + " --size 300x520 --screenshot " + shot +
                    " --data-dir " + dir.path().string() + " " + flag);
        if (r.status == 1 && r.err.find("context") != std::string::npos) return std::string();
        EXPECT_EQ(r.status, 0) << r.err;
        std::ifstream in(shot, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string stillEarly = shotAt(60, "--reduced-motion");
    if (stillEarly.empty()) GTEST_SKIP() << "no GL ES 2 context";
    EXPECT_EQ(stillEarly, shotAt(120, "--reduced-motion"));
    EXPECT_NE(shotAt(60, ""), shotAt(120, ""));
}

nlohmann::json reportOf(const ProgramRun& r) {
    const auto report = nlohmann::json::parse(r.out, nullptr, false);
    EXPECT_FALSE(report.is_discarded()) << r.out << r.err;
    return report;
}

// The autoplayer in the window takes the fixed step, jittered as --dt-jitter asks and replayed by
// the same seed, as headless.
TEST(WindowHost, TheAutoplayersStepWandersAsDtJitterSays) {
    testing_support::TempDir dir;
    int runs = 0;
    const auto frames = [&](const std::string& jitter) {
        const std::string data = (dir.path() / std::to_string(++runs)).string();
        const ProgramRun r = run("SDL_VIDEODRIVER=offscreen",
                                 "--bot --bot-rounds 2 --seed 3 --size 300x520 --report" + jitter +
                                     " --data-dir " + data);
        EXPECT_EQ(r.status, 0) << r.err;
        return reportOf(r)["frames"].get<int>();
    };
    const int steady = frames("");
    const int jittered = frames(" --dt-jitter 0.4");
    EXPECT_NE(jittered, steady);
    EXPECT_EQ(frames(" --dt-jitter 0.4"), jittered);
}

// A closed terminal ends the run as closing the window does: the progress is stored and the
// report written.
TEST(WindowHost, AHangUpStoresTheProgressAndEndsInOrder) {
    testing_support::TempDir dir;
    // Hung up once the first best score is stored (the run is well into its loop by then).
    const std::string settings = (dir.path() / "settings.json").string();
    const std::string hangUpOnceSaved =
        "sh -c 'env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 \"$0\" \"$@\" & "
        "child=$!; for i in $(seq 600); do grep -qs highscore " +
        settings + " && break; sleep 0.1; done; kill -HUP $child; wait $child' ";
    const ProgramRun r = testing_support::runProgram(
        "--bot --bot-rounds 10000 --size 300x520 --report --data-dir " + dir.path().string(),
        hangUpOnceSaved);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto report = reportOf(r);
    EXPECT_EQ(report["saved"], true);
    std::ifstream file(dir.path() / "settings.json");
    const auto stored = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_GT(report["stars"].get<int>(), 0);
    EXPECT_EQ(stored["ints"]["starsscore"], report["stars"]);
}

// A screenshot that cannot be written whole ends the program with 1 and one line saying why, and
// leaves no cut-off file behind: a full disk, a file past the size the system allows, a folder
// that is not there.
TEST(WindowHost, AScreenshotThatCannotBeWrittenSaysSoInOneLineAndLeavesNoFile) {
    testing_support::TempDir dir;
    const std::string shot = (dir.path() / "shot.png").string();
    const struct {
        const char* name;
        std::string limit;  // shell commands before the program
        std::string path;
        const char* why;
    } cases[] = {
        {"a full device", "", "/dev/full", "No space left on device"},
        // One block of file: the PNG's first write passes it, and the signal is ignored, so the
        // write fails as on a full disk.
        {"a file past the size limit", "ulimit -f 1; trap '' XFSZ; ", shot, "File too large"},
        {"a folder that is not there", "", (dir.path() / "none" / "shot.png").string(),
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r =
            testing_support::runProgram("--frames 5 --size 300x520 --screenshot " + c.path +
                                            " --data-dir " + dir.path().string(),
                                        c.limit +
                                            "env SDL_VIDEODRIVER=offscreen "
                                            "SDL_AUDIODRIVER=dummy "
                                            "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 ");
        if (r.status == 1 && r.err.find("context") != std::string::npos) {
            GTEST_SKIP() << "no GL ES 2 context: " << r.err;
        }
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("screenshot"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        if (c.path != "/dev/full") {
            EXPECT_FALSE(std::filesystem::exists(c.path));
        }
    }
}

TEST(WindowHost, WithNoDisplayItSaysSoInOneLineAndNamesTheHeadlessWay) {
    const ProgramRun r = run("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace render_tests
