// The mirrorstep program as a newcomer runs it: exit codes, one-line reasons, the JSON report.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "assembly/registration.hpp"
#include "runtime/log.hpp"
#include "runtime/settings_file.hpp"
#include "support/program_run.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_support::ProgramRun;

// `prefix` goes before the program: environment settings, a time limit.
ProgramRun run(const std::string& args, const std::string& prefix = "") {
    return testing_support::runProgram(args, prefix);
}

TEST(CommandLine, BadArgumentsAndBadScenesEndWithAOneLineReason) {
    struct Case {
        const char* args;
        int status;
        const char* says;
    };
    for (const Case c : {
             Case{"--headless --frobnicate", 2, "--frobnicate"},
             Case{"--headless --dt 0", 2, "--dt"},
             // Numbers that would wrap or are no numbers at all.
             Case{"--headless --frames -1", 2, "--frames: -1 is not a whole number"},
             Case{"--headless --frames 18446744073709551616", 2, "--frames: 18446744073709551616"},
             Case{"--headless --dt nan", 2, "--dt: nan is not a number from 0.0001 to 1"},
             Case{"--headless --dt inf", 2, "--dt: inf"},
             Case{"--headless --seed -1", 2, "--seed: -1"},
             Case{"--headless --bot --bot-games 0", 2,
                  "--bot-games: 0 is not a whole number from 1"},
             Case{"--headless --bot --bot-rounds 0x10", 2, "--bot-rounds: 0x10"},
             // Every round's demonstration is longer than the last, and the scene keeps every
             // tile shown: ten thousand rounds take minutes, a hundred thousand hours and
             // gigabytes.
             Case{"--headless --bot --bot-rounds 10001", 2,
                  "--bot-rounds: 10001 is not a whole number from 0 to 10000"},
             // Levels by name only; the autoplayer's options only with the autoplayer.
             Case{"--headless --bot --level medium", 2, "--level"},
             Case{"--headless --bot --level 1", 2, R"(--level: "1" is not one of easy|hard|crazy)"},
             Case{"--headless --level hard", 2, "--level requires --bot"},
             Case{"--headless --bot-rounds 5", 2, "--bot-rounds requires --bot"},
             Case{"--headless --bot-miss wait", 2, "--bot-miss requires --bot"},
             Case{"--headless --bot-after menu", 2, "--bot-after requires --bot"},
             Case{"--headless --bot-games 2", 2, "--bot-games requires --bot"},
             Case{"--headless --ad-result skipped", 2, "--ad-result requires --bot"},
             Case{"--headless --bot --ad-fail --ad-result skipped", 2, "excludes"},
             // A scene is a name, never a path: refused as an argument, echoed on one line.
             Case{"--headless --scene ../Menu", 2, "--scene: \"../Menu\" is not a scene name"},
             Case{"--headless --scene /etc/passwd", 2, "only letters, digits and '_'"},
             Case{"--headless --scene \"$(printf 'Me\\nnu')\"", 2,
                  R"("Me\nnu" is not a scene name)"},
             // An empty value never takes the next argument as its own.
             Case{"--headless --dt= --frames 3", 2, "--dt= needs a value"},
             // The window's own options mean nothing without a window.
             Case{"--headless --screenshot shot.png", 2, "--headless excludes --screenshot"},
             Case{"--headless --size 400x300", 2, "--headless excludes --size"},
             // A report that cannot be written is a failure, not a success.
             Case{"--headless --frames 1 --report >/dev/full", 1, "cannot write the report"},
             Case{"--headless --scene Nowhere", 1, "Nowhere.json"},
         }) {
        testing_support::TempDir data;
        const ProgramRun r = run(std::string(c.args) + " --data-dir " + data.path().string());
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    }
}

// A scene author finds every class, its fields and its operations without reading code.
TEST(CommandLine, ListsEveryRegisteredClassWithItsFields) {
    const ProgramRun r = run("--list-classes");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string listing = "\n" + r.out;
    for (const std::string& name : game::gameRegistry().names())
        EXPECT_NE(listing.find("\n" + name + "\n"), std::string::npos) << name;
    EXPECT_NE(
        listing.find("\nPlay\n"
                     "  field clip5: an audio clip like {\"clip\": \"name\"}\n"
                     "  field MusicSource5: a component reference like {\"object\": \"Name\"}, "
                     "to an object with component \"audio\"\n"
                     "  operation PlayGame\n"),
        std::string::npos)
        << r.out;
}

