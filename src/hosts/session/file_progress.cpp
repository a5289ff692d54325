/*
 * Joins the settings file to the persister that writes it. load() comes first: it creates the
 * persister, and only when the file may save, so without one the later write calls do nothing.
 */
#include "hosts/session/file_progress.hpp"

namespace hosts {

FileProgress::FileProgress(std::filesystem::path dataDir, runtime::Log& log,
                           runtime::SettingTypes types)
    : file_(std::move(dataDir), log, std::move(types)) {}

void FileProgress::load(runtime::Settings& settings) {
    file_.load(settings);
    if (file_.saving()) persister_.emplace(file_, settings.revision());
}

void FileProgress::afterFrame(const runtime::Settings& settings, double seconds) {
    if (persister_) persister_->afterFrame(settings, seconds);
}

void FileProgress::saveNow(const runtime::Settings& settings) {
    if (persister_) persister_->saveNow(settings);
}

void FileProgress::finish(const runtime::Settings& settings) {
    if (persister_) lastWriteOk_ = persister_->flush(settings);
}

// Until finish() has flushed, lastWriteOk_ keeps its initial true.
bool FileProgress::saved() const {
    return persister_.has_value() && file_.saving() && lastWriteOk_;
}

}  // namespace hosts
