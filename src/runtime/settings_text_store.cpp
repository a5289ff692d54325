/*
 * Moves the player's settings between memory and one text value in a key-value store, and decides
 * when a save is allowed. A load empties the settings, decodes the text and fills them again;
 * later calls from the frame loop or the host write only when the settings' revision differs from
 * the last saved one. All of it hangs on one saving flag that goes from on to off and never back:
 * turning guest, an unreadable store or a failed keep-aside ends saving for this object's life.
 */
#include "runtime/settings_text_store.hpp"

#include <utility>
#include <vector>

namespace runtime {

namespace {

std::string joinedRefusals(const std::vector<std::string>& refusals) {
    std::string why;
    for (const std::string& refused : refusals) {
        why += why.empty() ? "" : "; ";
        why += refused;
    }
    return why;
}

}  // namespace

// The store and the log are held by reference, so both must outlive this object.
SettingsInTextStore::SettingsInTextStore(TextStore& store, std::string key, Log& log,
                                         SettingTypes types)
    : store_(store), key_(std::move(key)), log_(log), types_(std::move(types)) {}

void SettingsInTextStore::becomeGuest(std::string_view why) {
    if (guest_) return;
    guest_ = true;
    // If saving had already stopped, that was logged at the time, so this reason is not added.
    if (saving_) log_.warning(std::string(why));
    saving_ = false;
}

void SettingsInTextStore::load(Settings& settings) {
    settings.replaceAll({}, {});
    // Taking the emptied state as saved keeps the next frame from writing empty settings over the
    // stored text.
    savedRevision_ = settings.revision();
    std::optional<std::string> text;
    std::string failure;
    if (!store_.read(key_, text, failure)) {
        // A save now would put defaults over whatever is stored: nothing is written this time.
        const bool said = !saving_;
        saving_ = false;
        if (!said) {
            log_.warning("stored settings \"" + key_ + "\" cannot be read (" + failure +
                         "); this page plays on without saving, starting from defaults");
        }
        return;
    }
    if (!text) return;
    DecodedSettings decoded = decodeSettings(*text, types_);
    if (!decoded.ok()) {
        keepAside(*text, decoded.damage);
        return;
    }
    // The rest of the player's progress stays in play, and is stored again at once without the
    // refused values; the whole text as it was is kept aside.
    const bool refused = !decoded.refusedValues.empty();
    if (refused) {
        // Must come before the write below: if the copy fails, this clears saving_ and the full
        // text stays under its key.
        keepAside(*text, joinedRefusals(decoded.refusedValues),
                  "reading their other values, without the refused ones");
    }
    settings.replaceAll(std::move(decoded.data.ints), std::move(decoded.data.floats));
    savedRevision_ = settings.revision();
    // Calls write directly, since afterFrame and saveNow would find the revision equal to
    // savedRevision_ and do nothing.
    if (refused && saving_) write(settings);
}

// Each damaged value gets a key of its own, so no earlier copy is ever lost; the same text kept
// before (a page that could not save since) is not copied again.
void SettingsInTextStore::keepAside(const std::string& text, const std::string& why,
                                    std::string_view then) {
    const std::string message = "stored settings \"" + key_ + "\" are damaged (" + why + "); ";
    if (guest_) {
        log_.warning(message + "left as they are for the page that owns them, " +
                     std::string(then));
        return;
    }
    std::string reason = std::to_string(kMaxKeptAside) + " kept-aside copies are there already";
    // Takes the first name that is free or already holds this very text. With other texts under
    // "k.damaged" and "k.damaged-2" the copy goes to "k.damaged-3"; a failed read or write ends
    // the search.
    for (int n = 1; n <= kMaxKeptAside; ++n) {
        std::string name = key_ + ".damaged";
        if (n > 1) name += "-" + std::to_string(n);
        std::optional<std::string> there;
        std::string failure;
        if (!store_.read(name, there, failure)) {
            reason = failure;
            break;
        }
        if (there && *there != text) continue;
        if (there || store_.write(name, text, failure)) {
            keptAsideAs_ = name;
            log_.warning(message + "kept aside as \"" + name + "\", " + std::string(then));
            return;
        }
        reason = failure;
        break;
    }
    // The damaged text still sits under key_, and the next save would replace it.
    saving_ = false;
    log_.warning(message + "could not keep them aside (" + reason +
                 "), so they stay as they are and this page plays on without saving, " +
                 std::string(then));
}

void SettingsInTextStore::afterFrame(const Settings& settings, double seconds) {
    if (!saving_ || settings.revision() == savedRevision_) return;
    if (seconds - lastWriteAt_ < kMinSecondsBetweenWrites) return;
    // Set before the write, whatever its result, so a refused write is not tried again every
    // frame. After a write at 10.0 s, a change at 10.4 s waits for the first frame from 11.0 s on.
    lastWriteAt_ = seconds;
    write(settings);
}

// Ignores the one-second gap and leaves lastWriteAt_ alone, so afterFrame keeps its own timing.
void SettingsInTextStore::saveNow(const Settings& settings) {
    if (!saving_ || settings.revision() == savedRevision_) return;
    write(settings);
}

void SettingsInTextStore::write(const Settings& settings) {
    const EncodedSettings encoded = encodeSettings(settings.ints(), settings.floats(), types_);
    if (!encoded.skippedKeys.empty() && !skipsReported_) {
        skipsReported_ = true;
        log_.warning("settings " + shownSettingKey(encoded.skippedKeys.front()) +
                     " cannot be stored as text and are left out");
    }
    if (!encoded.keysLeftOutForSize.empty() && !leftOutForSizeReported_) {
        leftOutForSizeReported_ = true;
        log_.warning("stored settings \"" + key_ + "\" would pass the " +
                     std::to_string(kMaxSettingsBytes) + " bytes their reader takes, so " +
                     std::to_string(encoded.keysLeftOutForSize.size()) +
                     " of the keys the game does not read are left out (" +
                     shownSettingKey(encoded.keysLeftOutForSize.front()) + " first)");
    }
    std::string failure;
    if (encoded.fits) {
        ++writes_;
        if (store_.write(key_, encoded.text, failure)) {
            // Moves on only after success: when a write from afterFrame or saveNow fails, the
            // revisions still differ and a later call tries again.
            savedRevision_ = settings.revision();
            return;
        }
    } else {
        // What is stored stays: the next page could not read this.
        failure = "the settings the game reads take more than the " +
                  std::to_string(kMaxSettingsBytes) + " bytes their reader takes";
    }
    if (!writeFailureReported_) {
        writeFailureReported_ = true;
        log_.warning("stored settings \"" + key_ + "\" cannot be written (" + failure +
                     "); play goes on, progress is kept while the page stays open");
    }
}

}  // namespace runtime
