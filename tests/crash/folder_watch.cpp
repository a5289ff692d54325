/*
 * Turns raw inotify records from two folders into the few events a kill can be timed by, dropping
 * the rest. Both watches share one non-blocking descriptor, which a caller can poll and then empty
 * with take(); the watch descriptor in a record tells which folder it came from.
 */
#include "crash/folder_watch.hpp"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "runtime/settings_file.hpp"

namespace crash_tests {

using runtime::SettingsFile;

FolderWatch::FolderWatch(const std::filesystem::path& dataDir,
                         const std::filesystem::path& sceneDir)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) return;
    // The two folders must differ: adding the same folder again returns the same watch and
    // replaces its mask, so the save events would be lost.
    dataWatch_ = ::inotify_add_watch(fd_, dataDir.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO);
    sceneWatch_ = ::inotify_add_watch(fd_, sceneDir.c_str(), IN_OPEN);
}

FolderWatch::~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
}

std::vector<FolderEvent> FolderWatch::take() {
    std::vector<FolderEvent> events;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return events;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            // The name field is padded with null bytes up to len, so the view is built from the C
            // string and stops at the first one.
            const std::string_view name = e->len > 0 ? std::string_view(e->name) : "";
            if (e->wd == sceneWatch_ && (e->mask & IN_OPEN) != 0 && name.ends_with(".json")) {
                events.push_back(FolderEvent::SceneOpened);
            } else if (e->wd == dataWatch_ && (e->mask & IN_CREATE) != 0 &&
                       name.starts_with(SettingsFile::kTempPrefix)) {
                events.push_back(FolderEvent::TempCreated);
            } else if (e->wd == dataWatch_ && (e->mask & IN_MODIFY) != 0 &&
                       name == SettingsFile::kFileName) {
                events.push_back(FolderEvent::WrittenInPlace);
            } else if (e->wd == dataWatch_ && (e->mask & IN_MOVED_TO) != 0 &&
                       name == SettingsFile::kFileName) {
                events.push_back(FolderEvent::Replaced);
            }
            // Records vary in size, so the step covers the header and its padded name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
}

}  // namespace crash_tests
