#include "platform/fault_filter.h"

#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>

#include "platform/stack_walk.h"
#include "platform/write_watch.h"

namespace orvex::platform {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

std::atomic<FaultFilter> g_filter{nullptr};
alignas(16) char g_fault_stack[64 * 1024];

FaultRecord record_of(int signal, const siginfo_t* info, const ucontext_t* context) {
    const greg_t* g = context->uc_mcontext.gregs;
    FaultRecord f;
    f.signal = signal;
    f.raised_by_instruction = info->si_code > 0;
    if (signal == SIGSEGV && f.raised_by_instruction) {
        f.access = true;
        f.address = reinterpret_cast<std::uintptr_t>(info->si_addr);
        f.write = (g[REG_ERR] & 2) != 0;  // the page fault's error code: a write access
    }
    f.rip = g[REG_RIP];
    f.rsp = g[REG_RSP];
    f.rbp = g[REG_RBP];
    f.rax = g[REG_RAX];
    f.rbx = g[REG_RBX];
    f.rcx = g[REG_RCX];
    f.rdx = g[REG_RDX];
    f.rsi = g[REG_RSI];
    f.rdi = g[REG_RDI];
    f.r8 = g[REG_R8];
    f.r9 = g[REG_R9];
    f.r10 = g[REG_R10];
    f.r11 = g[REG_R11];
    f.r12 = g[REG_R12];
    f.r13 = g[REG_R13];
    f.r14 = g[REG_R14];
    f.r15 = g[REG_R15];
    return f;
}

void on_fault(int signal, siginfo_t* info, void* context) {
    if (signal == SIGSEGV && write_watch_take_fault(info->si_addr)) return;
    if (const FaultFilter filter = g_filter.load())
        filter(record_of(signal, info, static_cast<const ucontext_t*>(context)));
    // The default action ends the process: a faulting instruction faults again on return, and a
    // signal that some process sent is sent again.
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigaction(signal, &dfl, nullptr);
    if (info->si_code <= 0) raise(signal);
}

}  // namespace

void set_unhandled_fault_filter(FaultFilter filter) {
    g_filter.store(filter);
    if (!filter) return;  // the handler stays: it still serves the write watch, then the default
    prepare_stack_walk();
    stack_t alt{};
    alt.ss_sp = g_fault_stack;
    alt.ss_size = sizeof g_fault_stack;
    sigaltstack(&alt, nullptr);
    struct sigaction sa{};
    sa.sa_sigaction = on_fault;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int s : kFaultSignals) sigaction(s, &sa, nullptr);
}

std::size_t read_own_memory(std::uintptr_t address, void* out, std::size_t bytes) {
    // Reading through /proc/self/mem answers an error for unmapped memory instead of faulting.
    const int fd = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    const ssize_t got = pread(fd, out, bytes, static_cast<off_t>(address));
    close(fd);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

}  // namespace orvex::platform
