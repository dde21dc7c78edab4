#pragma once

#include <cstddef>
#include <cstdint>

// The process's last word on a fault that nothing handles (a bad access, an illegal instruction,
// an integer division by zero, an abort): a filter that runs on the faulting thread, on a stack
// of its own so that a stack overflow reaches it too, after which the process ends with the
// fault's own default action (its signal). The filter runs inside a signal handler: it should
// format with snprintf and write with write(2).
namespace orvex::platform {

struct FaultRecord {
    int signal = 0;                    // SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT
    bool raised_by_instruction = false;  // false when a process sent the signal
    bool access = false;               // a bad access: the address and direction follow
    std::uintptr_t address = 0;
    bool write = false;
    std::uint64_t rip = 0, rsp = 0, rbp = 0;
    std::uint64_t rax = 0, rbx = 0, rcx = 0, rdx = 0, rsi = 0, rdi = 0;
    std::uint64_t r8 = 0, r9 = 0, r10 = 0, r11 = 0, r12 = 0, r13 = 0, r14 = 0, r15 = 0;
};

using FaultFilter = void (*)(const FaultRecord& fault);

// Makes `filter` the handler of the faults above for the process; with a null filter the faults
// take their default action again. First writes to write-watched memory still reach the write
// watch first. The alternate stack is set for the calling thread.
void set_unhandled_fault_filter(FaultFilter filter);

// Copies memory of this process that may not be mapped, without faulting; the number of bytes
// that could be read (from the start). Safe inside the filter.
std::size_t read_own_memory(std::uintptr_t address, void* out, std::size_t bytes);

}  // namespace orvex::platform
