// A fixed-capacity queue between exactly one producer thread and one consumer thread, with no
// lock and no allocation: the frame loop pushes mixer commands, the audio callback pops them.
// Push fails when the queue is full; the producer keeps the command and tries again later.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace audio {

template <class T, std::size_t Capacity>
class CommandQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    bool push(const T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == Capacity) return false;
        items_[tail & (Capacity - 1)] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    bool pop(T& item) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        item = items_[head & (Capacity - 1)];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, Capacity> items_{};
    alignas(64) std::atomic<std::size_t> head_{0};  // next to pop; written by the consumer
    alignas(64) std::atomic<std::size_t> tail_{0};  // next to push; written by the producer
};

}  // namespace audio
