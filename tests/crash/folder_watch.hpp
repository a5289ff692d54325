// Watches folders with inotify for the moments a kill aims at: a temporary settings file being
// created (a save under way), settings.json taking its place (a save done), a scene file being
// opened (a scene load). A write into settings.json itself, which a save that replaces the file
// never makes, counts as a save under way too, so a writer that does it would be caught mid-way.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace crash_tests {

enum class FolderEvent { TempCreated, WrittenInPlace, Replaced, SceneOpened };

class FolderWatch {
public:
    // Watches the data folder for saves and the scene folder for loads.
    FolderWatch(const std::filesystem::path& dataDir, const std::filesystem::path& sceneDir);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool ok() const { return fd_ >= 0 && dataWatch_ >= 0 && sceneWatch_ >= 0; }
    int fd() const { return fd_; }
    // The events that arrived since the last call, without waiting.
    std::vector<FolderEvent> take();

private:
    int fd_ = -1;
    int dataWatch_ = -1;
    int sceneWatch_ = -1;
};

}  // namespace crash_tests
