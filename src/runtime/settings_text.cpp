#include "runtime/settings_text.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/float_text.hpp"

namespace runtime {

// Keys in messages are trimmed: a damaged file may hold anything.
std::string shownSettingKey(std::string_view key) {
    constexpr std::size_t kShown = 40;
    std::string shown = "\"";
    shown.append(key.substr(0, kShown));
    shown.append(key.size() > kShown ? "...\"" : "\"");
    return shown;
}

namespace {

// Strict UTF-8 (no overlongs, surrogates or code points past U+10FFFF), as JSON text needs.
bool isUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (s.size() - i <= extra) return false;
        const auto first = static_cast<unsigned char>(s[i + 1]);
        if (first < lo || first > hi) return false;
        for (std::size_t k = 2; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

bool storableKey(std::string_view key) {
    return !key.empty() && isUtf8(key);
}

// Floats parse straight into a float (one rounding from the decimal text, never two through a
// double); integers keep all 64 bits.
using TextJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

std::optional<std::int64_t> wholeNumber(const TextJson& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    return std::nullopt;
}

bool fitsInt32(std::int64_t n) {
    return n >= std::numeric_limits<std::int32_t>::min() &&
           n <= std::numeric_limits<std::int32_t>::max();
}

// A float filed for an int key: taken when it is a whole number in the int's range.
std::optional<std::int32_t> exactInt(float f) {
    constexpr float kTwoTo31 = 2147483648.0f;
    if (!(f >= -kTwoTo31 && f < kTwoTo31) || std::trunc(f) != f) return std::nullopt;
    return static_cast<std::int32_t>(f);
}

// An int filed for a float key: taken when a float holds it exactly (every int up to 2^24 and
// larger ones with enough trailing zero bits).
std::optional<float> exactFloat(std::int32_t n) {
    const auto f = static_cast<float>(n);
    if (static_cast<std::int64_t>(f) != n) return std::nullopt;
    return f;
}

// A number from the file as a message shows it.
std::string numberText(const TextJson& v) {
    if (!v.is_number_float()) return v.dump();
    const auto f = v.get<float>();
    return std::isfinite(f) ? floatText(f) : "past the float range";
}

std::optional<SettingType> typeOf(const SettingTypes& types, std::string_view key) {
    const auto it = types.find(key);
    if (it == types.end()) return std::nullopt;
    return it->second;
}

bool readAsInt(std::optional<SettingType> type) {
    return type == SettingType::Int || type == SettingType::Count;
}

// An int its key's rule refuses, in words; nothing when the rule takes it.
std::optional<std::string> refusal(std::string_view key, std::optional<SettingType> type,
                                   std::int32_t value) {
    if (type != SettingType::Count || value >= 0) return std::nullopt;
    return shownSettingKey(key) + " is " + std::to_string(value) + ", and a count is never below 0";
}

std::string keyText(std::string_view key) {
    return TextJson(std::string(key)).dump();
}

// A member of an object as text: the key already in JSON text, and the value's text.
struct Member {
    std::string key;
    std::string value;
};

// An object in the layout the JSON writer's dump(2) gives, at the given nesting depth; or, not
// indented, in its compact layout.
std::string objectText(const std::vector<Member>& members, std::size_t depth, bool indented) {
    if (members.empty()) return "{}";
    const std::string inner = indented ? std::string((depth + 1) * 2, ' ') : "";
    std::string out = indented ? "{\n" : "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += inner;
        out += members[i].key;
        out += indented ? ": " : ":";
        out += members[i].value;
        if (i + 1 < members.size()) out += ',';
        if (indented) out += '\n';
    }
    if (indented) out += std::string(depth * 2, ' ');
    out += "}";
    return out;
}

std::string documentText(const std::vector<Member>& ints, const std::vector<Member>& floats,
                         bool indented) {
    return objectText({{"\"floats\"", objectText(floats, 1, indented)},
                       {"\"ints\"", objectText(ints, 1, indented)},
                       {"\"version\"", "1"}},
                      0, indented) +
           "\n";
}

// Leaves out keys the types do not name, the last in key order first, until the compact text
// fits; says which went. `intKeys` and `floatKeys` are the members' keys, in the members' order.
void leaveOutUntilItFits(std::vector<Member>& ints, std::vector<Member>& floats,
                         const std::vector<std::string>& intKeys,
                         const std::vector<std::string>& floatKeys, const SettingTypes& types,
                         EncodedSettings& out) {
    std::size_t size = documentText(ints, floats, false).size();
    std::vector<bool> dropInt(ints.size(), false), dropFloat(floats.size(), false);
    std::size_t intsLeft = ints.size(), floatsLeft = floats.size();
    std::size_t i = ints.size(), f = floats.size();
    while (size > kMaxSettingsBytes && (i > 0 || f > 0)) {
        // The next candidate from the end of either list, by key.
        const bool isInt = f == 0 || (i > 0 && intKeys[i - 1] > floatKeys[f - 1]);
        const std::size_t at = isInt ? --i : --f;
        const std::string& key = isInt ? intKeys[at] : floatKeys[at];
        if (types.find(key) != types.end()) continue;
        const Member& member = isInt ? ints[at] : floats[at];
        std::size_t& left = isInt ? intsLeft : floatsLeft;
        // The key, the colon, the value, and the comma between it and another member.
        size -= member.key.size() + 1 + member.value.size() + (left > 1 ? 1 : 0);
        --left;
        (isInt ? dropInt : dropFloat)[at] = true;
        out.keysLeftOutForSize.push_back(key);
    }
    const auto keep = [](std::vector<Member>& members, const std::vector<bool>& drop) {
        std::vector<Member> kept;
        for (std::size_t k = 0; k < members.size(); ++k) {
            if (!drop[k]) kept.push_back(std::move(members[k]));
        }
        members = std::move(kept);
    };
    keep(ints, dropInt);
    keep(floats, dropFloat);
}

}  // namespace

EncodedSettings encodeSettings(const Settings::IntMap& ints, const Settings::FloatMap& floats,
                               const SettingTypes& types) {
    EncodedSettings out;
    std::vector<Member> intMembers;
    std::vector<std::string> intKeys;
    for (const auto& [key, value] : ints) {
        if (storableKey(key)) {
            intMembers.push_back({keyText(key), std::to_string(value)});
            intKeys.push_back(key);
        } else {
            out.skippedKeys.push_back(key);
        }
    }
    std::vector<Member> floatMembers;
    std::vector<std::string> floatKeys;
    for (const auto& [key, value] : floats) {
        if (storableKey(key) && std::isfinite(value)) {
            floatMembers.push_back({keyText(key), floatText(value)});
            floatKeys.push_back(key);
        } else {
            out.skippedKeys.push_back(key);
        }
    }
    out.text = documentText(intMembers, floatMembers, true);
    if (out.text.size() <= kMaxSettingsBytes) return out;
    // Layout is for people reading a small file; a large one is written compact.
    leaveOutUntilItFits(intMembers, floatMembers, intKeys, floatKeys, types, out);
    out.text = documentText(intMembers, floatMembers, false);
    if (out.text.size() > kMaxSettingsBytes) {
        out.text.clear();
        out.fits = false;
    }
    return out;
}

std::string settingsValuesJson(const Settings::IntMap& ints, const Settings::FloatMap& floats) {
    std::map<std::string_view, std::string> values;
    for (const auto& [key, value] : ints) {
        if (storableKey(key)) values.emplace(key, std::to_string(value));
    }
    for (const auto& [key, value] : floats) {
        if (storableKey(key) && std::isfinite(value)) values.emplace(key, floatText(value));
    }
    std::string out = "{";
    for (const auto& [key, value] : values) {
        if (out.size() > 1) out += ',';
        out += keyText(key);
        out += ':';
        out += value;
    }
    out += '}';
    return out;
}

DecodedSettings decodeSettings(std::string_view text, const SettingTypes& types) {
    DecodedSettings out;
    auto damaged = [&out](std::string why) {
        out.data = {};
        out.refusedValues.clear();
        out.damage = std::move(why);
        return out;
    };
    if (text.size() > kMaxSettingsBytes) return damaged("larger than 1 MiB");
    if (text.empty()) return damaged("empty");
    const TextJson doc = TextJson::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // The float reader refuses the whole text for one number past the float range; say so.
        return damaged(nlohmann::json::accept(text) ? "a number is outside the float range"
                                                    : "not valid JSON");
    }
    if (!doc.is_object()) return damaged("not a JSON object");
    for (const auto& item : doc.items()) {
        if (item.key() != "version" && item.key() != "ints" && item.key() != "floats") {
            return damaged("unexpected field " + shownSettingKey(item.key()));
        }
    }
    const auto version = doc.find("version");
    if (version == doc.end() || wholeNumber(*version) != 1) return damaged("version is not 1");
    const auto ints = doc.find("ints");
    const auto floats = doc.find("floats");
    if (ints == doc.end() || !ints->is_object()) return damaged("\"ints\" is not an object");
    if (floats == doc.end() || !floats->is_object()) return damaged("\"floats\" is not an object");

