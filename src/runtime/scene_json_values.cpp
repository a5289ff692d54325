/*
 * Reads single values out of parsed JSON and collects each problem as a finished message instead
 * of stopping. The readers that look up a key share one contract: an absent key returns false
 * without a message, a bad value returns false with one, and the output is written only on
 * success, so the caller's default survives both. Vectors and ranges go through toFloat, colours
 * through integerIn; at builds the place of a problem and fail adds the file and object.
 */
#include "runtime/scene_json_values.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace runtime {

using scene_json::inQuotes;
using scene_json::numberText;

// Fixed notation with the fewest digits that read back as the same float, so limits appear as
// 1000000 and 0.000001 and not in exponent form.
std::string scene_json::numberText(float value) {
#if defined(__cpp_lib_to_chars)
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the length has to come from end.ptr.
    return std::string(text, end.ptr);
#else
    // No floating-point to_chars in the browser build's libc++: the fewest decimals that read
    // back (the digits of a huge number may differ past the float's precision; only messages
    // show them).
    char text[64];
    // For 0.25 the tries are "0", "0.2" and "0.25", and the third one stops the loop.
    for (int decimals = 0; decimals <= 45; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
#endif
}

// Recording a problem does not interrupt anything; the caller decides whether to go on. An empty
// object or place drops its part, so a fault of the whole document reads "FILE: WHAT".
void JsonValueReader::fail(std::string_view object, std::string_view where, std::string_view what) {
    std::string message(file_);
    if (!object.empty()) message += ": object " + inQuotes(object);
    if (!where.empty()) message += ": " + std::string(where);
    message += ": ";
    message += what;
    // Two objects of one name with the same fault give the same line: say it once.
    if (reported_.insert(message).second) errors_.push_back(std::move(message));
}

bool JsonValueReader::readBool(const json& node, const char* key, std::string_view object,
                               std::string_view where, bool& out) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    // Strict by type: 0, 1 and "true" are refused, not converted.
    if (!it->is_boolean()) {
        fail(object, at(where, key), "expected true or false");
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool JsonValueReader::readFloat(const json& node, const char* key, std::string_view object,
                                std::string_view where, float& out) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    return toFloat(*it, object, where, key, out);
}

bool JsonValueReader::readFloatIn(const json& node, const char* key, std::string_view object,
                                  std::string_view where, float min, float max, float& out) {
    // Read into a local first, so a number outside the range leaves the output alone. Both ends of
    // the range are allowed.
    float value = 0.0f;
    if (!readFloat(node, key, object, where, value)) return false;
    if (!(value >= min && value <= max)) {
        fail(object, at(where, key),
             "must lie between " + numberText(min) + " and " + numberText(max));
        return false;
    }
    out = value;
    return true;
}

// Takes the value itself, not a node to search, so array elements and behaviour fields can use it
// too. The key serves only the message.
bool JsonValueReader::toFloat(const json& value, std::string_view object, std::string_view where,
                              std::string_view key, float& out) {
    if (!value.is_number()) {
        fail(object, at(where, key), "expected a number");
        return false;
    }
    const double d = value.get<double>();
    // Tested as a double before the cast, because converting a double beyond the float range is
    // undefined. 1e39 is refused here, 1e38 passes.
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        fail(object, at(where, key), "number out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonValueReader::readString(const json& node, const char* key, std::string_view object,
                                 std::string_view where, std::string& out) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    if (!it->is_string()) {
        fail(object, at(where, key), "expected a string");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// The count may be at most 4, the size of the local buffer, and the array must have exactly that
// many elements.
bool JsonValueReader::readVec(const json& node, const char* key, std::string_view object,
                              std::string_view where, float* out, int n) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    if (!it->is_array() || it->size() != static_cast<std::size_t>(n)) {
        fail(object, at(where, key), "expected an array of " + std::to_string(n) + " numbers");
        return false;
    }
    // toFloat puts the field's name in a message together only when there is something to say:
    // these run for every position, scale and size of a scene.
    float tmp[4] = {};
    for (int i = 0; i < n; ++i) {
        if (!toFloat((*it)[static_cast<std::size_t>(i)], object, where, key, tmp[i])) return false;
        if (std::abs(tmp[i]) > kMaxCoordinate) {
            fail(object, at(where, key),
                 "number out of range (at most " + numberText(kMaxCoordinate) + " either way)");
            return false;
        }
    }
    // Copied only when all elements have passed: a bad third number must not leave the output with
    // two new ones.
    for (int i = 0; i < n; ++i) out[i] = tmp[i];
    return true;
}

bool JsonValueReader::readVec3(const json& node, const char* key, std::string_view object,
                               std::string_view where, Vec3& out) {
    // Treats the members as an array starting at x, which relies on them lying side by side in
    // memory.
    return readVec(node, key, object, where, &out.x, 3);
}

bool JsonValueReader::readVec2(const json& node, const char* key, std::string_view object,
                               std::string_view where, Vec2& out) {
    return readVec(node, key, object, where, &out.x, 2);
}

bool JsonValueReader::readColour(const json& node, const char* key, std::string_view object,
                                 std::string_view where, Colour& out) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    // All four channels are required, alpha included. One message covers a wrong kind, a wrong
    // length and a bad channel.
    bool ok = it->is_array() && it->size() == 4;
    std::uint8_t bytes[4] = {};
    for (std::size_t i = 0; ok && i < 4; ++i) {
        const json& c = (*it)[i];
        std::int64_t channel = 0;
        ok = integerIn(c, 0, 255, channel) == IntegerRead::Ok;
        if (ok) bytes[i] = static_cast<std::uint8_t>(channel);
    }
    if (!ok) {
        fail(object, at(where, key), "expected a colour [r, g, b, a] of integers 0 to 255");
        return false;
    }
    out = colourFromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

// The JSON library parses a non-negative integer as unsigned, a negative one as signed and one
// beyond 64 bits as a double, so each form has its branch. The unsigned test must come first, as
// is_number_integer is true for unsigned values too. The output is set only with Ok.
JsonValueReader::IntegerRead JsonValueReader::integerIn(const json& value, std::int64_t min,
                                                        std::int64_t max, std::int64_t& out) {
    if (value.is_number_unsigned()) {
        // Above the signed 64-bit range these must not pass through a signed read.
        const std::uint64_t u = value.get<std::uint64_t>();
        // A negative maximum is caught first, since the cast would turn it into a huge unsigned
        // number.
        if (max < 0 || u > static_cast<std::uint64_t>(max)) return IntegerRead::OutOfRange;
        out = static_cast<std::int64_t>(u);
        return IntegerRead::Ok;
    }
    if (value.is_number_integer()) {
        const std::int64_t v = value.get<std::int64_t>();
        if (v < min || v > max) return IntegerRead::OutOfRange;
        out = v;
        return IntegerRead::Ok;
    }
    if (value.is_number_float()) {
        // Whole numbers beyond 64 bits arrive as doubles: still integers, just too large.
        const double d = value.get<double>();
        // For the range 0 to 255, 1e30 is OutOfRange, while 2.5 and also 5.0 end as NotAnInteger.
        const bool whole = std::isfinite(d) && d == std::trunc(d);
        if (whole && (d < static_cast<double>(min) || d > static_cast<double>(max)))
            return IntegerRead::OutOfRange;
    }
    return IntegerRead::NotAnInteger;
}

// A result can be passed back in as the place, which nests: component "Camera": field "landscape":
// field "shift".
std::string JsonValueReader::at(std::string_view where, std::string_view key) {
    std::string s(where);
    if (!s.empty()) s += ": ";
    return s + "field " + inQuotes(key);
}

// The node must be an object, since only object iterators have a key. Each unknown key gets its
// own message, so several misspellings show up in one run.
void JsonValueReader::checkKeys(const json& node, std::string_view object, const std::string& where,
                                std::initializer_list<const char*> allowed) {
    // Plain iterators rather than items(): the keys are all that is looked at.
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        bool ok = false;
        for (const char* a : allowed) ok = ok || key == a;
        if (!ok) fail(object, at(where, key), "unknown field");
    }
}

}  // namespace runtime
