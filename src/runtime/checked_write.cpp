#include "runtime/checked_write.hpp"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace runtime {

std::string writeAll(int fd, std::string_view bytes, WriteCall write) {
    if (write == nullptr) write = &::write;
    const std::size_t total = bytes.size();
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::error_code(errno, std::generic_category()).message();
        // A write that takes nothing sets no error number: there is no reason to give but this.
        if (n == 0) {
            return "the system took no more bytes after " + std::to_string(total - bytes.size()) +
                   " of " + std::to_string(total) + ", and gave no reason";
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

}  // namespace runtime
