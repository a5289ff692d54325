// Strict readers for the command line's values, on top of CLI11: whole numbers that never wrap
// ("-1" or 2^64 for a count), numbers that must be finite ("nan" is no frame time), and choices
// that take only their names (never the enum's numbers), shown in the help as `a|b|c`.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

namespace hosts::cli {

// Decimal digits only (no sign, and "010" is ten, not octal eight), from `min` to `max`. A
// transform (CLI11's checks may not rewrite the text): it hands on the plain decimal form.
CLI::Validator wholeNumberIn(std::uint64_t min, std::uint64_t max);

// A finite number from `min` to `max`.
CLI::Validator finiteNumberIn(float min, float max);

// Lower-case `text` when it is one of `names` (in any case); empty when it is none of them.
std::string matchName(const std::string& text, const std::vector<std::string>& names);

// An option that takes one of the names in `choices` and sets `target` to its value.
template <class E>
CLI::Option* addChoice(CLI::App& app, const std::string& flag, E& target,
                       std::vector<std::pair<std::string, E>> choices, const std::string& help) {
    std::vector<std::string> names;
    std::string shown;
    std::string current;
    for (const auto& [name, value] : choices) {
        names.push_back(name);
        shown += (shown.empty() ? "" : "|") + name;
        if (value == target) current = name;
    }
    CLI::Option* option = app.add_option_function<std::string>(
        flag,
        [&target, choices, names](const std::string& text) {
            const std::string given = matchName(text, names);
            for (const auto& [name, value] : choices) {
                if (name == given) target = value;
            }
        },
        help);
    option->type_name(shown)->default_str(current)->check(CLI::Validator(
        [names, shown](std::string& text) -> std::string {
            if (!matchName(text, names).empty()) return {};
            return "\"" + text + "\" is not one of " + shown;
        },
        ""));
    return option;
}

}  // namespace hosts::cli
