// Timed routines: coroutines that a behaviour begins and the frame loop resumes.
//
//   runtime::Routine Blink() {
//       co_await runtime::nextFrame();      // go on in the next frame
//       co_await runtime::seconds(0.5f);    // go on once 0.5 s of frame time have passed
//   }
//   begin(Blink());                          // inside a hook: runs at once up to its first pause
//
// A routine belongs to the behaviour that began it and ends with it.
#pragma once

#include <utility>

#include "runtime/coroutine_compat.hpp"

namespace runtime {

enum class PauseKind { None, Frame, Seconds };

struct Pause {
    PauseKind kind = PauseKind::None;
    float seconds = 0.0f;
};

class Routine {
public:
    struct promise_type {
        Pause pause;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Resumes the routine up to its next pause or its end.
    void resume() {
        if (!done()) {
            handle_.promise().pause = {};
            handle_.resume();
        }
    }
    Pause pause() const { return handle_ ? handle_.promise().pause : Pause{}; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct PauseAwaiter {
    Pause pause;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().pause = pause; }
    void await_resume() const noexcept {}
};

// Pause until the next frame.
inline PauseAwaiter nextFrame() {
    return {{PauseKind::Frame, 0.0f}};
}
// Pause until at least `s` seconds of frame time have passed.
inline PauseAwaiter seconds(float s) {
    return {{PauseKind::Seconds, s}};
}

}  // namespace runtime
