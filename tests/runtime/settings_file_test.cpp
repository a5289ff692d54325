// Stored settings on disk: exact round trips, damaged files kept aside, safe replacement when the
// writer is killed, the data folder, and the persister's write pacing.
#include "runtime/settings_file.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/log.hpp"
#include "runtime/settings.hpp"
#include "runtime/settings_persister.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using runtime::LoadOutcome;
using runtime::Log;
using runtime::LogLevel;
using runtime::Settings;
using runtime::SettingsFile;
using runtime::SettingsPersister;

namespace {

// Built by appending: GCC 12 misreports `"literal" + std::string` under -O2 (-Wrestrict).
std::string numbered(std::string_view prefix, std::size_t n) {
    // The view is copied into an owned string before the decimal digits go on, so numbered("f", 3)
    // gives "f3" and the caller's prefix need not outlive the call.
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

// A path that cannot be opened gives an empty string rather than an error, so a missing file shows
// up only when the caller compares or decodes the result.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so the
// next line of a test already sees the bytes. An existing file is cut to nothing first. The parent
// folder must exist, and a failed open is not reported.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Returns bare file names in whatever order the folder lists them. The folder must exist, because
// directory_iterator throws on a missing one.
std::vector<std::string> tempFilesIn(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(SettingsFile::kTempPrefix)) found.push_back(name);
    }
    return found;
}

class SettingsFileTest : public ::testing::Test {
protected:
    // Capture is on before each test body starts, so a test can count and read the warnings
    // through captured() and also prove that there were none.
    void SetUp() override { log.capture(); }

    // Loads `dir` into a new store with its own quiet log; fails the test on any warning.
    // Claims the folder for the moment, so no other SettingsFile on it may be alive.
    Settings loadClean(const fs::path& from) {
        Log quiet;
        quiet.capture();
        Settings loaded;
        // The SettingsFile is a temporary that dies at the end of this statement, so the folder is
        // free again before the function returns and the next one can claim it.
        EXPECT_EQ(SettingsFile(from, quiet).load(loaded), LoadOutcome::Loaded);
        EXPECT_TRUE(quiet.captured().empty());
        return loaded;
    }

    // What settings.json holds, read as a person would, beside a SettingsFile that owns the folder.
    static Settings peek(const fs::path& from) {
        // Decodes the bytes directly instead of constructing a SettingsFile. That makes no claim
        // on the folder, removes no temp files and moves nothing aside, so it can run while a test
        // still holds its own SettingsFile.
        auto decoded = runtime::decodeSettings(readBytes(from / SettingsFile::kFileName));
        EXPECT_TRUE(decoded.ok()) << decoded.damage;
        Settings stored;
        stored.replaceAll(std::move(decoded.data.ints), std::move(decoded.data.floats));
        return stored;
    }

    testing_support::TempDir temp;
    // Built from temp.path(), so it must stay declared after temp. The fixture does not create the
    // folder: tests that place files in it by hand create it first, the others leave that to
    // save().
    fs::path dir = temp.path() / "data";
    Log log;
};

TEST_F(SettingsFileTest, FloatsAndIntsComeBackBitExact) {
    // Values chosen where a short or careless decimal form loses bits: neighbours of 1.0f, both
    // zeros, denormals and both ends of the range. 16777217.0f is 2^24 + 1, which no float holds,
    // so the literal itself is already 16777216 and that is what must come back.
    const float tricky[] = {
        0.1f + 0.2f,
        0.3f,
        4.999999046f,
        1.0f / 3.0f,
        std::nextafter(1.0f, 2.0f),
        std::nextafter(1.0f, 0.0f),
        16777217.0f,
        123456.789f,
        -0.0f,
        0.0f,
        FLT_MIN,
        std::numeric_limits<float>::denorm_min(),
        std::bit_cast<float>(std::uint32_t{0x0055AA55}),  // a denormal with many set bits
        -std::numeric_limits<float>::denorm_min(),
        FLT_MAX,
        -FLT_MAX,
        1e-10f,
        3.14159265f,
    };
    Settings saved;
    for (std::size_t i = 0; i < std::size(tricky); ++i) {
        saved.setFloat(numbered("f", i), tricky[i]);
    }
    saved.setInt("min", std::numeric_limits<std::int32_t>::min());
    saved.setInt("max", std::numeric_limits<std::int32_t>::max());
    saved.setInt("zero", 0);
    // The saving SettingsFile is gone after this line, which loadClean below needs, since it opens
    // another one on the same folder.
    ASSERT_TRUE(SettingsFile(dir, log).save(saved));

    const Settings loaded = loadClean(dir);
    for (std::size_t i = 0; i < std::size(tricky); ++i) {
        const std::string key = numbered("f", i);
        ASSERT_TRUE(loaded.hasFloat(key)) << key;
        // Bits are compared because -0.0f == 0.0f is true: plain equality would accept a file that
        // lost the sign of zero.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.getFloat(key, 0.0f)),
                  std::bit_cast<std::uint32_t>(tricky[i]))
            << key << " = " << tricky[i];
    }
    // Comparing the whole maps catches extra or missing keys as well as wrong values. The empty
    // log then shows that save found nothing to leave out.
    EXPECT_EQ(loaded.ints(), saved.ints());
    EXPECT_TRUE(log.captured().empty());
}

