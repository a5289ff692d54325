#include "runtime/settings_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "runtime/checked_write.hpp"

namespace runtime {
namespace {

std::string errnoText(int code) {
    return std::error_code(code, std::generic_category()).message();
}

}  // namespace

std::filesystem::path resolveDataDir(const std::optional<std::string>& flag) {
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

enum class ReadStatus { Ok, Missing, NotAFile, TooLarge, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string bytes;
    int error = 0;
    const char* kind = "";  // what stands there instead of a file, for NotAFile
};

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "an entry of an unknown kind";
}

// Reads at most `cap` + 1 bytes, enough to tell an oversized file without loading all of it.
// Never blocks: O_NONBLOCK keeps the open of a named pipe from waiting for a writer, and what was
// opened is checked before anything is read from it.
ReadResult readCapped(const std::filesystem::path& path, std::size_t cap) {
    ReadResult r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        r.error = errno;
        if (r.error == ENOENT || r.error == ENOTDIR) {
            r.status = ReadStatus::Missing;
            return r;
        }
        // A socket cannot be opened at all: say what it is rather than how the open failed.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            r.status = ReadStatus::NotAFile;
            r.kind = kindOf(st.st_mode);
        } else {
            r.status = ReadStatus::Failed;
        }
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.error = errno;
        r.status = ReadStatus::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        r.status = ReadStatus::NotAFile;
        r.kind = kindOf(st.st_mode);
    }
    if (r.status != ReadStatus::Ok) {
        ::close(fd);
        return r;
    }
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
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
        if (r.bytes.size() > cap) {
            r.status = ReadStatus::TooLarge;
            break;
        }
    }
    ::close(fd);
    return r;
}

// Renames `from` to `to` only if nothing is at `to`; returns 0 or the error number (EEXIST when
// the name is taken).
int moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;  // else: a file system without the flag
#endif
    // A hard link never replaces anything either. Folders cannot be linked: they are renamed once
    // the name is seen free (only the folder's owner moves things there, so nothing races it).
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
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

SettingsFile::SettingsFile(std::filesystem::path dataDir, Log& log, SettingTypes types)
    : dir_(std::move(dataDir)), path_(dir_ / kFileName), log_(log), types_(std::move(types)) {
    claimFolder();
}

