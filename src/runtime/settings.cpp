/*
 * Looks values up in one map per type, while the setters move a key between the maps when its type
 * changes and raise a shared counter only if the content changed.
 */
#include "runtime/settings.hpp"

#include "runtime/float_bits.hpp"

namespace runtime {

// Types are not converted: after setFloat("a", 2.0f), getInt("a", 5) gives 5.
std::int32_t Settings::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = ints_.find(key);
    return it != ints_.end() ? it->second : fallback;
}

float Settings::getFloat(std::string_view key, float fallback) const {
    auto it = floats_.find(key);
    return it != floats_.end() ? it->second : fallback;
}

void Settings::setInt(std::string_view key, std::int32_t value) {
    auto it = ints_.find(key);
    if (it != ints_.end()) {
        if (it->second == value) return;
        it->second = value;
    } else {
        // A change of type skips the equality test above, so int 1 over float 1.0 still raises the
        // revision.
        if (auto f = floats_.find(key); f != floats_.end()) floats_.erase(f);
        ints_.emplace(std::string(key), value);
    }
    ++revision_;
}

void Settings::setFloat(std::string_view key, float value) {
    auto it = floats_.find(key);
    if (it != floats_.end()) {
        // Bitwise, so that -0.0 over 0.0 or a different NaN still counts as a change.
        if (floatBits(it->second) == floatBits(value)) return;
        it->second = value;
    } else {
        if (auto i = ints_.find(key); i != ints_.end()) ints_.erase(i);
        floats_.emplace(std::string(key), value);
    }
    ++revision_;
}

void Settings::deleteAll() {
    if (ints_.empty() && floats_.empty()) return;
    ints_.clear();
    floats_.clear();
    ++revision_;
}

// The two maps must have no key in common, since the setters' one-type rule is not applied here.
void Settings::replaceAll(IntMap ints, FloatMap floats) {
    ints_ = std::move(ints);
    floats_ = std::move(floats);
}

}  // namespace runtime
