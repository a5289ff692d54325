// Keeps the paused timed routines and resumes them in the order they paused.
// A pause of n seconds resumes in the first frame in which the frame times since the pause
// (the pausing frame not counted) add up to at least n; a one-frame pause in the next frame.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/routine.hpp"

namespace runtime {

class Behaviour;

class RoutineScheduler {
public:
    // Takes a routine that has run up to its first pause (or finished) during frame `frame`.
    void add(Routine routine, const Behaviour* owner, std::uint64_t frame);
    // Resumes the routines that are due in frame `frame`, whose elapsed time is `dt`.
    void resumeDue(std::uint64_t frame, float dt);
    // Ends every routine of `owner`.
    void dropOwnedBy(const Behaviour* owner);
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Routine routine;
        const Behaviour* owner = nullptr;
        std::uint64_t pausedInFrame = 0;
        double waited = 0.0;
    };
    std::vector<Entry> entries_;
};

}  // namespace runtime
