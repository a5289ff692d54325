// Keeps the settings file up to date without the frame ever waiting for the disk.
//
// The host calls afterFrame() after every frame. When the store has changed and a second has
// passed since the last hand-over, it copies the store and hands the copy to a worker thread,
// which writes it through SettingsFile. If copies queue up, only the newest is written.
// saveNow() hands over at once (the host calls it at each scene load); flush() writes the latest
// state on the calling thread and stops the worker (the host calls it at exit).
//
// Problems found by the worker are logged on the caller's thread at the next call, so the log is
// only ever used from one thread. The SettingsFile must outlive the persister and, while the
// persister exists, be used only through it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "runtime/settings.hpp"
#include "runtime/settings_file.hpp"

namespace runtime {

class SettingsPersister {
public:
    static constexpr double kMinSecondsBetweenWrites = 1.0;

    // `savedRevision` is the store's revision that the file already holds; a store that was just
    // loaded (or is fresh) is at revision 0.
    explicit SettingsPersister(SettingsFile& file, std::uint64_t savedRevision = 0);
    // Finishes a pending write, then stops the worker.
    ~SettingsPersister();
    SettingsPersister(const SettingsPersister&) = delete;
    SettingsPersister& operator=(const SettingsPersister&) = delete;

    void afterFrame(const Settings& settings, double wallSeconds);
    void saveNow(const Settings& settings);
    // Returns whether the file now holds the store's state.
    bool flush(const Settings& settings);

    // Blocks until every handed-over copy is written, then logs any problems.
    void waitIdle();
    // Writes attempted so far, on the worker or in flush().
    std::uint64_t writeCount() const;

private:
    struct Snapshot {
        SettingsData data;
        std::uint64_t revision = 0;
    };

    bool needsWrite(const Settings& settings) const;
    void handOver(const Settings& settings);
    void startWorker();
    void stopWorker(bool dropPending);
    void run();
    void writeOne(std::unique_lock<std::mutex>& lock);
    void record(std::uint64_t revision, SaveResult result);
    void reportProblems();

    SettingsFile& file_;

    // Caller's thread only.
    std::uint64_t handedRevision_;
    bool handedAny_ = false;
    double lastHandOverSeconds_ = 0.0;
    double lastFrameSeconds_ = 0.0;
    bool threadless_ = false;  // the worker could not start: write on the caller's thread

    // Shared with the worker, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Snapshot> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<SaveResult> problems_;
    std::uint64_t writtenRevision_;
    std::uint64_t writeCount_ = 0;
    // Cheap per-frame checks, so the frame does not take the lock.
    std::atomic<bool> hasProblems_{false};
    std::atomic<bool> lastWriteFailed_{false};

    std::thread worker_;
};

}  // namespace runtime
