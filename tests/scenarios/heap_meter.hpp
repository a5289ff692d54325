// Bytes the program holds on the heap right now: the sanitizer allocator's own count in
// AddressSanitizer and ThreadSanitizer builds, glibc's in-use total otherwise. Soak tests
// compare it between the same moments of play to show memory stays flat.
#pragma once

#include <cstddef>

namespace scenarios {

std::size_t liveHeapBytes();
// The process's peak resident set so far (VmHWM), in bytes; 0 where /proc does not say.
std::size_t peakResidentBytes();

}  // namespace scenarios
