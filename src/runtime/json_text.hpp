// Parses JSON text without exceptions, keeping the parser's own words on failure ("parse error at
// line 3, column 7: ...", "number overflow parsing '1e999'"). The browser build has exceptions
// turned off, so the throwing json::parse would abort there; this path is the same on every build.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

struct JsonTextResult {
    std::optional<nlohmann::json> value;  // empty when the text is not valid JSON
    std::string problem;                  // why, without the library's "[json.exception...] "
};

JsonTextResult parseJsonText(std::string_view text);

}  // namespace runtime
