// Writing a whole buffer: short writes and interruptions are gone on from, and a write that stops
// says why in words that are true, even when the system gave no reason.
#include "runtime/checked_write.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace {

// What the stand-in for write() took, and how it answers each call (one per call, then the last
// again): n > 0 takes up to n bytes, 0 takes none, a negative number fails with that error.
struct Script {
    std::string taken;
    std::vector<int> answers;
    std::size_t call = 0;
};
Script script;

ssize_t scriptedWrite(int, const void* bytes, std::size_t count) {
    const int answer = script.answers[std::min(script.call++, script.answers.size() - 1)];
    if (answer < 0) {
        errno = -answer;
        return -1;
    }
    const std::size_t n = std::min(count, static_cast<std::size_t>(answer));
    script.taken.append(static_cast<const char*>(bytes), n);
    return static_cast<ssize_t>(n);
}

TEST(CheckedWrite, GoesOnUntilEveryByteIsWrittenOrSaysTrulyWhyNot) {
    const struct {
        const char* name;
        std::vector<int> answers;
        const char* taken;
        const char* why;  // a part of the message; empty when every byte went
    } cases[] = {
        {"all at once", {100}, "settings", ""},
        {"a byte at a time", {1}, "settings", ""},
        {"interrupted, then all", {-EINTR, 100}, "settings", ""},
        {"a full disk", {3, -ENOSPC}, "set", "No space left on device"},
        {"a write that takes nothing", {3, 0}, "set", "no more bytes after 3 of 8"},
        {"nothing from the start", {0}, "", "after 0 of 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script = {"", c.answers, 0};
        errno = 0;  // a stale "Success" must not be what a failure says
        const std::string why = runtime::writeAll(-1, "settings", &scriptedWrite);
        EXPECT_EQ(script.taken, c.taken);
        if (*c.why == '\0') {
            EXPECT_TRUE(why.empty()) << why;
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
            EXPECT_EQ(why.find("Success"), std::string::npos) << why;
        }
    }
}

}  // namespace
