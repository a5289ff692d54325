// The window host as a program: offscreen it plays, reports its render figures and seed, and
// writes a screenshot; with no display at all it says so in one line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/temp_dir.hpp"

namespace render_tests {
namespace {

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

ProgramRun run(const std::string& environment, const std::string& args) {
    const char* binary = std::getenv("MIRRORSTEP_BINARY");
    if (binary == nullptr) {
        ADD_FAILURE() << "MIRRORSTEP_BINARY is not set (ctest sets it)";
        return {};
    }
    testing_support::TempDir dir;
    const std::string errFile = (dir.path() / "stderr").string();
    // Under the address sanitizer the GL driver's own allocations, freed only when it unloads at
    // exit, would end the program with a leak report: the leak check is off for the child (its
    // other checks stay on).
    const std::string command = "env " + environment +
                                " ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 " + binary + " " +
                                args + " 2>" + errFile;
    ProgramRun result;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.out += buffer.data();
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (FILE* err = std::fopen(errFile.c_str(), "r")) {
        while (std::fgets(buffer.data(), buffer.size(), err) != nullptr)
            result.err += buffer.data();
        std::fclose(err);
    }
    return result;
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

TEST(WindowHost, WithNoDisplayItSaysSoInOneLineAndNamesTheHeadlessWay) {
    const ProgramRun r = run("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace render_tests
