// The text form of stored settings: {"version": 1, "ints": {key: n}, "floats": {key: x}}.
// Floats are written as the shortest text that reads back as the same float (float_text.hpp) and
// read straight into a float, so they come back bit-exact; so do files whose floats were written
// as the longer text of the double they convert to. Values JSON cannot hold (NaN, infinities,
// empty keys, keys that are not UTF-8) are left out when writing; the reader treats anything it
// would not have written as damage. Shared by every host's storage (the settings file, the
// browser's local storage).
//
// A reader that knows which type a key is read as (`SettingTypes`) takes a number filed under
// the other type when it converts exactly (500.0 filed as a float, read as the int 500); one that
// does not convert exactly (3.5 for an int) is damage, so the file is kept and nothing is lost.
// A count below 0 (`SettingType::Count`: a best score, stars) is no value its writer could have
// stored: that value alone is refused, and the rest of the text is read.
//
// The writer never writes what the reader refuses: past kMaxSettingsBytes the text is written
// without layout whitespace, and if that is still too long, keys the types do not name are left
// out (the last in key order first) until it fits.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/settings.hpp"

namespace runtime {

// Anything bigger is not ours: reading it is refused before parsing, and writing never makes it.
inline constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

// Count: an int that is never below 0.
enum class SettingType { Int, Float, Count };
// The type each known key is read as; keys not named here are taken as filed.
using SettingTypes = std::map<std::string, SettingType, std::less<>>;

struct SettingsData {
    Settings::IntMap ints;
    Settings::FloatMap floats;
};

struct EncodedSettings {
    std::string text;                             // at most kMaxSettingsBytes; empty when !fits
    std::vector<std::string> skippedKeys;         // values the text form cannot hold
    std::vector<std::string> keysLeftOutForSize;  // keys the types do not name, left out to fit
    // False only when the keys the types name do not fit on their own: there is nothing to write.
    bool fits = true;
};

struct DecodedSettings {
    SettingsData data;
    std::string damage;  // empty when the text was good
    // Values read but refused by their key's rule, in words; they are not in `data`.
    std::vector<std::string> refusedValues;
    bool ok() const { return damage.empty(); }
};

// `types` names the keys the game reads: they are kept whatever else is left out for size.
EncodedSettings encodeSettings(const Settings::IntMap& ints, const Settings::FloatMap& floats,
                               const SettingTypes& types = {});
DecodedSettings decodeSettings(std::string_view text, const SettingTypes& types = {});

// Every value in one flat JSON object, {key: value} sorted by key, numbers spelt as in the
// encoded text; values the text form cannot hold are left out. For reports.
std::string settingsValuesJson(const Settings::IntMap& ints, const Settings::FloatMap& floats);

// A key as shown in messages: quoted and trimmed, since a damaged file may hold anything.
std::string shownSettingKey(std::string_view key);

}  // namespace runtime
