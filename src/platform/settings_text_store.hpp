// Stored settings kept as one text value under a key of a key-value store (the browser's local
// storage), in the same text form as settings.json. The store itself is the host's: reads and
// writes are synchronous and may fail (storage blocked, quota full).
//
// Nothing here stops the game: a value that cannot be read or decoded leaves the settings at
// their defaults (damaged text is kept aside under KEY + ".damaged"); a write that fails is
// reported once and tried again a second later. Writes happen only when the settings
// changed, at most once a second while playing, and at once when the host asks (scene loads,
// the page going into the background).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/log.hpp"
#include "platform/settings.hpp"

namespace platform {

class TextStore {
public:
    virtual ~TextStore() = default;
    // The text under the key, nothing when absent; false with `failure` set when unreadable.
    virtual bool read(std::string_view key, std::optional<std::string>& text,
                      std::string& failure) = 0;
    // False with `failure` set when the store refused the write.
    virtual bool write(std::string_view key, std::string_view text, std::string& failure) = 0;
};

class SettingsInTextStore {
public:
    static constexpr double kMinSecondsBetweenWrites = 1.0;

    SettingsInTextStore(TextStore& store, std::string key, Log& log);

    // Replaces the settings' content with the stored one, or leaves them empty.
    void load(Settings& settings);
    // Called after every frame with the seconds since start: writes a change, at most once a
    // second.
    void afterFrame(const Settings& settings, double seconds);
    // Writes a change now.
    void saveNow(const Settings& settings);

    std::uint64_t writes() const { return writes_; }

private:
    void write(const Settings& settings);

    TextStore& store_;
    std::string key_;
    Log& log_;
    std::uint64_t savedRevision_ = 0;
    double lastWriteAt_ = -1e9;
    std::uint64_t writes_ = 0;
    bool writeFailureReported_ = false;
    bool skipsReported_ = false;
};

}  // namespace platform
