// The stored settings on disk: the folder they live in, and a file that is always either the
// last complete save or absent (its text form is in settings_text.hpp).
//
// SettingsFile::load never fails the game: a damaged file is renamed to settings.json.damaged,
// reported once, and the store starts empty. save() writes a temporary file, syncs it and renames
// it over settings.json, so a crash at any moment leaves either the old or the new file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.hpp"
#include "platform/settings.hpp"
#include "platform/settings_text.hpp"

namespace platform {

// The folder for the settings file: the command-line flag when given (and not empty), else
// $XDG_DATA_HOME/mirrorstep when that is an absolute path, else $HOME/.local/share/mirrorstep,
// else a "mirrorstep-data" folder in the working directory.
std::filesystem::path resolveDataDir(const std::optional<std::string>& flag);

// Damaged also covers a file that exists but cannot be read: it is kept aside the same way.
enum class LoadOutcome { Loaded, Fresh, Damaged };

enum class SaveProblem { None, CreateFolder, CreateTemp, Write, Sync, Replace };

struct SaveResult {
    SaveProblem problem = SaveProblem::None;
    std::string detail;                    // what failed, for the log
    std::vector<std::string> skippedKeys;  // saved without these
    bool ok() const { return problem == SaveProblem::None; }
};

class SettingsFile {
public:
    static constexpr std::string_view kFileName = "settings.json";
    static constexpr std::string_view kDamagedName = "settings.json.damaged";
    static constexpr std::string_view kTempPrefix = "settings.json.tmp-";

    SettingsFile(std::filesystem::path dataDir, Log& log);

    // Replaces the store's content with the file's, or empties it when there is no good file.
    // Also removes temporary files left by a writer that was stopped mid-save.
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

private:
    void removeStaleTemps() const;
    void keepAside(std::string_view why);

    std::filesystem::path dir_;
    std::filesystem::path path_;
    Log& log_;
    std::set<SaveProblem> reportedProblems_;
    std::set<std::string, std::less<>> reportedSkips_;
};

}  // namespace platform
