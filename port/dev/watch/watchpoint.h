#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <vector>

// The host write watchpoint: TAVUN_WATCH_SINK = "1" (the calling thread) or "2" (every thread of
// the process) arms a hardware write breakpoint on one 8-byte word, records each write (thread,
// instruction address, value after it, call chain) and reports them at the end of the run.
void tavun_watch_start(const void* word, const char* name);
void tavun_watch_report();

namespace tavun::watch {

constexpr int kSlots = 12;
constexpr int kReturnAddresses = 10;

// How the watchpoint arms threads; tests put a fake in place.
struct Backend {
    std::function<int(const void* word, pid_t tid)> arm;  // a handle, or -1 when refused
    std::function<void(int handle)> disarm;
    std::function<std::vector<pid_t>()> threads;
};
// Replaces the back end (an empty one puts the system's back); returns the previous one.
Backend use_backend(Backend backend);
// Forgets the recorded writes, which otherwise add up over the process's reports (for tests).
void clear();
// Records one write of the watched word by the calling thread; async-signal-safe.
void record_write(std::uint64_t instruction_pointer);

}  // namespace tavun::watch
