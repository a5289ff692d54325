/*
 * Starts one program by fork and exec in a process group numbered after its pid, and counts it as
 * running until waitpid has reaped it. Its standard error gathers in one string that the line
 * reader walks with an offset, so each line is handed out once while the full text stays
 * available. Killing drains the pipe too, so a last read afterwards picks up the final lines.
 */
#include "crash/child_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace crash_tests {

namespace {

// The result borrows the strings' own buffers, so the vector passed in must outlive it unchanged.
// The closing null is how execve finds the end of the list.
std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProgram::ChildProgram(const std::vector<std::string>& args,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& stdoutFile) {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copies dup2 makes lose the
    // flag and survive as its standard streams.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    const int outFd = ::open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (outFd < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return;
    }
    // Everything the child needs is made before the fork: after it, only calls that are safe
    // in a forked child.
    std::vector<char*> argv = pointersTo(args);
    std::vector<char*> envp = pointersTo(environment);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(outFd, STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(outFd);
    ::close(pipeFds[1]);
    // Leaving before pid_ is set keeps started() false. A failed exec is different: the child did
    // start, and ends with status 127.
    if (pid < 0) {
        ::close(pipeFds[0]);
        return;
    }
    // Set on both sides, so the group exists before either goes on.
    ::setpgid(pid, pid);
    pid_ = pid;
    running_ = true;
    stderrFd_ = pipeFds[0];
    ::fcntl(stderrFd_, F_SETFL, ::fcntl(stderrFd_, F_GETFL) | O_NONBLOCK);
}

ChildProgram::~ChildProgram() {
    if (running_) killGroup();
    if (stderrFd_ >= 0) ::close(stderrFd_);
}

void ChildProgram::drainStderr() {
    if (stderrFd_ < 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(stderrFd_, buffer, sizeof buffer);
        if (n > 0) {
            stderrText_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // End of file can only come because the constructor closed the parent's own write end.
        if (n == 0) {  // every writer is gone
            ::close(stderrFd_);
            stderrFd_ = -1;
        }
        return;
    }
}

// With "ab\ncd" held, "ab" is handed out, the offset moves to 3 and "cd" waits for its newline.
void ChildProgram::readStderr(std::vector<std::string>& lines) {
    drainStderr();
    for (;;) {
        const std::size_t end = stderrText_.find('\n', linesTaken_);
        if (end == std::string::npos) return;
        lines.push_back(stderrText_.substr(linesTaken_, end - linesTaken_));
        linesTaken_ = end + 1;
    }
}

void ChildProgram::reaped(int raw) {
    running_ = false;
    exitStatus_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

bool ChildProgram::ended() {
    if (!running_) return true;
    int raw = 0;
    const pid_t r = ::waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) reaped(raw);
    return !running_;
}

bool ChildProgram::killGroup() {
    // Without this guard a pid_ of -1 would be negated to 1 and the signal would go to process 1.
    if (pid_ <= 0) return true;
    if (running_) {
        ::kill(-pid_, SIGKILL);
        killed_ = true;
        int raw = 0;
        while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
        reaped(raw);
    }
    // Processes of the group other than the child (none are expected) die with the same signal;
    // give the kernel a moment to take them.
    bool gone = false;
    // Signal 0 only asks whether the group exists. The child has to be reaped first, since a
    // zombie still counts as a member. The wait lasts about 5 seconds at most, 500 tries of 10 ms.
    for (int i = 0; i < 500 && !gone; ++i) {
        gone = ::kill(-pid_, 0) != 0 && errno == ESRCH;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    drainStderr();
    return gone;
}

}  // namespace crash_tests
