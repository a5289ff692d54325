/*
 * Chooses the data folder and moves settings between memory and a file there, leaving the text
 * format to encodeSettings and decodeSettings. Loading clears the store first and fills it only
 * after the whole text has decoded, so a bad file leaves it empty. Saving goes through a temporary
 * file that is synced, closed and renamed into place. The disk helpers return a status and errno;
 * keepAside and report turn these into warnings, and report remembers what it has logged.
 */
#include "platform/settings_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace platform {
namespace {

std::string errnoText(int code) {
    return std::error_code(code, std::generic_category()).message();
}

}  // namespace

std::filesystem::path resolveDataDir(const std::optional<std::string>& flag) {
    // An empty flag counts as no flag; any other value wins over the environment and is used as
    // given, relative or not.
    if (flag && !flag->empty()) return *flag;
    // Relative values are ignored, as the XDG base directory rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "mirrorstep";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "mirrorstep";
    }
    return "mirrorstep-data";
}

namespace {

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string bytes;
    int error = 0;
};

// Reads at most `cap` + 1 bytes, enough to tell an oversized file without loading all of it.
ReadResult readCapped(const std::filesystem::path& path, std::size_t cap) {
    ReadResult r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.error = errno;
        // ENOTDIR means that a parent in the path is not a folder, so no settings file can exist
        // there. Like ENOENT, it makes load return Fresh, with nothing to keep aside.
        r.status =
            (r.error == ENOENT || r.error == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
        return r;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.error = errno;
            r.status = ReadStatus::Failed;
            break;
        }
        if (n == 0) break;
        r.bytes.append(buffer, static_cast<std::size_t>(n));
        // Tested after a whole buffer is appended: with a cap of 1048576 and full reads, a 2 MiB
        // file stops on the 65th, at 1064960 bytes. A file of exactly the cap is accepted.
        if (r.bytes.size() > cap) {
            r.status = ReadStatus::TooLarge;
            break;
        }
    }
    ::close(fd);
    return r;
}

// One call may take only part of the data: if 60 of 100 bytes go out, the next round offers the
// other 40.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable. Some file systems refuse to sync a folder; the file is safe
// either way, so that is not a failure.
void syncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path dataDir, Log& log)
    : dir_(std::move(dataDir)), path_(dir_ / kFileName), log_(log) {}

LoadOutcome SettingsFile::load(Settings& settings) {
    settings.replaceAll({}, {});
    removeStaleTemps();
    ReadResult read = readCapped(path_, kMaxSettingsBytes);
    switch (read.status) {
        case ReadStatus::Missing:
            return LoadOutcome::Fresh;
        case ReadStatus::Failed:
            keepAside("cannot be read: " + errnoText(read.error));
            return LoadOutcome::Damaged;
        case ReadStatus::TooLarge:
            keepAside("larger than 1 MiB");
            return LoadOutcome::Damaged;
        case ReadStatus::Ok:
            break;
    }
    DecodedSettings decoded = decodeSettings(read.bytes);
    if (!decoded.ok()) {
        keepAside(decoded.damage);
        return LoadOutcome::Damaged;
    }
    settings.replaceAll(std::move(decoded.data.ints), std::move(decoded.data.floats));
    return LoadOutcome::Loaded;
}

// An unreadable file is kept aside too: the next save would otherwise replace it, and it may hold
// the player's progress.
void SettingsFile::keepAside(std::string_view why) {
    const std::filesystem::path aside = dir_ / kDamagedName;
    std::string message =
        "settings file " + path_.string() + " is damaged (" + std::string(why) + "); ";
    // The rename replaces an earlier damaged copy, so only the latest is kept. If it fails, the
    // file stays in place and the next successful save overwrites it.
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
        message += "kept aside as " + std::string(kDamagedName);
    } else {
        message += "could not keep it aside (" + errnoText(errno) + ")";
    }
    log_.warning(message + ", starting from defaults");
}

