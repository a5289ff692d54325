// A program started as a child in a process group of its own, its standard error read through a
// pipe and its standard output kept in a file, so a test can watch what it says and end it, with
// every process it may have started, in one SIGKILL.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace crash_tests {

class ChildProgram {
public:
    // Starts `args[0]` with `args` and exactly `environment` ("NAME=value" each).
    ChildProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                 const std::filesystem::path& stdoutFile);
    // A child still running is killed and reaped.
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool started() const { return pid_ > 0; }
    // The read end of the child's standard error, for poll(); -1 once it reached its end.
    int stderrFd() const { return stderrFd_; }
    // Reads what standard error holds now without waiting; new whole lines go to `lines`.
    void readStderr(std::vector<std::string>& lines);
    const std::string& stderrText() const { return stderrText_; }

    // True once the child has ended by itself (then exitStatus() says how).
    bool ended();
    // SIGKILL to the whole process group, then reaps the child and waits until no process of the
    // group is left. False if one outlives the kill.
    bool killGroup();
    bool wasKilled() const { return killed_; }
    // The exit status of a child that ended by itself; -1 when a signal ended it.
    int exitStatus() const { return exitStatus_; }

private:
    void reaped(int raw);
    void drainStderr();

    pid_t pid_ = -1;
    int stderrFd_ = -1;
    bool running_ = false;
    bool killed_ = false;
    int exitStatus_ = -1;
    std::string stderrText_;
    std::size_t linesTaken_ = 0;
};

}  // namespace crash_tests
