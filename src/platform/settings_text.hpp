// The text form of stored settings: {"version": 1, "ints": {key: n}, "floats": {key: x}}.
// Floats come back bit-exact. Values JSON cannot hold (NaN, infinities, empty keys, keys that are
// not UTF-8) are left out when writing; the reader treats anything it would not have written as
// damage. Shared by every host's storage (the settings file, the browser's local storage).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.hpp"

namespace platform {

// Anything bigger is not ours: reading it is refused before parsing.
inline constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

struct SettingsData {
    Settings::IntMap ints;
    Settings::FloatMap floats;
};

struct EncodedSettings {
    std::string text;
    std::vector<std::string> skippedKeys;  // values the text form cannot hold
};

struct DecodedSettings {
    SettingsData data;
    std::string damage;  // empty when the text was good
    bool ok() const { return damage.empty(); }
};

EncodedSettings encodeSettings(const Settings::IntMap& ints, const Settings::FloatMap& floats);
DecodedSettings decodeSettings(std::string_view text);

// A key as shown in messages: quoted and trimmed, since a damaged file may hold anything.
std::string shownSettingKey(std::string_view key);

}  // namespace platform