// The build tree's program finds the source scenes through the file beside it (every other
// test here relies on that); --scene-dir takes any folder instead.
TEST(CommandLine, SceneDirChoosesTheFolderOfTheScenes) {
    testing_support::TempDir data;
    const std::string dataArg = " --data-dir " + data.path().string();
    const ProgramRun given =
        run("--headless --frames 2 --scene-dir " MIRRORSTEP_SCENE_DIR + dataArg);
    EXPECT_EQ(given.status, 0) << given.err;

    testing_support::TempDir empty;
    const ProgramRun none =
        run("--headless --frames 2 --scene-dir " + empty.path().string() + dataArg);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find((empty.path() / "Menu.json").string()), std::string::npos) << none.err;

    const ProgramRun missing =
        run("--headless --scene-dir " + (empty.path() / "nowhere").string() + dataArg);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("--scene-dir"), std::string::npos) << missing.err;
}

TEST(CommandLine, HelpNamesTheChoicesAndDefaultsAndVersionTheRelease) {
    const ProgramRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* shown : {"--level easy|hard|crazy=easy", "--frames UINT=300",
                              "--bot-after quit|revive|restart|menu=quit", "--dt FLOAT=0.0166667"})
        EXPECT_NE(help.out.find(shown), std::string::npos) << shown << " in\n" << help.out;

    const ProgramRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("mirrorstep [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
}

TEST(CommandLine, CountsAreDecimalEvenWithALeadingZero) {
    testing_support::TempDir data;
    const ProgramRun r = run("--headless --frames 010 --report --data-dir " + data.path().string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["frames"], 10);
}

TEST(CommandLine, BotReportsTheGameAndKeepsProgressInTheDataFolder) {
    testing_support::TempDir data;
    const std::string dataArg = " --data-dir " + data.path().string();
    const ProgramRun r = run("--headless --bot --bot-rounds 2 --report" + dataArg);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["scene"], "SampleScene");
    EXPECT_EQ(report["rounds"], 2);
    EXPECT_EQ(report["score"], 2);
    EXPECT_EQ(report["best"]["easy"], 2);
    EXPECT_EQ(report["stars"], 2);
    EXPECT_EQ(report["gameOver"], "wrong-tile");
    EXPECT_EQ(report["settings"]["starsscore"], 2);
    EXPECT_GT(report["frames"].get<long>(), 0);
    EXPECT_EQ(report["dataDir"], data.path().string());

    // The hard level is locked until 50 stars are earned.
    const ProgramRun locked = run("--headless --bot --level hard" + dataArg);
    EXPECT_EQ(locked.status, 3);
    EXPECT_NE(locked.err.find("2 stars, 50 needed"), std::string::npos) << locked.err;

    const ProgramRun again = run("--headless --frames 5 --report" + dataArg);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(nlohmann::json::parse(again.out)["settings"]["highscore"], 2);

    // Straight into a play scene no star counter has read the stored count: the report's stars
    // are still the stored ones.
    const ProgramRun play = run("--headless --scene SampleScene --frames 5 --report" + dataArg);
    ASSERT_EQ(play.status, 0) << play.err;
    const auto playReport = nlohmann::json::parse(play.out);
    EXPECT_EQ(playReport["stars"], 2);
    EXPECT_EQ(playReport["stars"], playReport["settings"]["starsscore"]);
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// After three rounds the path measure is the float 3.6000001 (3 + 0.2 + 0.2 + 0.2 in single
// precision): the report and the file both spell it so, not as the double it converts to.
TEST(CommandLine, FloatsAreWrittenAsTheirShortestText) {
    testing_support::TempDir data;
    const ProgramRun r =
        run("--headless --bot --bot-rounds 3 --report --data-dir " + data.path().string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(R"("moves123":3.6000001,)"), std::string::npos) << r.out;
    EXPECT_NE(readText(data.path() / "settings.json")
                  .find(R"("moves123": 3.6000001)"
                        "\n"),
              std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(r.out)["settings"]["moves123"].get<float>(), 3.6000001f);
}

