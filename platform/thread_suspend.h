#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>

// Stopping another thread of this process to look at it. The target is interrupted by a signal
// whose handler records the thread's registers and call chain, then waits until it is resumed;
// the looking thread reads the record in between. One thread is suspended at a time.
namespace orvex::platform {

// A thread that can be suspended later, taken by that thread itself.
struct ThreadHandle {
    unsigned long thread = 0;  // pthread_t
    pid_t tid = 0;
    bool valid = false;
};

// The registers and return addresses of a suspended thread, innermost frame first.
struct ThreadContext {
    static constexpr int kMaxFrames = 64;
    std::uint64_t rip = 0, rsp = 0, rbp = 0;
    std::uint64_t rax = 0, rbx = 0, rcx = 0, rdx = 0, rsi = 0, rdi = 0;
    std::uint64_t r8 = 0, r9 = 0, r10 = 0, r11 = 0, r12 = 0, r13 = 0, r14 = 0, r15 = 0;
    std::uintptr_t frames[kMaxFrames] = {};
    int frame_count = 0;
};

// A handle of the calling thread; also installs the suspension signal's handler.
ThreadHandle current_thread_handle();

// Interrupts the thread and waits (at most `timeout`) until it has stopped. False when it could
// not be signalled or did not stop in time, in which case it is not suspended.
bool suspend_thread(const ThreadHandle& thread,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
// The context recorded when the suspended thread stopped; false when no thread is suspended.
bool get_thread_context(ThreadContext& out);
// Lets the suspended thread go on; waits until it has left the handler.
void resume_thread();

}  // namespace orvex::platform
