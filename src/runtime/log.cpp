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

void Log::write(LogLevel level, std::string_view message) {
    if (capturing_) {
        captured_.push_back({level, std::string(message)});
        return;
    }
    if (level < printLevel_) return;
    const std::string_view tag = toString(level);
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
}

std::size_t Log::count(LogLevel level, std::string_view message) const {
    return static_cast<std::size_t>(
        std::count_if(captured_.begin(), captured_.end(),
                      [&](const LogEntry& e) { return e.level == level && e.message == message; }));
}

}  // namespace runtime