// Automation without --data-dir never touches the player's progress: the autoplayer plays in a
// fresh folder of its own, named in the report.
TEST(CommandLine, AutoplayerWithoutADataFolderPlaysInAFreshOne) {
    testing_support::TempDir sandbox;
    const auto home = sandbox.path() / "home";
    const auto tmp = sandbox.path() / "tmp";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(tmp);
    const std::string env =
        "env HOME=" + home.string() + " XDG_DATA_HOME= TMPDIR=" + tmp.string() + " ";
    for (int run_ = 0; run_ < 2; ++run_) {
        const ProgramRun r = run("--headless --bot --bot-rounds 1 --report", env);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto report = nlohmann::json::parse(r.out);
        const std::filesystem::path dataDir = report["dataDir"].get<std::string>();
        EXPECT_EQ(dataDir.parent_path(), tmp);
        EXPECT_TRUE(dataDir.filename().string().starts_with("mirrorstep-bot-")) << dataDir;
        EXPECT_NE(readText(dataDir / "settings.json").find(R"("highscore": 1)"), std::string::npos);
        EXPECT_EQ(report["best"]["easy"], 1);  // a fresh folder each time: no best carried over
    }
    EXPECT_FALSE(std::filesystem::exists(home / ".local"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp),
                            std::filesystem::directory_iterator()),
              2);
}

// What the data folder may hold that is not a good file of ours, and the one line each gets.
TEST(CommandLine, DataFolderTroubleIsOneWarningAndLosesNothing) {
    {  // A named pipe: read without waiting for a writer, and moved aside.
        testing_support::TempDir data;
        ASSERT_EQ(::mkfifo((data.path() / "settings.json").c_str(), 0644), 0);
        const ProgramRun r =
            run("--headless --frames 2 --data-dir " + data.path().string(), "timeout 20 ");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("named pipe"), std::string::npos) << r.err;
        EXPECT_TRUE(std::filesystem::is_fifo(data.path() / "settings.json.damaged"));
    }
    {  // Stars filed as a float by another writer still unlock the hard level.
        testing_support::TempDir data;
        std::ofstream(data.path() / "settings.json")
            << R"({"version": 1, "ints": {}, "floats": {"starsscore": 60.0}})";
        const ProgramRun r =
            run("--headless --bot --level hard --bot-rounds 1 --report --data-dir " +
                data.path().string());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["stars"], 60 - 50 + 1);
    }
    {  // Another program owns the folder: this one plays, says so once, and saves nothing.
        testing_support::TempDir data;
        const std::string stored = R"({"version": 1, "ints": {"highscore": 50}, "floats": {}})";
        std::ofstream(data.path() / "settings.json") << stored;
        runtime::Log ownersLog;
        ownersLog.capture();
        const runtime::SettingsFile owner(data.path(), ownersLog);
        const ProgramRun r =
            run("--headless --bot --bot-rounds 2 --report --data-dir " + data.path().string());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("in use by another mirrorstep"), std::string::npos) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["best"]["easy"], 50);
        EXPECT_EQ(readText(data.path() / "settings.json"), stored);
    }
}

TEST(CommandLine, FrameTimeJitterIsAFractionBelowOneAndRepeatsWithItsSeed) {
    for (const char* bad : {"1", "1.5", "-0.1", "nan", "inf", "quarter"}) {
        testing_support::TempDir data;
        const ProgramRun r = run(std::string("--headless --frames 3 --dt-jitter ") + bad +
                                 " --data-dir " + data.path().string());
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("--dt-jitter"), std::string::npos) << bad << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << bad << ": " << r.err;
    }
    // A 90 Hz game (it used to lose at the first round), with and without a wandering clock; the
    // same seed plays the same game twice.
    const auto play = [](const std::string& extra) {
        testing_support::TempDir data;
        const ProgramRun r = run("--headless --bot --bot-rounds 20 --dt 0.011111111 --report " +
                                 extra + " --data-dir " + data.path().string());
        EXPECT_EQ(r.status, 0) << extra << ": " << r.err;
        if (r.status != 0) return nlohmann::json();
        auto report = nlohmann::json::parse(r.out);
        report.erase("dataDir");  // a folder of its own each time
        return report;
    };
    const auto steady = play("");
    EXPECT_EQ(steady["rounds"], 20);
    EXPECT_EQ(steady["gameOver"], "wrong-tile");
    EXPECT_EQ(play("--dt-jitter 0"), steady);
    const auto jittered = play("--dt-jitter 0.5 --seed 9");
    EXPECT_EQ(jittered["rounds"], 20);
    EXPECT_EQ(jittered["gameOver"], "wrong-tile");
    EXPECT_NE(jittered["frames"], steady["frames"]);
    EXPECT_EQ(play("--dt-jitter 0.5 --seed 9"), jittered);
}

}  // namespace
