// Writing a whole buffer to a file descriptor and saying honestly why it stopped short: the
// settings file and the window's screenshot both go through it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace runtime {

// The system's write(); tests hand in one that misbehaves.
using WriteCall = ssize_t (*)(int fd, const void* bytes, std::size_t count);

// Writes every byte, going on after interruptions and short writes. Empty when all went; else
// why not, for a log line: the system's reason ("No space left on device"), or, when a write
// took nothing and gave no reason, how far it got.
std::string writeAll(int fd, std::string_view bytes, WriteCall write = nullptr);

}  // namespace runtime
