// Developer messages at three levels. Messages go to stderr by default, one line each (see
// printable); a test can capture them instead (and assert on them) with Log::capture().
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

enum class LogLevel { Info, Warning, Error };

std::string_view toString(LogLevel level);

// `text` fit for one line of a terminal: control characters (a newline in a file name, an escape
// sequence) written as \n, \t or \xNN, so that nothing outside can break
// a message into lines or drive the terminal.
std::string printable(std::string_view text);

struct LogEntry {
    LogLevel level;
    std::string message;
    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

class Log {
public:
    void info(std::string_view message) { write(LogLevel::Info, message); }
    void warning(std::string_view message) { write(LogLevel::Warning, message); }
    void error(std::string_view message) { write(LogLevel::Error, message); }
    void write(LogLevel level, std::string_view message);

    // From now on messages are kept in memory instead of printed.
    void capture() { capturing_ = true; }
    void stopCapturing() { capturing_ = false; }
    bool capturing() const { return capturing_; }
    const std::vector<LogEntry>& captured() const { return captured_; }
    std::size_t count(LogLevel level, std::string_view message) const;
    void clearCaptured() { captured_.clear(); }
    // Lowest level printed to stderr when not capturing.
    void setPrintLevel(LogLevel level) { printLevel_ = level; }

private:
    bool capturing_ = false;
    LogLevel printLevel_ = LogLevel::Info;
    std::vector<LogEntry> captured_;
};

}  // namespace runtime