// Every finite bit pattern must survive; a sample of random ones catches rounding slips the
// hand-picked table might miss.
TEST(SettingsText, RandomFloatBitPatternsRoundTrip) {
    // The seed is fixed and mt19937's output is set by the standard, so a failing value turns up
    // again on the next run.
    std::mt19937 rng(20240611);
    for (int chunk = 0; chunk < 4; ++chunk) {
        Settings::FloatMap floats;
        // Loops on the map's size, not on a count of draws, because some draws are thrown away.
        // Each key is numbered by the size before insertion, so it is always new and every
        // accepted float adds one entry: 5000 per chunk, 20000 in all.
        while (floats.size() < 5000) {
            const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
            // Patterns with all exponent bits set are infinities or NaNs, which JSON has no number
            // for, so they are skipped here. How save treats them has its own test below.
            if (std::isfinite(f)) floats.emplace(numbered("k", floats.size()), f);
        }
        const auto decoded = runtime::decodeSettings(runtime::encodeSettings({}, floats).text);
        ASSERT_TRUE(decoded.ok()) << decoded.damage;
        // Checked before the loop, since at() throws on a missing key and would hide how many
        // entries were lost.
        ASSERT_EQ(decoded.data.floats.size(), floats.size());
        for (const auto& [key, value] : floats) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(decoded.data.floats.at(key)),
                      std::bit_cast<std::uint32_t>(value))
                << value;
        }
    }
}

// Text that another writer (or a person) may produce and that still means what it says.
TEST(SettingsText, ReadsOtherSpellingsOfFloats) {
    // The text goes into the document without quotes, so each entry is a bare JSON number. "2" and
    // "-7" show that a float needs no decimal point. 1e-50 lies far below the smallest denormal,
    // about 1.4e-45, and is read as plain zero, while a number too large for a float counts as
    // damage.
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"0.1", 0.1f},
        {"2", 2.0f},
        {"-7", -7.0f},
        {"3.4028235e38", FLT_MAX},  // FLT_MAX printed shortest lies just above it
        {"-3.4028235e38", -FLT_MAX},
        {"1e-50", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text =
            std::string(R"({"version": 1, "ints": {}, "floats": {"x": )") + c.text + "}}";
        const auto decoded = runtime::decodeSettings(text);
        ASSERT_TRUE(decoded.ok()) << decoded.damage;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(decoded.data.floats.at("x")),
                  std::bit_cast<std::uint32_t>(c.expected));
    }
}

TEST_F(SettingsFileTest, MissingFileIsAQuietFreshStart) {
    Settings settings;
    // Something already in the store must go even when there is no file to read: load replaces the
    // contents, it does not merge into them.
    settings.setInt("left over", 3);
    EXPECT_EQ(SettingsFile(dir, log).load(settings), LoadOutcome::Fresh);
    EXPECT_TRUE(settings.ints().empty());
    EXPECT_TRUE(log.captured().empty());
    // Loading alone must not create the file; that is left to the first save.
    EXPECT_FALSE(fs::exists(dir / SettingsFile::kFileName));
}

// What may stand where settings.json should be.
enum class Thing { File, Folder, NamedPipe, Socket, LinkToDevice };

// The ASSERT macros only return from this helper, so after a failure the calling test carries on
// with whatever was made. The bytes are used for Thing::File alone.
void put(Thing thing, const fs::path& path, const std::string& bytes) {
    switch (thing) {
        case Thing::File:
            writeBytes(path, bytes);
            return;
        case Thing::Folder:
            // The inner folder keeps the outer one from being empty, and isThing looks for it
            // later to recognise this very folder after it has been moved.
            fs::create_directories(path / "inside");
            return;
        case Thing::NamedPipe:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            return;
        case Thing::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(fd, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // strcpy does not check the length, and sun_path is a short fixed array. Strictly less
            // leaves room for the closing null.
            ASSERT_LT(path.string().size(), sizeof address.sun_path);
            std::strcpy(address.sun_path, path.c_str());
            // Binding is what creates the entry in the folder. The entry outlives the descriptor,
            // so after the close a socket remains that nobody listens on.
            EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
            return;
        }
        case Thing::LinkToDevice:
            fs::create_symlink("/dev/null", path);
            return;
    }
}

// Uses symlink_status so that the entry itself is judged and a link is not followed: with plain
// status, the link to /dev/null would look like a device. Only a regular file has its bytes
// compared.
bool isThing(Thing thing, const fs::path& path, const std::string& bytes) {
    switch (thing) {
        case Thing::File:
            return fs::is_regular_file(fs::symlink_status(path)) && readBytes(path) == bytes;
        case Thing::Folder:
            return fs::is_directory(path / "inside");
        case Thing::NamedPipe:
            return fs::is_fifo(fs::symlink_status(path));
        case Thing::Socket:
            return fs::is_socket(fs::symlink_status(path));
        case Thing::LinkToDevice:
            return fs::is_symlink(fs::symlink_status(path));
    }
    // Every enumerator returns above; this covers a value outside the enum and gives the function
    // a result on every path.
    return false;
}

