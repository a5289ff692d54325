// <coroutine> where the standard library has it, <experimental/coroutine> on the web toolchain's
// older libc++. Code names the types through runtime::coro only.
#pragma once

#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace runtime::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace runtime::coro
#else
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
#include <experimental/coroutine>
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
namespace runtime::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace runtime::coro
#endif
