/*
 * Ends the program, after a message on stderr, when an exception escapes a routine.
 */
#include "runtime/routine.hpp"

#include <cstdio>
#include <exception>

namespace runtime {

void Routine::promise_type::unhandled_exception() {
    std::fputs("a timed routine threw; routines must not throw\n", stderr);
    std::terminate();
}

}  // namespace runtime
