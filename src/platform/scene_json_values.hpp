// Reading plain values of a scene file (numbers, vectors, colours, strings) with messages that
// name the file, the object and the field. The scene loader builds on it; nothing else uses it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.hpp"

namespace platform {

namespace scene_json {
inline std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}
}  // namespace scene_json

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
    bool toFloat(const json& value, std::string_view object, const std::string& where, float& out);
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
    void checkKeys(const json& node, std::string_view object, const std::string& where,
                   std::initializer_list<const char*> allowed);

protected:
    std::string file_;
    std::vector<std::string> errors_;
};

}  // namespace platform
