#include "runtime/settings_persister.hpp"

#include <system_error>
#include <utility>

namespace runtime {

SettingsPersister::SettingsPersister(SettingsFile& file, std::uint64_t savedRevision)
    : file_(file), handedRevision_(savedRevision), writtenRevision_(savedRevision) {}

SettingsPersister::~SettingsPersister() {
    stopWorker(/*dropPending=*/false);
    reportProblems();
}

// A failed write is retried at the next chance even if nothing changed since.
bool SettingsPersister::needsWrite(const Settings& settings) const {
    return settings.revision() != handedRevision_ ||
           lastWriteFailed_.load(std::memory_order_relaxed);
}

void SettingsPersister::afterFrame(const Settings& settings, double wallSeconds) {
    if (hasProblems_.load(std::memory_order_relaxed)) reportProblems();
    lastFrameSeconds_ = wallSeconds;
    if (!needsWrite(settings)) return;
    // A clock that went backwards counts as time passed.
    const double since = wallSeconds - lastHandOverSeconds_;
    if (handedAny_ && since >= 0.0 && since < kMinSecondsBetweenWrites) return;
    handOver(settings);
}

void SettingsPersister::saveNow(const Settings& settings) {
    if (hasProblems_.load(std::memory_order_relaxed)) reportProblems();
    if (needsWrite(settings)) handOver(settings);
}

bool SettingsPersister::flush(const Settings& settings) {
    // Whatever is still queued is older than `settings`: drop it and write the latest here.
    stopWorker(/*dropPending=*/true);
    reportProblems();
    // A failed write never touches the file, so it holds the last written revision.
    if (settings.revision() == writtenRevision_) return true;
    handedRevision_ = settings.revision();
    SaveResult result = file_.write(settings.ints(), settings.floats());
    const bool ok = result.ok();
    {
        std::lock_guard lock(mutex_);
        record(settings.revision(), std::move(result));
    }
    reportProblems();
    return ok;
}

void SettingsPersister::waitIdle() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !pending_ && !busy_; });
    }
    reportProblems();
}

std::uint64_t SettingsPersister::writeCount() const {
    std::lock_guard lock(mutex_);
    return writeCount_;
}

// The copy is the only work the frame pays for, and only about once a second.
void SettingsPersister::handOver(const Settings& settings) {
    Snapshot snapshot{{settings.ints(), settings.floats()}, settings.revision()};
    handedRevision_ = snapshot.revision;
    handedAny_ = true;
    lastHandOverSeconds_ = lastFrameSeconds_;
    std::optional<Snapshot> superseded;  // freed outside the lock
    {
        std::unique_lock lock(mutex_);
        superseded.swap(pending_);
        pending_.emplace(std::move(snapshot));
        if (!worker_.joinable() && !threadless_) startWorker();
        if (threadless_) {
            writeOne(lock);
            return;
        }
    }
    wake_.notify_one();
}

// Called with mutex_ held.
void SettingsPersister::startWorker() {
    stopping_ = false;
#if defined(__cpp_exceptions)
    try {
        worker_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        threadless_ = true;
    }
#else
    worker_ = std::thread([this] { run(); });
#endif
}

void SettingsPersister::stopWorker(bool dropPending) {
    {
        std::lock_guard lock(mutex_);
        if (dropPending) pending_.reset();
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

void SettingsPersister::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_.has_value() || stopping_; });
        if (!pending_) return;
        writeOne(lock);
    }
}

// Entered and left with the lock held; the disk is touched without it.
void SettingsPersister::writeOne(std::unique_lock<std::mutex>& lock) {
    Snapshot snapshot = std::move(*pending_);
    pending_.reset();
    busy_ = true;
    lock.unlock();
    SaveResult result = file_.write(snapshot.data.ints, snapshot.data.floats);
    lock.lock();
    busy_ = false;
    record(snapshot.revision, std::move(result));
    if (!pending_) idle_.notify_all();
}

// Called with mutex_ held.
void SettingsPersister::record(std::uint64_t revision, SaveResult result) {
    ++writeCount_;
    if (result.ok()) writtenRevision_ = revision;
    lastWriteFailed_.store(!result.ok(), std::memory_order_relaxed);
    if (!result.ok() || !result.skippedKeys.empty() || !result.keysLeftOutForSize.empty()) {
        problems_.push_back(std::move(result));
        hasProblems_.store(true, std::memory_order_relaxed);
    }
}

void SettingsPersister::reportProblems() {
    std::vector<SaveResult> problems;
    {
        std::lock_guard lock(mutex_);
        problems.swap(problems_);
        hasProblems_.store(false, std::memory_order_relaxed);
    }
    for (const SaveResult& problem : problems) file_.report(problem);
}

}  // namespace runtime