// A writer stopped mid-save leaves its temporary file behind; it never became settings.json, so
// it is dropped. (Another instance saving at this very moment loses that one save, nothing more.)
void SettingsFile::removeStaleTemps() const {
    std::error_code ec;
    // A missing folder sets ec and yields the end iterator, so a first start skips the loop.
    for (std::filesystem::directory_iterator it(dir_.empty() ? "." : dir_, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(kTempPrefix)) {
            // Separate from ec, so a file that cannot be removed does not end the scan.
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

bool SettingsFile::save(const Settings& settings) {
    return save(settings.ints(), settings.floats());
}

bool SettingsFile::save(const Settings::IntMap& ints, const Settings::FloatMap& floats) {
    const SaveResult result = write(ints, floats);
    report(result);
    return result.ok();
}

SaveResult SettingsFile::write(const Settings::IntMap& ints,
                               const Settings::FloatMap& floats) const {
    SaveResult r;
    EncodedSettings encoded = encodeSettings(ints, floats);
    r.skippedKeys = std::move(encoded.skippedKeys);
    // Moves r out, so the result must be returned at once. Keys skipped by the encoder travel with
    // it and are reported even when the save fails.
    auto fail = [&r](SaveProblem problem, std::string detail) {
        r.problem = problem;
        r.detail = std::move(detail);
        return std::move(r);
    };

    std::error_code ec;
    if (!dir_.empty()) std::filesystem::create_directories(dir_, ec);
    if (ec) {
        return fail(SaveProblem::CreateFolder,
                    "cannot create folder " + dir_.string() + ": " + ec.message());
    }

    // Placed beside the target because rename cannot cross file systems. mkstemp overwrites the
    // six X characters in place, and the prefix lets removeStaleTemps recognise the file later.
    std::string temp = (dir_ / kTempPrefix).string() + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return fail(SaveProblem::CreateTemp, "cannot create a temporary file: " + errnoText(errno));
    }

    // Holds the first failure; the rename runs only while this is None, so a failed write or sync
    // leaves the old settings.json untouched.
    SaveProblem problem = SaveProblem::None;
    int error = 0;
    // Synced before the rename; otherwise a power cut could leave the new name on data that had
    // not reached the disk.
    if (!writeAll(fd, encoded.text)) {
        problem = SaveProblem::Write;
        // Copied at once, since close and unlink below may change errno.
        error = errno;
    } else if (::fsync(fd) != 0) {
        problem = SaveProblem::Sync;
        error = errno;
    }
    // Runs after a failure too, to release the descriptor. Its own error counts because some file
    // systems report a delayed write failure only here.
    if (::close(fd) != 0 && problem == SaveProblem::None) {
        problem = SaveProblem::Write;
        error = errno;
    }
    if (problem == SaveProblem::None && ::rename(temp.c_str(), path_.c_str()) != 0) {
        problem = SaveProblem::Replace;
        error = errno;
    }
    if (problem != SaveProblem::None) {
        ::unlink(temp.c_str());
        const char* step = problem == SaveProblem::Replace ? "cannot replace the file: "
                           : problem == SaveProblem::Sync  ? "cannot sync the file: "
                                                           : "cannot write the file: ";
        return fail(problem, step + errnoText(error));
    }
    syncFolder(dir_);
    return r;
}

void SettingsFile::report(const SaveResult& result) {
    for (const std::string& key : result.skippedKeys) {
        if (reportedSkips_.insert(key).second) {
            log_.warning("setting " + shownSettingKey(key) + " cannot be stored in " +
                         path_.string() +
                         " (not a finite number, or not a usable key); it is left out");
        }
    }
    // Keyed by the kind of problem, not its detail: a second Write failure with another errno is
    // not logged, even after a good save in between.
    if (!result.ok() && reportedProblems_.insert(result.problem).second) {
        log_.warning("could not save settings to " + path_.string() + " (" + result.detail +
                     "); play goes on");
    }
}

}  // namespace platform
