#include "scenarios/heap_meter.hpp"

#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define MIRRORSTEP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRRORSTEP_ASAN 1
#endif
#endif

#ifdef MIRRORSTEP_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace scenarios {

std::size_t liveHeapBytes() {
#ifdef MIRRORSTEP_ASAN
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