SettingsFile::~SettingsFile() {
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

// The lock lives as long as this object, in the open file: a program that ends in any way frees
// the folder. The lock file itself stays, since removing it would let two programs lock two
// different files of the same name.
void SettingsFile::claimFolder() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::create_directories(dir_, ec);
    const std::filesystem::path lock = dir_ / kLockName;
    // Never through a symbolic link: it would create or lock a file wherever the link points.
    constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (lockFd_ < 0 && errno != ELOOP) lockFd_ = ::open(lock.c_str(), O_RDONLY | kFlags);
    if (lockFd_ < 0 && errno == ELOOP) {
        // Without the lock another program could write here too: read, but never write.
        owner_ = false;
        saving_ = false;
        log_.warning("data folder " + dir_.string() + ": " + lock.string() +
                     " is a symbolic link, which is not followed; this one plays on without "
                     "saving");
        return;
    }
    // No lock file (a folder that cannot be created or written): every save fails and says why.
    if (lockFd_ < 0) return;
    int rc = 0;
    do {
        rc = ::flock(lockFd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return;
    if (errno == EWOULDBLOCK) {
        owner_ = false;
        saving_ = false;
        log_.warning("data folder " + dir_.string() + " is in use by another mirrorstep (" +
                     lock.string() + " is locked); this one plays on without saving");
    }
    // Otherwise the file system has no locks: go on as the owner, as before locks existed.
    ::close(lockFd_);
    lockFd_ = -1;
}

LoadOutcome SettingsFile::load(Settings& settings) {
    settings.replaceAll({}, {});
    if (owner_) removeStaleTemps();
    ReadResult read = readCapped(path_, kMaxSettingsBytes);
    switch (read.status) {
        case ReadStatus::Missing:
            return LoadOutcome::Fresh;
        case ReadStatus::NotAFile:
            keepAside(std::string("it is ") + read.kind + ", not a file");
            return LoadOutcome::Damaged;
        case ReadStatus::Failed:
            keepAside("cannot be read: " + errnoText(read.error));
            return LoadOutcome::Damaged;
        case ReadStatus::TooLarge:
            keepAside("larger than 1 MiB");
            return LoadOutcome::Damaged;
        case ReadStatus::Ok:
            break;
    }
    DecodedSettings decoded = decodeSettings(read.bytes, types_);
    if (!decoded.ok()) {
        keepAside(decoded.damage);
        return LoadOutcome::Damaged;
    }
    // The rest of the player's progress stays in play, and is saved again at once: the file it
    // came from is kept aside whole, so without a save the next start would find none.
    const bool refused = !decoded.refusedValues.empty();
    if (refused) {
        std::string why;
        for (const std::string& value : decoded.refusedValues) {
            why += why.empty() ? "" : "; ";
            why += value;
        }
        keepAside(why, "reading its other values, without the refused ones");
    }
    settings.replaceAll(std::move(decoded.data.ints), std::move(decoded.data.floats));
    if (refused && owner_ && saving_) save(settings);
    return LoadOutcome::Loaded;
}

// An unreadable file is kept aside too: the next save would otherwise replace it, and it may hold
// the player's progress. Each one gets a name of its own, so no earlier copy is ever lost; if it
// cannot be moved, nothing is saved this run, so it is not lost either.
void SettingsFile::keepAside(std::string_view why, std::string_view then) {
    std::string message =
        "settings file " + path_.string() + " is damaged (" + std::string(why) + "); ";
    if (!owner_) {
        log_.warning(message + "left as it is for the program that owns the folder, " +
                     std::string(then));
        return;
    }
    int error = 0;
    for (int n = 1; n <= kMaxKeptAside; ++n) {
        std::string name(kDamagedName);
        if (n > 1) name += "-" + std::to_string(n);
        error = moveWithoutReplacing(path_, dir_ / name);
        if (error == 0) {
            keptAsideAs_ = name;
            log_.warning(message + "kept aside as " + name + ", " + std::string(then));
            return;
        }
        if (error != EEXIST) break;
    }
    if (error == ENOENT) {  // removed meanwhile: there is nothing left that a save could replace
        log_.warning(message + "it is gone now, " + std::string(then));
        return;
    }
    saving_ = false;
    const std::string reason =
        error == EEXIST ? std::to_string(kMaxKeptAside) + " kept-aside copies are there already"
                        : errnoText(error);
    log_.warning(message + "could not keep it aside (" + reason +
                 "), so it stays as it is and this run plays on without saving, " +
                 std::string(then));
}

// A writer stopped mid-save leaves its temporary file behind; it never became settings.json, so
// it is dropped. Only the folder's owner does this: nobody else writes there.
void SettingsFile::removeStaleTemps() const {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir_.empty() ? "." : dir_, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(kTempPrefix)) {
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
    if (!saving_) {
        r.problem = SaveProblem::NotSaving;
        r.detail = "this run does not save";
        return r;
    }
    EncodedSettings encoded = encodeSettings(ints, floats, types_);
    r.skippedKeys = std::move(encoded.skippedKeys);
    r.keysLeftOutForSize = std::move(encoded.keysLeftOutForSize);
    auto fail = [&r](SaveProblem problem, std::string detail) {
        r.problem = problem;
        r.detail = std::move(detail);
        return std::move(r);
    };
    // The file as it stands is kept: the next start could not read this one.
    if (!encoded.fits) {
        return fail(SaveProblem::TooLarge, "the settings the game reads take more than the " +
                                               std::to_string(kMaxSettingsBytes) +
                                               " bytes the file may hold");
    }

    std::error_code ec;
    if (!dir_.empty()) std::filesystem::create_directories(dir_, ec);
    if (ec) {
        return fail(SaveProblem::CreateFolder,
                    "cannot create folder " + dir_.string() + ": " + ec.message());
    }

    std::string temp = (dir_ / kTempPrefix).string() + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return fail(SaveProblem::CreateTemp, "cannot create a temporary file: " + errnoText(errno));
    }

    SaveProblem problem = SaveProblem::None;
    std::string why = writeAll(fd, encoded.text);
    if (!why.empty()) {
        problem = SaveProblem::Write;
    } else if (::fsync(fd) != 0) {
        problem = SaveProblem::Sync;
        why = errnoText(errno);
    }
    if (::close(fd) != 0 && problem == SaveProblem::None) {
        problem = SaveProblem::Write;
        why = errnoText(errno);
    }
    if (problem == SaveProblem::None && ::rename(temp.c_str(), path_.c_str()) != 0) {
        problem = SaveProblem::Replace;
        why = errnoText(errno);
    }
    if (problem != SaveProblem::None) {
        ::unlink(temp.c_str());
        const char* step = problem == SaveProblem::Replace ? "cannot replace the file: "
                           : problem == SaveProblem::Sync  ? "cannot sync the file: "
                                                           : "cannot write the file: ";
        return fail(problem, step + why);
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
    if (!result.keysLeftOutForSize.empty() && !reportedLeftOutForSize_) {
        reportedLeftOutForSize_ = true;
        const std::size_t count = result.keysLeftOutForSize.size();
        const std::string first = shownSettingKey(result.keysLeftOutForSize[0]);
        log_.warning("settings in " + path_.string() + " would pass the " +
                     std::to_string(kMaxSettingsBytes) + " bytes the file may hold, so " +
                     (count == 1
                          ? "a key the game does not read is left out (" + first + ")"
                          : std::to_string(count) + " keys the game does not read are left out (" +
                                first + ", ...)"));
    }
    if (result.problem == SaveProblem::NotSaving) return;  // said once when saving stopped
    if (!result.ok() && reportedProblems_.insert(result.problem).second) {
        log_.warning("could not save settings to " + path_.string() + " (" + result.detail +
                     "); play goes on");
    }
}

}  // namespace runtime
