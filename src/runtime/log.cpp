/*
 * Log::write sends a message one of two ways. While capturing, it is stored unescaped with its
 * level; otherwise, if its level reaches printLevel_, printable escapes it and it goes to stderr
 * as one line. count looks only at the stored entries.
 */
#include "runtime/log.hpp"

#include <algorithm>
#include <cstdio>

namespace runtime {

std::string_view toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xc3 would be negative and pass the < 0x20
        // test; as unsigned it is copied through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Escape, 0x1b, comes out as \x1b: high half 1, low half b.
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

void Log::write(LogLevel level, std::string_view message) {
    // Comes before the level check, so setPrintLevel never hides a message from a capture.
    if (capturing_) {
        captured_.push_back({level, std::string(message)});
        return;
    }
    if (level < printLevel_) return;
    const std::string_view tag = toString(level);
    const std::string line = printable(message);
    // A string_view need not end in a null, so the tag's length goes in as the precision.
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(tag.size()), tag.data(), line.c_str());
}

std::size_t Log::count(LogLevel level, std::string_view message) const {
    return static_cast<std::size_t>(
        std::count_if(captured_.begin(), captured_.end(),
                      [&](const LogEntry& e) { return e.level == level && e.message == message; }));
}

}  // namespace runtime
