#include "scenarios/heap_meter.hpp"

#include <cstddef>
#include <fstream>
#include <string>

// Under a sanitizer, malloc is the sanitizer's own allocator, which glibc's counts never see.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MIRRORSTEP_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define MIRRORSTEP_SANITIZER_HEAP 1
#endif
#endif

#ifdef MIRRORSTEP_SANITIZER_HEAP
// Every sanitizer runtime has it; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace scenarios {

std::size_t liveHeapBytes() {
#ifdef MIRRORSTEP_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::size_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            std::size_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

}  // namespace scenarios
