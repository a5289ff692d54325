/*
 * Keeps settings as text in a key-value store and uses the settings' revision number to tell
 * whether anything needs writing. load records the revision it leaves behind; afterFrame and
 * saveNow compare against it, and only a successful write moves it on, so a failed write stays
 * pending.
 */
#include "platform/settings_text_store.hpp"

#include "platform/settings_text.hpp"

namespace platform {

SettingsInTextStore::SettingsInTextStore(TextStore& store, std::string key, Log& log)
    : store_(store), key_(std::move(key)), log_(log) {}

void SettingsInTextStore::load(Settings& settings) {
    settings.replaceAll({}, {});
    // Taken after the clearing, so emptying the store does not count as a change; unreadable or
    // damaged text stays under its key until a setting changes.
    savedRevision_ = settings.revision();
    std::optional<std::string> text;
    std::string failure;
    if (!store_.read(key_, text, failure)) {
        log_.warning("stored settings \"" + key_ + "\" cannot be read (" + failure +
                     "); playing on without stored progress");
        return;
    }
    if (!text) return;
    DecodedSettings decoded = decodeSettings(*text);
    if (!decoded.ok()) {
        const std::string aside = key_ + ".damaged";
        std::string ignored;
        const bool kept = store_.write(aside, *text, ignored);
        log_.warning("stored settings \"" + key_ + "\" are damaged (" + decoded.damage + "); " +
                     (kept ? "kept aside as \"" + aside + "\"" : std::string("not kept aside")) +
                     ", starting from defaults");
        return;
    }
    settings.replaceAll(std::move(decoded.data.ints), std::move(decoded.data.floats));
    savedRevision_ = settings.revision();
}

void SettingsInTextStore::afterFrame(const Settings& settings, double seconds) {
    if (settings.revision() == savedRevision_) return;
    if (seconds - lastWriteAt_ < kMinSecondsBetweenWrites) return;
    // Set before the outcome is known, so a failing store is also tried only once a second. The
    // large negative start value lets the first change through at once.
    lastWriteAt_ = seconds;
    write(settings);
}

// Ignores the one-second spacing and leaves lastWriteAt_ alone, so a write from afterFrame may
// follow right behind.
void SettingsInTextStore::saveNow(const Settings& settings) {
    if (settings.revision() == savedRevision_) return;
    write(settings);
}

void SettingsInTextStore::write(const Settings& settings) {
    const EncodedSettings encoded = encodeSettings(settings.ints(), settings.floats());
    if (!encoded.skippedKeys.empty() && !skipsReported_) {
        skipsReported_ = true;
        log_.warning("settings " + shownSettingKey(encoded.skippedKeys.front()) +
                     " cannot be stored as text and are left out");
    }
    std::string failure;
    // Counts attempts, including failed ones.
    ++writes_;
    if (store_.write(key_, encoded.text, failure)) {
        savedRevision_ = settings.revision();
        return;
    }
    if (!writeFailureReported_) {
        writeFailureReported_ = true;
        log_.warning("stored settings \"" + key_ + "\" cannot be written (" + failure +
                     "); play goes on, progress is kept while the page stays open");
    }
}

}  // namespace platform
