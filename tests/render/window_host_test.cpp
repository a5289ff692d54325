// The window host as a program: offscreen it plays, reports its render figures and seed, and
// writes a screenshot, or says in one line why it could not; with no display at all it says so in
// one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
    EXPECT_EQ(render["frames"], 120);
    EXPECT_GT(render["firstFrameMs"].get<double>(), 0.0);
    EXPECT_GT(render["medianMs"].get<double>(), 0.0);
    EXPECT_GE(render["p99Ms"].get<double>(), render["medianMs"].get<double>());
    EXPECT_LE(render["drawCallsMax"].get<int>(), 40);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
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
