// One program owns a data folder: a second one on the same folder reads the settings but never
// writes, removes or moves anything there, and says so once.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/log.hpp"
#include "runtime/settings.hpp"
#include "runtime/settings_file.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using runtime::LoadOutcome;
using runtime::Log;
using runtime::Settings;
using runtime::SettingsFile;

namespace {

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsLockTest : public ::testing::Test {
protected:
    SettingsLockTest() {
        ownerLog.capture();
        secondLog.capture();
    }

    // The second program's one warning, checked for what it must say.
    void expectOneNotSavingWarning() {
        ASSERT_EQ(secondLog.captured().size(), 1u);
        const std::string& message = secondLog.captured()[0].message;
        EXPECT_NE(message.find(dir.string()), std::string::npos) << message;
        EXPECT_NE(message.find("without saving"), std::string::npos) << message;
    }

    testing_support::TempDir temp;
    fs::path dir = temp.path() / "data";
    fs::path file = dir / SettingsFile::kFileName;
    Log ownerLog;
    Log secondLog;
};

TEST_F(SettingsLockTest, SecondProgramOnTheFolderReadsButNeverSaves) {
    SettingsFile owner(dir, ownerLog);
    Settings progress;
    progress.setInt("highscore", 50);
    ASSERT_TRUE(owner.save(progress));
    // The owner is mid-save: its temporary file must survive the second program's start.
    const fs::path ownersTemp = dir / (std::string(SettingsFile::kTempPrefix) + "abc123");
    std::ofstream(ownersTemp) << "half a save";

    SettingsFile second(dir, secondLog);
    EXPECT_FALSE(second.saving());
    Settings seen;
    EXPECT_EQ(second.load(seen), LoadOutcome::Loaded);
    EXPECT_EQ(seen.getInt("highscore", 0), 50);
    EXPECT_TRUE(fs::exists(ownersTemp));

    seen.setInt("highscore", 3);
    EXPECT_FALSE(second.save(seen));
    EXPECT_FALSE(second.save(seen));
    expectOneNotSavingWarning();

    // The owner goes on saving as before.
    progress.setInt("highscore", 51);
    EXPECT_TRUE(owner.save(progress));
    EXPECT_NE(readBytes(file).find("51"), std::string::npos);
    EXPECT_TRUE(ownerLog.captured().empty());
}

// A settings.lock that is a symbolic link would have the program create and lock a file wherever
// it points. It is not followed: the program reads, never writes, and says so once.
TEST_F(SettingsLockTest, ALockThatIsASymbolicLinkIsNotFollowed) {
    const fs::path outside = temp.path() / "outside" / "planted";
    fs::create_directories(outside.parent_path());
    fs::create_directories(dir);
    fs::create_symlink(outside, dir / SettingsFile::kLockName);
    const std::string progress = R"({"version": 1, "ints": {"highscore": 50}, "floats": {}})";
    { std::ofstream(file) << progress; }
    SettingsFile second(dir, secondLog);
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    EXPECT_FALSE(second.saving());
    ASSERT_EQ(secondLog.captured().size(), 1u);
    EXPECT_NE(secondLog.captured()[0].message.find("symbolic link"), std::string::npos)
        << secondLog.captured()[0].message;
    expectOneNotSavingWarning();

    Settings settings;
    EXPECT_EQ(second.load(settings), LoadOutcome::Loaded);
    EXPECT_EQ(settings.getInt("highscore", 0), 50);
    settings.setInt("highscore", 60);
    EXPECT_FALSE(second.save(settings));
    EXPECT_EQ(readBytes(file), progress);
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    EXPECT_EQ(secondLog.captured().size(), 1u);
}

TEST_F(SettingsLockTest, SecondProgramLeavesADamagedFileWhereItIs) {
    SettingsFile owner(dir, ownerLog);
    std::ofstream(file) << "damaged";
    SettingsFile second(dir, secondLog);
    Settings seen;
    EXPECT_EQ(second.load(seen), LoadOutcome::Damaged);
    EXPECT_EQ(readBytes(file), "damaged");
    EXPECT_FALSE(fs::exists(dir / SettingsFile::kDamagedName));
    ASSERT_EQ(secondLog.captured().size(), 2u);  // the folder is taken; the file is damaged
    EXPECT_NE(secondLog.captured()[1].message.find("left as it is"), std::string::npos);
}

TEST_F(SettingsLockTest, TheFolderIsFreeOnceItsOwnerIsGone) {
    { SettingsFile owner(dir, ownerLog); }
    SettingsFile next(dir, secondLog);
    EXPECT_TRUE(next.saving());
    Settings settings;
    settings.setInt("level", 1);
    EXPECT_TRUE(next.save(settings));
    EXPECT_TRUE(secondLog.captured().empty());
}

// Another process holds the folder: the lock holds across processes, and it is freed when that
// process is killed.
TEST_F(SettingsLockTest, AnotherProcessOwnsTheFolderUntilItEnds) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log quiet;
        quiet.capture();
        SettingsFile owner(dir, quiet);
        const char ok = owner.saving() ? 1 : 0;
        if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    pollfd wait{ready[0], POLLIN, 0};
    const bool started = ::poll(&wait, 1, 10000) == 1 && ::read(ready[0], &ok, 1) == 1;
    ::close(ready[0]);
    bool secondSaves = true;
    if (started) {
        SettingsFile second(dir, secondLog);
        secondSaves = second.saving();
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(started && ok == 1) << "the child never owned the folder";
    EXPECT_FALSE(secondSaves);
    expectOneNotSavingWarning();

    SettingsFile after(dir, ownerLog);
    EXPECT_TRUE(after.saving());
    EXPECT_TRUE(ownerLog.captured().empty());
}

}  // namespace
