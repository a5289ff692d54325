// The stored settings on disk: the folder they live in, and a file that is always either the
// last complete save or absent (its text form is in settings_text.hpp).
//
// One program owns a data folder at a time: a SettingsFile takes an advisory lock on
// settings.lock in the folder and holds it for its life. A second one on the same folder reads
// the settings but never writes, removes or renames anything there; it says so once, and play
// goes on without saving. A settings.lock that is a symbolic link is not followed (it would
// create or lock a file outside the folder): that run plays on without saving too, and says so.
//
// SettingsFile::load never fails the game and never blocks: anything that is not a good file
// (damaged text, a folder, a named pipe, a device) is moved aside under a name of its own
// (settings.json.damaged, then settings.json.damaged-2, ...; nothing is ever replaced), reported
// once, and the store starts empty. When it cannot be moved aside, it stays where it is and this
// run plays on without saving, so the next save cannot replace it. A file whose text is good but
// holds values their keys' rules refuse (a count below 0) is kept aside the same way, and the
// rest of its values are read. save() writes a temporary
// file, syncs it and renames it over settings.json, so a crash at any moment leaves either the old
// or the new file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/log.hpp"
#include "runtime/settings.hpp"
#include "runtime/settings_text.hpp"

namespace runtime {

// The folder for the settings file: the command-line flag when given (and not empty), else
// $XDG_DATA_HOME/mirrorstep when that is an absolute path, else $HOME/.local/share/mirrorstep,
// else a "mirrorstep-data" folder in the working directory.
std::filesystem::path resolveDataDir(const std::optional<std::string>& flag);

// Damaged also covers a file that exists but cannot be read: it is kept aside the same way.
// Loaded also when refused values were left out (the file kept aside, and said).
enum class LoadOutcome { Loaded, Fresh, Damaged };

// NotSaving: this run does not save (another program owns the folder, or a damaged file could not
// be kept aside); that was said once already, so it is not reported again.
// TooLarge: the keys the types name would not fit the size the reader takes; nothing is written.
enum class SaveProblem {
    None,
    NotSaving,
    TooLarge,
    CreateFolder,
    CreateTemp,
    Write,
    Sync,
    Replace
};

struct SaveResult {
    SaveProblem problem = SaveProblem::None;
    std::string detail;                           // what failed, for the log
    std::vector<std::string> skippedKeys;         // saved without these
    std::vector<std::string> keysLeftOutForSize;  // and without these, to stay readable
    bool ok() const { return problem == SaveProblem::None; }
};

class SettingsFile {
public:
    static constexpr std::string_view kFileName = "settings.json";
    static constexpr std::string_view kDamagedName = "settings.json.damaged";
    static constexpr std::string_view kTempPrefix = "settings.json.tmp-";
    static constexpr std::string_view kLockName = "settings.lock";
    // Kept-aside copies are numbered up to this; past it a damaged file stays in place.
    static constexpr int kMaxKeptAside = 1000;

    // Creates the folder if need be and claims it (a second claim on the same folder, even in
    // this process, is refused and said once); `types` says how known keys are read.
    SettingsFile(std::filesystem::path dataDir, Log& log, SettingTypes types = {});
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Replaces the store's content with the file's, or empties it when there is no good file.
    // The folder's owner also removes temporary files left by a writer stopped mid-save.
    LoadOutcome load(Settings& settings);

    // Writes and reports problems to the log (each kind of failure once). Play goes on either way.
    bool save(const Settings& settings);
    bool save(const Settings::IntMap& ints, const Settings::FloatMap& floats);

    // The two halves of save(): write() touches only the disk, so it may run on another thread;
    // report() logs and must run on the thread that owns the log.
    SaveResult write(const Settings::IntMap& ints, const Settings::FloatMap& floats) const;
    void report(const SaveResult& result);

    const std::filesystem::path& dataDir() const { return dir_; }
    const std::filesystem::path& path() const { return path_; }
    // False when another program owns the folder, or a damaged file could not be kept aside.
    // Changes only in the constructor and load(), so a writer thread started after them may read
    // it.
    bool saving() const { return saving_; }
    // Name of the last kept-aside copy within the folder, if any.
    const std::string& keptAsideAs() const { return keptAsideAs_; }

private:
    void claimFolder();
    void removeStaleTemps() const;
    // `then` ends the message: what this run goes on with.
    void keepAside(std::string_view why, std::string_view then = "starting from defaults");

    std::filesystem::path dir_;
    std::filesystem::path path_;
    Log& log_;
    SettingTypes types_;
    int lockFd_ = -1;
    bool owner_ = true;  // false only when another program holds the lock
    bool saving_ = true;
    std::string keptAsideAs_;
    std::set<SaveProblem> reportedProblems_;
    std::set<std::string, std::less<>> reportedSkips_;
    bool reportedLeftOutForSize_ = false;
};

}  // namespace runtime
