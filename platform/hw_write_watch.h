#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

// Hardware write breakpoints on one 8-byte word, per thread, through the kernel's performance
// events: each write by an armed thread traps synchronously on that thread, whose signal handler
// passes the instruction pointer (just after the writing instruction) to a recorder. The kernel may
// refuse (its perf_event_paranoid setting); arming then fails and nothing traps.
namespace orvex::platform {

using WriteTrapRecorder = void (*)(std::uint64_t instruction_pointer);

// Installs the trap handler (once) and sets the recorder, which must be async-signal-safe.
void set_write_trap_recorder(WriteTrapRecorder recorder);
// Arms a write breakpoint on the 8-byte aligned word for thread `tid`; the event's descriptor, or
// -1 when the kernel refuses.
int arm_write_breakpoint(const void* word, pid_t tid);
// Removes a breakpoint armed by arm_write_breakpoint.
void disarm_write_breakpoint(int descriptor);

// The ids of this process's threads, and of the calling thread.
std::vector<pid_t> process_threads();
pid_t current_thread_id();

}  // namespace orvex::platform