// Keys the game reads as one type: "a" as an int, "b" as a float.
const runtime::SettingTypes kTypes = {{"a", runtime::SettingType::Int},
                                      {"b", runtime::SettingType::Float}};

// Each case puts one kind of damage in a folder of its own, then follows it through load, the
// warning, the renamed copy and a later save by the same SettingsFile.
TEST_F(SettingsFileTest, DamagedFileIsKeptAsideUnderANewNameReportedOnceAndReplacedByTheNextSave) {
    const std::string valid = R"({"version": 1, "ints": {"a": 1}, "floats": {"b": 0.5}})";
    // Still valid JSON, since blanks may follow the document. At one byte over the limit, only its
    // size can be the reason for refusing it.
    std::string tooLarge = valid;
    tooLarge.resize(runtime::kMaxSettingsBytes + 1, ' ');
    // The brackets are balanced, so the text is well formed and its depth is what is being tried:
    // the test must end in an ordinary Damaged outcome, not in a crash.
    const std::string deep = R"({"version": 1, "ints": {"a": )" + std::string(200000, '[') +
                             std::string(200000, ']') + R"(}, "floats": {}})";
    // The arguments are the raw members between the braces, so "" gives an empty object and a case
    // can hold text that is not valid JSON, such as NaN.
    const auto doc = [](const std::string& ints, const std::string& floats) {
        return R"({"version": 1, "ints": {)" + ints + R"(}, "floats": {)" + floats + "}}";
    };
    // "cut short" drops the last 9 characters of valid, so the text stops just after the opening
    // quote of the key "b". The binary case passes its length, 5, because its first byte is null
    // and would otherwise end the string. In the wrong-type cases, 3.5 is no integer, 3e9 is above
    // 2147483647, and 16777217 falls between two floats.
    const struct {
        const char* name;
        std::string bytes;
        // Defaults to a regular file, so only the last four cases name another kind.
        Thing thing = Thing::File;
    } cases[] = {
        {"empty file", ""},
        {"only blanks", " \n\t"},
        {"not JSON", "hello"},
        {"cut short", valid.substr(0, valid.size() - 9)},
        {"binary garbage", std::string("\0\x01\xfe\xff{", 5)},
        {"array at top", "[1, 2]"},
        {"version 2", R"({"version": 2, "ints": {}, "floats": {}})"},
        {"version missing", R"({"ints": {}, "floats": {}})"},
        {"version as text", R"({"version": "1", "ints": {}, "floats": {}})"},
        {"ints is a list", R"({"version": 1, "ints": [1], "floats": {}})"},
        {"floats missing", R"({"version": 1, "ints": {}})"},
        {"unknown field", R"({"version": 1, "ints": {}, "floats": {}, "extra": 0})"},
        {"text where an int belongs", doc(R"("a": "3")", "")},
        {"fraction where an int belongs", doc(R"("a": 1.5)", "")},
        {"true where an int belongs", doc(R"("a": true)", "")},
        {"int of 2^31", doc(R"("a": 2147483648)", "")},
        {"int below -2^31", doc(R"("a": -2147483649)", "")},
        {"int past 64 bits", doc(R"("a": 18446744073709551616)", "")},
        {"float of 1e39", doc("", R"("b": 1e39)")},
        {"float of -1e39", doc("", R"("b": -1e39)")},
        {"float past double", doc("", R"("b": 1e400)")},
        {"NaN float", doc("", R"("b": NaN)")},
        {"null float", doc("", R"("b": null)")},
        {"text where a float belongs", doc("", R"("b": "0.5")")},
        {"empty int key", doc(R"("": 1)", "")},
        {"empty float key", doc("", R"("": 1.0)")},
        {"key both int and float", doc(R"("a": 1)", R"("a": 1.0)")},
        {"key not UTF-8", doc("\"\xff\": 1", "")},
        {"larger than 1 MiB", tooLarge},
        {"nested 200000 deep", deep},
        // A number filed under the other type that does not convert exactly.
        {"int key filed as a fraction", doc("", R"("a": 3.5)")},
        {"int key filed as a float past 32 bits", doc("", R"("a": 3e9)")},
        {"int key filed as a float of 2^31", doc("", R"("a": 2147483648)")},
        {"int key filed as a float past float range", doc("", R"("a": 1e39)")},
        {"float key filed as an int no float holds", doc(R"("b": 16777217)", "")},
        // Not a file at all: read without waiting, moved aside like any damage.
        {"a folder", "", Thing::Folder},
        {"a named pipe", "", Thing::NamedPipe},
        {"a socket", "", Thing::Socket},
        {"a link to a device", "", Thing::LinkToDevice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = temp.path() / c.name;
        fs::create_directories(caseDir);
        put(c.thing, caseDir / SettingsFile::kFileName, c.bytes);
        // The first name for kept files is already taken in every case, so the damaged one must
        // become damaged-2, and the older copy must still have its own bytes at the end.
        writeBytes(caseDir / SettingsFile::kDamagedName, "an older damaged file");
        Log caseLog;
        caseLog.capture();
        SettingsFile file(caseDir, caseLog, kTypes);
        Settings settings;
        settings.setInt("left over", 3);

        EXPECT_EQ(file.load(settings), LoadOutcome::Damaged);
        EXPECT_TRUE(settings.ints().empty());
        EXPECT_TRUE(settings.floats().empty());
        // Stops this test at once when there is no warning, because front() on an empty list is
        // undefined.
        ASSERT_EQ(caseLog.captured().size(), 1u);
        const auto& warning = caseLog.captured().front();
        EXPECT_EQ(warning.level, LogLevel::Warning);
        EXPECT_NE(warning.message.find(file.path().string()), std::string::npos) << warning.message;
        // The comma ends the name being searched for, so a longer one such as damaged-21 would not
        // match.
        EXPECT_NE(warning.message.find("kept aside as settings.json.damaged-2,"), std::string::npos)
            << warning.message;
        EXPECT_EQ(file.keptAsideAs(), "settings.json.damaged-2");
        // Asks about the entry itself. fs::exists on the plain path follows links, so it would
        // report a link whose target is missing as already gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file.path())));
        EXPECT_TRUE(isThing(c.thing, caseDir / "settings.json.damaged-2", c.bytes));
        EXPECT_EQ(readBytes(caseDir / SettingsFile::kDamagedName), "an older damaged file");

        // The object that met the damage must still be able to save, and without a second warning.
        // The result is read through peek because file still owns the folder.
        settings.setInt("fresh", 1);
        ASSERT_TRUE(file.save(settings));
        EXPECT_EQ(peek(caseDir).getInt("fresh", 0), 1);
        EXPECT_EQ(caseLog.captured().size(), 1u);
    }
}

// Each damaged file gets the next free name, whatever holds the earlier ones (a folder included),
// and the warning says which.
TEST_F(SettingsFileTest, EveryDamagedFileKeepsItsOwnCopy) {
    fs::create_directories(dir / "settings.json.damaged-2");  // taken, by a folder
    // The second round skips damaged-2, since the folder made above holds that name.
    const char* names[] = {"settings.json.damaged", "settings.json.damaged-3",
                           "settings.json.damaged-4"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        writeBytes(dir / SettingsFile::kFileName, numbered("damage ", i));
        // Cleared in each round, so the count below covers this load's warning alone.
        log.clearCaptured();
        Settings settings;
        EXPECT_EQ(SettingsFile(dir, log).load(settings), LoadOutcome::Damaged);
        ASSERT_EQ(log.captured().size(), 1u);
        EXPECT_NE(log.captured()[0].message.find(std::string("kept aside as ") + names[i] + ","),
                  std::string::npos)
            << log.captured()[0].message;
    }
    // Checked after all rounds, so a later file that overwrote an earlier copy would be found out
    // here.
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(readBytes(dir / names[i]), numbered("damage ", i));
    }
    EXPECT_TRUE(fs::is_directory(dir / "settings.json.damaged-2"));
}

