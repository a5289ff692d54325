// Stars promised to an accepted unlock whose wait has not ended yet. Every unlock button sees
// the stars held by all of them as already spent, so two unlocks can never together spend more
// stars than there are. A hold ends with its owner: leaving the menu before the wait is over
// spends nothing. A copy of an owner holds nothing.
#pragma once

#include <cstdint>

namespace game {

class StarHold {
public:
    StarHold() = default;
    StarHold(const StarHold&) {}
    StarHold& operator=(const StarHold&) = delete;
    ~StarHold() { release(); }

    // Stars held by every unlock now waiting.
    static std::int64_t heldByAll() { return total_; }

    void take(std::int32_t stars) {
        release();
        held_ = stars;
        total_ += stars;
    }
    void release() {
        total_ -= held_;
        held_ = 0;
    }
    bool active() const { return held_ != 0; }

private:
    static inline std::int64_t total_ = 0;
    std::int32_t held_ = 0;
};

}  // namespace game
