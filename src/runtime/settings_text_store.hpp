// Stored settings kept as one text value under a key of a key-value store (the browser's local
// storage), in the same text form as settings.json and by the same rules as the file. The store
// itself is the host's: reads and writes are synchronous and may fail (storage blocked, quota
// full, no storage at all).
//
// Nothing here stops the game, and nothing stored is lost silently:
//   - a damaged value, or one of the wrong type for its key (`SettingTypes`), is kept aside under
//     a key of its own (KEY.damaged, then KEY.damaged-2, ...; none is ever replaced), said once,
//     and play starts from defaults; when it cannot be kept aside, this page plays without saving,
//     so the next save cannot replace it;
//   - good text holding values their keys' rules refuse (a count below 0) is kept aside the same
//     way, its other values are read, and they are stored again at once without the refused ones;
//   - a store that cannot be read is said once and this page plays without saving, since a save
//     would replace what is stored with defaults;
//   - a write the store refuses is said once and tried again a second later;
//   - a guest (another page owns the stored progress) reads but never writes anything, and says
//     so once.
// Writes happen only when the settings changed, at most once a second while playing, and at once
// when the host asks (scene loads, the page going into the background).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/log.hpp"
#include "runtime/settings.hpp"
#include "runtime/settings_text.hpp"

namespace runtime {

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
    // Kept-aside copies are numbered up to this; past it the damaged value stays in place.
    static constexpr int kMaxKeptAside = 1000;

    SettingsInTextStore(TextStore& store, std::string key, Log& log, SettingTypes types = {});

    // From now on nothing is written (another page owns the stored progress); `why` goes to the
    // log once. Called before load(), a damaged value is left where it is for the owner.
    void becomeGuest(std::string_view why);

    // Replaces the settings' content with the stored one, or leaves them empty.
    void load(Settings& settings);
    // Called after every frame with the seconds since start: writes a change, at most once a
    // second.
    void afterFrame(const Settings& settings, double seconds);
    // Writes a change now.
    void saveNow(const Settings& settings);

    std::uint64_t writes() const { return writes_; }
    bool saving() const { return saving_; }
    bool guest() const { return guest_; }
    // The key the last damaged value was kept aside under, if any.
    const std::string& keptAsideAs() const { return keptAsideAs_; }

private:
    // `then` ends the message: what this page goes on with.
    void keepAside(const std::string& text, const std::string& why,
                   std::string_view then = "starting from defaults");
    void write(const Settings& settings);

    TextStore& store_;
    std::string key_;
    Log& log_;
    SettingTypes types_;
    bool saving_ = true;
    bool guest_ = false;
    std::string keptAsideAs_;
    std::uint64_t savedRevision_ = 0;
    double lastWriteAt_ = -1e9;
    std::uint64_t writes_ = 0;
    bool writeFailureReported_ = false;
    bool skipsReported_ = false;
    bool leftOutForSizeReported_ = false;
};

}  // namespace runtime