// With no name left, the damaged file stays where it is and nothing replaces it this run.
TEST_F(SettingsFileTest, DamagedFileThatCannotBeKeptAsideStopsSavingAndSaysSoOnce) {
    fs::create_directories(dir);
    writeBytes(dir / SettingsFile::kDamagedName, "kept");
    // Together with the unnumbered name above, numbers 2 to kMaxKeptAside use up every name that
    // load may try.
    for (int n = 2; n <= SettingsFile::kMaxKeptAside; ++n) {
        writeBytes(dir / numbered("settings.json.damaged-", static_cast<std::size_t>(n)), "kept");
    }
    writeBytes(dir / SettingsFile::kFileName, "the player's damaged progress");
    SettingsFile file(dir, log);
    Settings settings;
    EXPECT_EQ(file.load(settings), LoadOutcome::Damaged);
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].message.find("without saving"), std::string::npos)
        << log.captured()[0].message;
    EXPECT_FALSE(file.saving());

    settings.setInt("fresh", 1);
    // Saving twice shows that the refusal lasts. Neither call may touch the file, leave a temp
    // file or add to the one warning from load.
    EXPECT_FALSE(file.save(settings));
    EXPECT_FALSE(file.save(settings));
    EXPECT_EQ(readBytes(dir / SettingsFile::kFileName), "the player's damaged progress");
    EXPECT_TRUE(tempFilesIn(dir).empty());
    EXPECT_EQ(log.captured().size(), 1u);
}

// A count filed as a float by some other writer is the count: read as the int the game asks
// for, and filed as an int by the next save, so no write of the other type can drop it.
TEST_F(SettingsFileTest, ValueFiledUnderTheOtherTypeIsReadAndRefiled) {
    fs::create_directories(dir);
    // Both keys are under the wrong type and both convert exactly: the float 500 is an int, and
    // the int 1 is a float.
    writeBytes(dir / SettingsFile::kFileName,
               R"({"version": 1, "ints": {"b": 1}, "floats": {"a": 500}})");
    SettingsFile file(dir, log, kTypes);
    Settings settings;
    ASSERT_EQ(file.load(settings), LoadOutcome::Loaded);
    EXPECT_EQ(settings.getInt("a", 0), 500);
    EXPECT_EQ(settings.getFloat("b", 0.0f), 1.0f);
    settings.setInt("a", 500);  // what the game does: the same value, no change
    // "other" is not in kTypes, so it shows that a key without a declared type is stored as the
    // type it was set with.
    settings.setInt("other", 1);
    ASSERT_TRUE(file.save(settings));
    const Settings stored = peek(dir);
    // Comparing whole maps proves that each value moved: a copy left behind under the old type
    // would make the maps differ.
    EXPECT_EQ(stored.ints(), (Settings::IntMap{{"a", 500}, {"other", 1}}));
    EXPECT_EQ(stored.floats(), (Settings::FloatMap{{"b", 1.0f}}));
    EXPECT_TRUE(log.captured().empty());
}

