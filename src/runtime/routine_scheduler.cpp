/*
 * Keeps paused coroutines in one list and, once a frame, moves that list out, tests each entry and
 * rebuilds it from those still waiting, followed by those that paused again. Owners are held as
 * bare pointers and read on each pass, so an owner's entries must be dropped before it is freed.
 */
#include "runtime/routine_scheduler.hpp"

#include <algorithm>

#include "runtime/behaviour.hpp"

namespace runtime {

void RoutineScheduler::add(Routine routine, const Behaviour* owner, std::uint64_t frame) {
    if (routine.done()) return;
    entries_.push_back(Entry{std::move(routine), owner, frame, 0.0});
}

void RoutineScheduler::resumeDue(std::uint64_t frame, float dt) {
    // Routines that pause again, or are begun, while this runs land in entries_ after the
    // waiting ones, which paused earlier: the list stays in pause order.
    std::vector<Entry> waiting = std::move(entries_);
    entries_.clear();
    std::vector<Entry> stillWaiting;
    stillWaiting.reserve(waiting.size());
    for (auto& entry : waiting) {
        if (entry.owner != nullptr && entry.owner->isDestroyed()) continue;
        // A routine that paused in this same frame has to wait; otherwise this frame's dt would
        // count towards its pause.
        if (entry.pausedInFrame >= frame) {
            stillWaiting.push_back(std::move(entry));
            continue;
        }
        const Pause pause = entry.routine.pause();
        bool due = true;
        if (pause.kind == PauseKind::Seconds) {
            // With dt 0.5, a 1 s pause begun in frame 5 has waited 0.5 in frame 6 and resumes in
            // frame 7.
            entry.waited += static_cast<double>(dt);
            due = entry.waited >= static_cast<double>(pause.seconds);
        }
        if (!due) {
            stillWaiting.push_back(std::move(entry));
            continue;
        }
        entry.routine.resume();
        if (!entry.routine.done()) {
            entries_.push_back(Entry{std::move(entry.routine), entry.owner, frame, 0.0});
        }
    }
    stillWaiting.insert(stillWaiting.end(), std::make_move_iterator(entries_.begin()),
                        std::make_move_iterator(entries_.end()));
    entries_ = std::move(stillWaiting);
}

void RoutineScheduler::dropOwnedBy(const Behaviour* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

}  // namespace runtime
