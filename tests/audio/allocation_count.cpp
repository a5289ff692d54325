// Counts the heap allocations the current thread makes while a counter is armed, for the test
// that the audio callback allocates nothing. Replaces the global operator new of this binary.
#include "allocation_count.hpp"

#include <cstdlib>
#include <new>

namespace audio_tests {

thread_local bool counting = false;
thread_local long allocations = 0;

AllocationCounter::AllocationCounter() {
    allocations = 0;
    counting = true;
}
AllocationCounter::~AllocationCounter() {
    counting = false;
}
long AllocationCounter::count() const {
    return allocations;
}

}  // namespace audio_tests

void* operator new(std::size_t size) {
    if (audio_tests::counting) ++audio_tests::allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow form too, since the delete above frees whatever it gets: under the address
// sanitizer its own nothrow form would otherwise meet our delete as a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (audio_tests::counting) ++audio_tests::allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