// A count below 0 is no value the game stores: the file is kept aside whole, the rest of the
// player's progress stays in play and is saved again at once, so the next start has it.
TEST_F(SettingsFileTest, ACountBelowZeroIsKeptAsideAndTheRestPlayedOnAndSaved) {
    fs::create_directories(dir);
    // -2147483648 fits a 32-bit int, so the text itself decodes. It is the Count type given to
    // "stars" below that rules the value out.
    const std::string bytes =
        R"({"version": 1, "ints": {"stars": -2147483648, "best": 40}, "floats": {"b": 0.5}})";
    writeBytes(dir / SettingsFile::kFileName, bytes);
    const runtime::SettingTypes types = {{"stars", runtime::SettingType::Count},
                                         {"best", runtime::SettingType::Count}};
    {
        // The inner scope ends this object's hold on the folder before the second SettingsFile
        // loads from it.
        SettingsFile file(dir, log, types);
        Settings settings;
        // The outcome is Loaded although the file is kept aside and a warning is logged, because
        // the remaining values are in use. Callers cannot take Loaded to mean that nothing was
        // wrong.
        EXPECT_EQ(file.load(settings), LoadOutcome::Loaded);
        EXPECT_EQ(settings.ints(), (Settings::IntMap{{"best", 40}}));
        EXPECT_EQ(settings.floats(), (Settings::FloatMap{{"b", 0.5f}}));
        ASSERT_EQ(log.captured().size(), 1u);
        const std::string& warning = log.captured()[0].message;
        EXPECT_NE(warning.find("\"stars\" is -2147483648"), std::string::npos) << warning;
        EXPECT_NE(warning.find("kept aside as settings.json.damaged"), std::string::npos)
            << warning;
        EXPECT_EQ(readBytes(dir / SettingsFile::kDamagedName), bytes);
        EXPECT_TRUE(file.saving());
    }
    Log quiet;
    quiet.capture();
    Settings next;
    // The test never calls save, so a quiet load with only "best" in it proves that the first load
    // wrote the remaining values back itself.
    EXPECT_EQ(SettingsFile(dir, quiet, types).load(next), LoadOutcome::Loaded);
    EXPECT_EQ(next.ints(), (Settings::IntMap{{"best", 40}}));
    EXPECT_TRUE(quiet.captured().empty());
}

// The case a stress run found: a file of 0.86 MB with 60,000 keys the game does not read, which
// laid out for people would be written as 1.24 MB, past what the next start reads. Written
// compact, it loads again with the best and the stars.
TEST_F(SettingsFileTest, AFileOfManyUnknownKeysIsWrittenSoTheNextStartReadsIt) {
    std::string unknown;
    for (std::size_t i = 0; i < 60000; ++i) {
        // Builds members such as "unknown0":1 with no blanks, putting a comma before all but the
        // first, because JSON allows no trailing comma.
        unknown += (i == 0 ? "\"" : ",\"") + numbered("unknown", i) + "\":1";
    }
    const std::string bytes =
        R"({"version":1,"ints":{"highscore":40,"starsscore":12,)" + unknown + R"(},"floats":{}})";
    // Guards the test itself: with a much smaller text, the size limit would never come into play.
    ASSERT_GT(bytes.size(), 800000u);
    fs::create_directories(dir);
    writeBytes(dir / SettingsFile::kFileName, bytes);
    const runtime::SettingTypes types = {{"highscore", runtime::SettingType::Count},
                                         {"starsscore", runtime::SettingType::Count}};
    Settings settings;
    {
        SettingsFile file(dir, log, types);
        ASSERT_EQ(file.load(settings), LoadOutcome::Loaded);
        // Changes 12 to 13, so the load at the end can tell the newly written file from the one
        // placed here by hand.
        settings.setInt("starsscore", 13);
        ASSERT_TRUE(file.save(settings));
    }
    // A size equal to the limit is allowed; the damaged-file test above shows one byte more being
    // refused.
    EXPECT_LE(fs::file_size(dir / SettingsFile::kFileName), runtime::kMaxSettingsBytes);
    Settings next;
    EXPECT_EQ(SettingsFile(dir, log, types).load(next), LoadOutcome::Loaded);
    EXPECT_EQ(next.getInt("highscore", 0), 40);
    EXPECT_EQ(next.getInt("starsscore", 0), 13);
    // The 60000 unknown keys plus the two counts: keys the game does not read must survive a load
    // and a save.
    EXPECT_EQ(next.ints().size(), 60002u);
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(SettingsFileTest, UnreadableFileIsKeptAsideToo) {
    fs::create_directories(dir / SettingsFile::kFileName);  // a folder where the file should be
    SettingsFile file(dir, log);
    Settings settings;
    EXPECT_EQ(file.load(settings), LoadOutcome::Damaged);
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].message.find(file.path().string()), std::string::npos);
    // No earlier copy exists here, so the first, unnumbered name is used, and the folder is moved
    // as it is.
    EXPECT_TRUE(fs::is_directory(dir / SettingsFile::kDamagedName));
    settings.setInt("fresh", 1);
    EXPECT_TRUE(file.save(settings));
    EXPECT_EQ(peek(dir).getInt("fresh", 0), 1);
}

