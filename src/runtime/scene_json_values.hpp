// Reading plain values of a scene file (numbers, vectors, colours, strings) with messages that
// name the file, the object and the field. The scene loader builds on it; nothing else uses it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/math.hpp"

namespace runtime {

namespace scene_json {
inline std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}
// 1000000, 0.5, 180: a number in a message as an author writes it.
std::string numberText(float value);
}  // namespace scene_json

// The largest size of any vector value (position, scale, rotation, layout): the world stays far
// from where single-precision products overflow.
inline constexpr float kMaxCoordinate = 1.0e6f;

class JsonValueReader {
public:
    using json = nlohmann::json;

    explicit JsonValueReader(std::string_view file) : file_(file) {}

    // Records a problem: "FILE: object "NAME": WHERE: WHAT".
    void fail(std::string_view object, std::string_view where, std::string_view what);
    bool readBool(const json& node, const char* key, std::string_view object,
                  std::string_view where, bool& out);
    bool readFloat(const json& node, const char* key, std::string_view object,
                   std::string_view where, float& out);
    // A number within [min, max]; outside it the problem says "must lie between MIN and MAX".
    bool readFloatIn(const json& node, const char* key, std::string_view object,
                     std::string_view where, float min, float max, float& out);
    // A number that fits a float; a problem is said at field KEY of WHERE.
    bool toFloat(const json& value, std::string_view object, std::string_view where,
                 std::string_view key, float& out);
    bool readString(const json& node, const char* key, std::string_view object,
                    std::string_view where, std::string& out);
    bool readVec(const json& node, const char* key, std::string_view object, std::string_view where,
                 float* out, int n);
    bool readVec3(const json& node, const char* key, std::string_view object,
                  std::string_view where, Vec3& out);
    bool readVec2(const json& node, const char* key, std::string_view object,
                  std::string_view where, Vec2& out);
    bool readColour(const json& node, const char* key, std::string_view object,
                    std::string_view where, Colour& out);
    static std::string at(std::string_view where, std::string_view key);

    // Integers as the JSON text has them: a value beyond 64 bits or out of [min, max] is
    // OutOfRange, never wrapped; a fraction or a non-number is NotAnInteger.
    enum class IntegerRead { Ok, NotAnInteger, OutOfRange };
    static IntegerRead integerIn(const json& value, std::int64_t min, std::int64_t max,
                                 std::int64_t& out);
    void checkKeys(const json& node, std::string_view object, const std::string& where,
                   std::initializer_list<const char*> allowed);

protected:
    std::string file_;
    std::vector<std::string> errors_;
    std::unordered_set<std::string> reported_;
};

}  // namespace runtime
