// Where a host keeps the player's progress between runs: the stored settings read once at start,
// written off the frame path while playing, at every scene load, when the game goes out of sight
// and at exit. The desktop and headless hosts keep a file in the data folder (FileProgress), the
// page keeps the browser's local storage; without a store the settings stay in memory.
#pragma once

#include <filesystem>
#include <optional>

#include "runtime/settings.hpp"

namespace hosts {

class ProgressStore {
public:
    virtual ~ProgressStore() = default;

    // Once, before the first scene loads.
    virtual void load(runtime::Settings& settings) = 0;
    // After every frame; `seconds` is the play time so far (writes are spaced out by it).
    virtual void afterFrame(const runtime::Settings& settings, double seconds) = 0;
    // A scene load, or the game going out of sight: changes are written now.
    virtual void saveNow(const runtime::Settings& settings) = 0;
    // The program ends: everything changed is written, and the store is done.
    virtual void finish(const runtime::Settings& settings) = 0;

    // Whether what the player earned so far has reached the store (false for a store that does
    // not save: another program owns the folder, a damaged file could not be kept aside, a
    // write failed).
    virtual bool saved() const = 0;
    // The folder it keeps its file in, for the report (none for the page's storage).
    virtual std::optional<std::filesystem::path> folder() const { return std::nullopt; }
};

}  // namespace hosts