TEST_F(SettingsFileTest, ValuesJsonCannotHoldAreLeftOutAndReportedOnce) {
    Settings settings;
    // Five entries cannot be written: three floats that are not finite, an empty key and a key
    // that is not UTF-8. They must not stop the other two from being saved, and save still returns
    // true.
    settings.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    settings.setFloat("inf", std::numeric_limits<float>::infinity());
    settings.setFloat("-inf", -std::numeric_limits<float>::infinity());
    settings.setInt("", 1);
    settings.setInt("bad \xc0\xaf key", 2);  // an overlong '/', not UTF-8
    settings.setInt("good", 3);
    settings.setFloat("fine", 0.25f);
    SettingsFile file(dir, log);
    ASSERT_TRUE(file.save(settings));
    ASSERT_TRUE(file.save(settings));

    const Settings loaded = peek(dir);
    EXPECT_EQ(loaded.ints(), (Settings::IntMap{{"good", 3}}));
    EXPECT_EQ(loaded.floats(), (Settings::FloatMap{{"fine", 0.25f}}));
    ASSERT_EQ(log.captured().size(), 5u);  // one per left-out key, none from the second save
    for (const auto& warning : log.captured()) {
        EXPECT_NE(warning.message.find(file.path().string()), std::string::npos);
    }
}

TEST_F(SettingsFileTest, SaveCreatesTheDataFolder) {
    // None of the three levels exists yet, so save has to create the parents as well as the last
    // folder.
    const fs::path nested = temp.path() / "a" / "b" / "mirrorstep";
    Settings settings;
    settings.setInt("level", 4);
    ASSERT_TRUE(SettingsFile(nested, log).save(settings));
    EXPECT_EQ(loadClean(nested).getInt("level", 0), 4);
    EXPECT_TRUE(tempFilesIn(nested).empty());
}

TEST_F(SettingsFileTest, FailedSaveReturnsFalseWarnsOncePerKindAndLeavesNoTemp) {
    Settings settings;
    settings.setInt("level", 4);

    writeBytes(temp.path() / "plain file", "x");
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the user running the test has.
    SettingsFile noFolder(temp.path() / "plain file" / "data", log);
    EXPECT_FALSE(noFolder.save(settings));
    EXPECT_FALSE(noFolder.save(settings));
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].message.find(noFolder.path().string()), std::string::npos);

    // The rename cannot replace a folder holding something: that is a second kind of failure.
    log.clearCaptured();
    // This also creates dir itself, so the save gets past the folder step and fails only at the
    // end, when a temp file already exists and has to be removed.
    fs::create_directories(dir / SettingsFile::kFileName / "inside");
    SettingsFile blocked(dir, log);
    EXPECT_FALSE(blocked.save(settings));
    EXPECT_FALSE(blocked.save(settings));
    EXPECT_EQ(log.captured().size(), 1u);
    EXPECT_TRUE(tempFilesIn(dir).empty());
    EXPECT_TRUE(fs::is_directory(dir / SettingsFile::kFileName / "inside"));
}

TEST_F(SettingsFileTest, LeftoverTempFilesAreIgnoredAndRemovedOnLoad) {
    Settings settings;
    settings.setInt("level", 4);
    ASSERT_TRUE(SettingsFile(dir, log).save(settings));
    // One temp file is cut off in the middle and the other is empty, like the remains of a writer
    // that was stopped. loadClean also checks that removing them logs nothing.
    writeBytes(dir / (std::string(SettingsFile::kTempPrefix) + "a1b2c3"), R"({"version": 1, "in)");
    writeBytes(dir / (std::string(SettingsFile::kTempPrefix) + "zzzzzz"), "");
    EXPECT_EQ(loadClean(dir).getInt("level", 0), 4);
    EXPECT_TRUE(tempFilesIn(dir).empty());
}

