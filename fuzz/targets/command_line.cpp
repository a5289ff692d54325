// Fuzz entry point: the command line parser, one argument per line of the input. Whatever it
// accepts must hold values the headless run can use: frame times that are finite, positive and
// in range, a jitter fraction in [0, 1), counts in their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/cli/command_line.hpp"

namespace {

std::vector<std::string> argumentsOf(std::string_view text) {
    std::vector<std::string> args{"mirrorstep"};
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

bool usable(const hosts::CommandLine& c) {
    return std::isfinite(c.dt) && c.dt >= 0.0001f && c.dt <= 1.0f && std::isfinite(c.dtJitter) &&
           c.dtJitter >= 0.0f && c.dtJitter < 1.0f && c.botOptions.rounds >= 0 &&
           c.botOptions.games >= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args = argumentsOf(text);
    if (args.size() > 64) return 0;  // nobody types more; keeps each run short
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    hosts::CommandLine parsed;
    const auto exitCode =
        hosts::parseCommandLine(static_cast<int>(args.size()), argv.data(), parsed);
    if (!exitCode && !usable(parsed)) {
        std::fprintf(stderr, "accepted unusable values: dt %g, jitter %g\n",
                     static_cast<double>(parsed.dt), static_cast<double>(parsed.dtJitter));
        std::abort();
    }
    return 0;
}
