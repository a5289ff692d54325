/*
 * Turns the two settings maps into JSON text and back. The two directions treat bad values
 * differently: encoding drops an entry it cannot store and lists its key, while decoding rejects
 * the whole text at the first problem and returns no data. Numbers pass through narrow conversions
 * that refuse a value instead of wrapping or rounding it to something else far away.
 */
#include "platform/settings_text.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace platform {

using nlohmann::json;

// Keys in messages are trimmed: a damaged file may hold anything.
std::string shownSettingKey(std::string_view key) {
    // Counted in bytes: a 40-byte key is shown whole, a 45-byte key as its first 40 bytes and
    // three dots.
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
        // The lead byte narrows this range where needed: E0 80 would be an overlong form, ED A0 a
        // surrogate (U+D800) and F4 90 is U+110000, past the end of Unicode. Later continuation
        // bytes take the full 80 to BF.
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
        // Guards the reads below: with C3 as the last byte, 1 byte is left and extra is 1, so the
        // sequence is cut short.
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

// The JSON writer throws on strings that are not UTF-8, so this check must come before a key
// enters the document.
bool storableKey(std::string_view key) {
    return !key.empty() && isUtf8(key);
}

std::optional<std::int64_t> wholeNumber(const json& v) {
    // Tested first because the library's is_number_integer is also true for unsigned values.
    // Without the limit, 9223372036854775808 would wrap to a negative number. A number written as
    // 1.0 is a float to the parser and gives nothing.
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

// A float written as the double it converts to exactly: the JSON writer prints the shortest text
// that reads back as that double, so the cast back to float is exact. Text from elsewhere may
// round just past FLT_MAX (3.4028235e38); that still means FLT_MAX.
std::optional<float> toFloat(double d) {
    constexpr double kMax = static_cast<double>(FLT_MAX);
    constexpr double kRoundsToInf = 0x1p128 - 0x1p103;  // halfway from FLT_MAX to the next step
    if (!std::isfinite(d)) return std::nullopt;
    if (std::fabs(d) <= kMax) return static_cast<float>(d);
    // 3.4028235e38 lies just above FLT_MAX but below the halfway point, so it becomes FLT_MAX;
    // 3.4028236e38 lies beyond that point and is refused.
    if (std::fabs(d) < kRoundsToInf) return d > 0 ? FLT_MAX : -FLT_MAX;
    return std::nullopt;
}

}  // namespace

EncodedSettings encodeSettings(const Settings::IntMap& ints, const Settings::FloatMap& floats) {
    EncodedSettings out;
    json intsJson = json::object();
    for (const auto& [key, value] : ints) {
        if (storableKey(key)) {
            intsJson.emplace(key, value);
        } else {
            out.skippedKeys.push_back(key);
        }
    }
    json floatsJson = json::object();
    for (const auto& [key, value] : floats) {
        if (storableKey(key) && std::isfinite(value)) {
            // Widening is exact: 0.1f is written as 0.10000000149011612, which toFloat narrows
            // back to the same float.
            floatsJson.emplace(key, static_cast<double>(value));
        } else {
            out.skippedKeys.push_back(key);
        }
    }
    const json doc = {
        {"version", 1}, {"ints", std::move(intsJson)}, {"floats", std::move(floatsJson)}};
    out.text = doc.dump(2) + "\n";
    return out;
}

DecodedSettings decodeSettings(std::string_view text) {
    DecodedSettings out;
    // Clears entries decoded so far, so a failure halfway through the floats does not hand back
    // the ints.
    auto damaged = [&out](std::string why) {
        out.data = {};
        out.damage = std::move(why);
        return out;
    };
    // Repeated here for callers whose text did not come through a capped file read.
    if (text.size() > kMaxSettingsBytes) return damaged("larger than 1 MiB");
    if (text.empty()) return damaged("empty");
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return damaged("not valid JSON");
    if (!doc.is_object()) return damaged("not a JSON object");
    for (const auto& item : doc.items()) {
        if (item.key() != "version" && item.key() != "ints" && item.key() != "floats") {
            return damaged("unexpected field " + shownSettingKey(item.key()));
        }
    }
    const auto version = doc.find("version");
    // An empty optional also compares unequal to 1, so a version that is a string, 1.0 or too
    // large is refused along with other numbers.
    if (version == doc.end() || wholeNumber(*version) != 1) return damaged("version is not 1");
    const auto ints = doc.find("ints");
    const auto floats = doc.find("floats");
    if (ints == doc.end() || !ints->is_object()) return damaged("\"ints\" is not an object");
    if (floats == doc.end() || !floats->is_object()) return damaged("\"floats\" is not an object");

    for (const auto& item : ints->items()) {
        if (item.key().empty()) return damaged("an int has an empty key");
        const auto n = wholeNumber(item.value());
        if (!n) return damaged("int " + shownSettingKey(item.key()) + " is not a whole number");
        // Compared while still 64 bits wide: 2147483648 is refused here, where the cast below
        // would change its value.
        if (*n < std::numeric_limits<std::int32_t>::min() ||
            *n > std::numeric_limits<std::int32_t>::max()) {
            return damaged("int " + shownSettingKey(item.key()) + " does not fit 32 bits");
        }
        out.data.ints.emplace(item.key(), static_cast<std::int32_t>(*n));
    }
    for (const auto& item : floats->items()) {
        if (item.key().empty()) return damaged("a float has an empty key");
        // Relies on the ints having been decoded first.
        if (out.data.ints.count(item.key()) != 0) {
            return damaged(shownSettingKey(item.key()) + " is both an int and a float");
        }
        const json& v = item.value();
        // Accepts integers as well, so a float written as 3 loads as 3.0f.
        if (!v.is_number()) {
            return damaged("float " + shownSettingKey(item.key()) + " is not a number");
        }
        const auto f = toFloat(v.get<double>());
        if (!f)
            return damaged("float " + shownSettingKey(item.key()) + " is outside the float range");
        out.data.floats.emplace(item.key(), *f);
    }
    return out;
}

}  // namespace platform