// Sets an environment variable for the life of the guard, then puts back what was there.
class EnvGuard {
public:
    // The old value is copied into a string before the change, because the pointer from getenv may
    // not survive setenv. An empty optional removes the variable, which is different from setting
    // it to "". Only the name's pointer is kept, so the name must outlive the guard; the tests
    // pass literals.
    EnvGuard(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        put(value);
    }
    ~EnvGuard() { put(old_); }
    // A copy would restore the variable a second time, possibly over a newer value.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    void put(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

// The flag is used exactly as given, while the other sources get a subfolder added. An empty flag
// counts as none, and an empty or relative XDG_DATA_HOME is passed over in favour of HOME. With
// nothing set, the result is a path relative to the working directory.
TEST(ResolveDataDir, FlagThenXdgThenHome) {
    using Opt = std::optional<std::string>;
    const struct {
        Opt flag, xdg, home;
        fs::path expected;
    } cases[] = {
        {"/from/flag", "/xdg", "/home/u", "/from/flag"},
        {"", "/xdg", "/home/u", "/xdg/mirrorstep"},
        {std::nullopt, "/xdg", "/home/u", "/xdg/mirrorstep"},
        {std::nullopt, "", "/home/u", "/home/u/.local/share/mirrorstep"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/mirrorstep"},
        {std::nullopt, "relative/xdg", "/home/u", "/home/u/.local/share/mirrorstep"},
        {std::nullopt, std::nullopt, std::nullopt, "mirrorstep-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        // Both variables are set or removed in every case, so the result does not depend on the
        // environment of the machine running the test. They are restored at the end of each pass.
        const EnvGuard xdg("XDG_DATA_HOME", c.xdg);
        const EnvGuard home("HOME", c.home);
        EXPECT_EQ(runtime::resolveDataDir(c.flag), c.expected);
    }
}

// A writer killed at any moment leaves settings.json holding one complete earlier save.
// Each child saves states where every key holds the same counter, counting up from a base
// above the previous child's, so a load must find one uniform value that never goes back.
constexpr int kCrashKeys = 400;

void setUniform(Settings& s, int n) {
    for (int k = 0; k < kCrashKeys; ++k) {
        s.setInt(numbered("int/", k), n);
        // Above 16777216 a float cannot hold every int: 60000001 becomes 60000000. The check in
        // the parent repeats this same expression, so the comparison stays exact, and the int keys
        // tell neighbouring counters apart.
        s.setFloat(numbered("float/", k), static_cast<float>(n) * 0.5f);
    }
}

// Runs in the forked child: only saves, tells the parent once the first save landed, and never
// returns into the test framework.
[[noreturn]] void saveUntilKilled(const fs::path& dir, int base, int readyFd) {
    Log log;
    SettingsFile file(dir, log);
    Settings s;
    // At most 100000 counters are used, while bases lie 1000000 apart, so the ranges of two
    // children never overlap and a loaded value shows which child wrote it.
    for (int n = base; n < base + 100000; ++n) {
        setUniform(s, n);
        file.save(s);
        if (n == base) {
            const char ready = 1;
            // _exit ends the process without running destructors or exit handlers, which were
            // inherited from the test process and are not the child's to run.
            if (::write(readyFd, &ready, 1) != 1) ::_exit(1);
        }
    }
    ::_exit(0);
}

TEST_F(SettingsFileTest, KilledWriterAlwaysLeavesACompleteFile) {
    Settings first;
    // A complete save with counter 0 is in place before the first child starts, so there is an
    // earlier state to fall back on from the outset.
    setUniform(first, 0);
    ASSERT_TRUE(SettingsFile(dir, log).save(first));
    // The seed fixes the pauses, between 0 and 5000 microseconds, but not the exact point of the
    // kill, which still depends on scheduling.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pauseMicros(0, 5000);
    int last = 0, killedMidWrite = 0;
    constexpr int kRounds = 60;
    for (int round = 1; round <= kRounds; ++round) {
        const int base = round * 1000000;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never gets past this line, because the function does not return. Everything
        // below runs in the parent only.
        if (child == 0) saveUntilKilled(dir, base, ready[1]);
        ::close(ready[1]);
        // Waits at most 10 seconds for the child's byte, so a child that hangs cannot hang the
        // test run.
        pollfd wait{ready[0], POLLIN, 0};
        const bool saved = ::poll(&wait, 1, 10000) == 1;
        // Killed somewhere in the saves after the first: building, encoding, writing, renaming.
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone. Only then is the folder still and free for
        // loadClean to claim.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(ready[0]);
        // Asserted only after the child has been killed and reaped and the pipe closed, so a
        // failure here leaves no process behind.
        ASSERT_TRUE(saved) << "round " << round << ": the writer never saved";
        // Has to be counted before loadClean, because loading removes the leftover temp files.
        if (!tempFilesIn(dir).empty()) ++killedMidWrite;

        const Settings loaded = loadClean(dir);
        // One key supplies the value and the loop below holds all the others to it, so a mix of
        // two saves is caught. The default of -1 is below every base, so a missing key fails too.
        const int value = loaded.getInt("int/0", -1);
        // The child reported its first save before it was killed, so at least the state numbered
        // base must have survived.
        ASSERT_GE(value, base) << "round " << round;
        ASSERT_GE(value, last) << "round " << round;
        for (int k = 0; k < kCrashKeys; ++k) {
            ASSERT_EQ(loaded.getInt(numbered("int/", k), -1), value) << "round " << round;
            ASSERT_EQ(loaded.getFloat(numbered("float/", k), -1.0f),
                      static_cast<float>(value) * 0.5f);
        }
        ASSERT_TRUE(tempFilesIn(dir).empty());
        last = value;
    }
    EXPECT_FALSE(fs::exists(dir / SettingsFile::kDamagedName));
    // Recorded but not asserted: how many kills land during a write is a matter of timing and may
    // differ from run to run.
    RecordProperty("rounds_killed_mid_write", killedMidWrite);
}

// --- The persister ---

class SettingsPersisterTest : public SettingsFileTest {
protected:
    // Reads the file on disk, not the settings in memory. A result of -1 means the key is missing;
    // a missing or broken file fails the expectation inside peek.
    std::int32_t storedLevel() { return peek(dir).getInt("level", -1); }

    // The base class is built first, so dir and log are ready here. This object lives as long as
    // the test, which is why these tests read through peek and not loadClean.
    SettingsFile file{dir, log};
    Settings settings;
};

TEST_F(SettingsPersisterTest, WritesAboutOncePerSecondWhileChanging) {
    SettingsPersister persister(file);
    constexpr int kFrames = 5 * 60;
    for (int frame = 0; frame < kFrames; ++frame) {
        settings.setInt("level", frame);
        // Time is passed in as a number, so five seconds of play at 60 frames a second run without
        // real waiting. The last frame is at 299 / 60, about 4.98 seconds.
        persister.afterFrame(settings, frame / 60.0);
        persister.waitIdle();  // so that merged writes cannot hide extra hand-overs
    }
    // About one write a second over five seconds gives five; one either way is allowed for where
    // the first and last fall.
    EXPECT_GE(persister.writeCount(), 4u);
    EXPECT_LE(persister.writeCount(), 6u);
    EXPECT_LT(storedLevel(), kFrames - 1);  // the last second is not written yet...
    EXPECT_TRUE(persister.flush(settings));
    EXPECT_EQ(storedLevel(), kFrames - 1);  // ...until the exit flush
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(SettingsPersisterTest, NothingIsWrittenWhenNothingChanges) {
    settings.replaceAll({{"level", 2}}, {});
    // Passing the current revision tells the persister that this state is already stored. Setting
    // the same value again does not count as a change, so neither the frames nor saveNow nor flush
    // has anything to write.
    SettingsPersister persister(file, settings.revision());
    for (int frame = 0; frame < 10 * 60; ++frame) {
        settings.setInt("level", 2);  // what a play scene does every frame
        persister.afterFrame(settings, frame / 60.0);
    }
    persister.saveNow(settings);
    persister.waitIdle();
    // With nothing to write, flush still reports success.
    EXPECT_TRUE(persister.flush(settings));
    EXPECT_EQ(persister.writeCount(), 0u);
    EXPECT_FALSE(fs::exists(file.path()));
}

TEST_F(SettingsPersisterTest, SaveNowWritesWithoutWaitingForTheSecond) {
    SettingsPersister persister(file);
    settings.setInt("level", 1);
    // The first change is written at once, since no earlier write holds it back. The one at 10.1
    // comes only 0.1 seconds later, so it has to wait, and the file still says 1 until saveNow.
    persister.afterFrame(settings, 10.0);
    settings.setInt("level", 2);
    persister.afterFrame(settings, 10.1);
    persister.waitIdle();
    EXPECT_EQ(storedLevel(), 1);
    persister.saveNow(settings);
    persister.waitIdle();
    EXPECT_EQ(storedLevel(), 2);
    EXPECT_EQ(persister.writeCount(), 2u);
}

TEST_F(SettingsPersisterTest, NewestStateWinsAndTheDestructorFinishesTheWrite) {
    {
        // There is no waitIdle in the loop, so states may be handed over faster than they are
        // written and some may be skipped. Only the last one, 199, is certain to reach the file,
        // so the number of writes is not checked.
        SettingsPersister persister(file);
        for (int i = 0; i < 200; ++i) {
            settings.setInt("level", i);
            persister.saveNow(settings);
        }
    }
    EXPECT_EQ(storedLevel(), 199);
}

TEST_F(SettingsPersisterTest, FlushWritesTheLatestStateAndCanBeFollowedByMoreFrames) {
    SettingsPersister persister(file);
    // Thirty frames cover only half a second, so the pacing alone would not have written the last
    // value, 29, yet.
    for (int frame = 0; frame < 30; ++frame) {
        settings.setInt("level", frame);
        persister.afterFrame(settings, frame / 60.0);
    }
    EXPECT_TRUE(persister.flush(settings));
    EXPECT_EQ(storedLevel(), 29);
    settings.setInt("level", 100);
    // Jumps well past one second, so this change is due at once, and its write shows that the
    // persister goes on working after a flush.
    persister.afterFrame(settings, 5.0);
    persister.waitIdle();
    EXPECT_EQ(storedLevel(), 100);
}

TEST_F(SettingsPersisterTest, WorkerFailuresAreLoggedOnceAndRetried) {
    writeBytes(temp.path() / "plain file", "x");
    SettingsFile broken(temp.path() / "plain file" / "data", log);
    SettingsPersister persister(broken);
    for (int frame = 0; frame < 5 * 60; ++frame) {
        // The settings stop changing after the tenth frame, at about 0.15 seconds, so the later
        // writes counted below can only be retries.
        if (frame < 10) settings.setInt("level", frame);
        persister.afterFrame(settings, frame / 60.0);
        persister.waitIdle();
    }
    // Unchanged settings are still retried after a failure, about once a second.
    EXPECT_GE(persister.writeCount(), 4u);
    EXPECT_LE(persister.writeCount(), 6u);
    // The exit flush tries once more and must report the failure to its caller. It still adds no
    // second warning, as the count below shows.
    EXPECT_FALSE(persister.flush(settings));
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].message.find(broken.path().string()), std::string::npos);
}

}  // namespace