    for (const auto& item : ints->items()) {
        const std::string& key = item.key();
        if (key.empty()) return damaged("an int has an empty key");
        const auto n = wholeNumber(item.value());
        if (!n) return damaged("int " + shownSettingKey(key) + " is not a whole number");
        if (!fitsInt32(*n)) return damaged("int " + shownSettingKey(key) + " does not fit 32 bits");
        const auto value = static_cast<std::int32_t>(*n);
        const auto type = typeOf(types, key);
        if (type == SettingType::Float) {
            const auto f = exactFloat(value);
            if (!f) {
                return damaged(shownSettingKey(key) + " is a float, but filed as an int (" +
                               std::to_string(value) + ") that no float holds exactly");
            }
            out.data.floats.emplace(key, *f);
        } else if (auto refused = refusal(key, type, value)) {
            out.refusedValues.push_back(std::move(*refused));
        } else {
            out.data.ints.emplace(key, value);
        }
    }
    for (const auto& item : floats->items()) {
        const std::string& key = item.key();
        if (key.empty()) return damaged("a float has an empty key");
        if (ints->contains(key))
            return damaged(shownSettingKey(key) + " is both an int and a float");
        const TextJson& v = item.value();
        if (!v.is_number()) return damaged("float " + shownSettingKey(key) + " is not a number");
        const auto type = typeOf(types, key);
        if (readAsInt(type)) {
            // Whole-number text is taken as written, every digit of it.
            std::optional<std::int32_t> n;
            if (const auto whole = wholeNumber(v)) {
                if (fitsInt32(*whole)) n = static_cast<std::int32_t>(*whole);
            } else if (!v.is_number_integer()) {
                n = exactInt(v.get<float>());
            }
            if (!n) {
                return damaged(shownSettingKey(key) + " is an int, but filed as a float (" +
                               numberText(v) + ") that is no 32-bit whole number");
            }
            if (auto refused = refusal(key, type, *n)) {
                out.refusedValues.push_back(std::move(*refused));
            } else {
                out.data.ints.emplace(key, *n);
            }
            continue;
        }
        const auto f = v.get<float>();
        if (!std::isfinite(f)) {
            return damaged("float " + shownSettingKey(key) + " is outside the float range");
        }
        out.data.floats.emplace(key, f);
    }
    return out;
}

}  // namespace runtime
