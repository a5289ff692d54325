// The progress of the desktop and headless hosts: settings.json in a data folder, written by a
// worker thread at most once a second, at every scene load and at exit (runtime::SettingsFile,
// runtime::SettingsPersister). When the folder is another program's, or a damaged file could not
// be kept aside, the run plays without saving and the file says so once.
#pragma once

#include <optional>

#include "hosts/session/progress_store.hpp"
#include "runtime/log.hpp"
#include "runtime/settings_file.hpp"
#include "runtime/settings_persister.hpp"

namespace hosts {

class FileProgress final : public ProgressStore {
public:
    FileProgress(std::filesystem::path dataDir, runtime::Log& log, runtime::SettingTypes types);

    void load(runtime::Settings& settings) override;
    void afterFrame(const runtime::Settings& settings, double seconds) override;
    void saveNow(const runtime::Settings& settings) override;
    void finish(const runtime::Settings& settings) override;
    bool saved() const override;
    std::optional<std::filesystem::path> folder() const override { return file_.dataDir(); }

private:
    runtime::SettingsFile file_;
    std::optional<runtime::SettingsPersister> persister_;
    bool lastWriteOk_ = true;
};

}  // namespace hosts
