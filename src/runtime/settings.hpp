// Stored settings: 32-bit ints and floats by key, read with a default.
// Reads and writes touch memory only; writing the value a key already holds changes nothing.
// `revision()` moves on with every real change, so a host can persist off the frame path
// (see settings_file.hpp) without the store knowing about files.
// A key holds one type at a time: writing an int to a float key replaces it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace runtime {

class Settings {
public:
    using IntMap = std::map<std::string, std::int32_t, std::less<>>;
    using FloatMap = std::map<std::string, float, std::less<>>;

    std::int32_t getInt(std::string_view key, std::int32_t fallback) const;
    float getFloat(std::string_view key, float fallback) const;
    bool hasInt(std::string_view key) const { return ints_.find(key) != ints_.end(); }
    bool hasFloat(std::string_view key) const { return floats_.find(key) != floats_.end(); }

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void deleteAll();

    // Replaces the whole content (used when loading from storage); does not count as a change.
    void replaceAll(IntMap ints, FloatMap floats);

    const IntMap& ints() const { return ints_; }
    const FloatMap& floats() const { return floats_; }
    std::uint64_t revision() const { return revision_; }

private:
    IntMap ints_;
    FloatMap floats_;
    std::uint64_t revision_ = 0;
};

}  // namespace runtime
