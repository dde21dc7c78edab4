#include "app/crash_filter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/stack_walk.h"
#include "platform/write_watch.h"

// Everything below runs inside a signal handler on the faulting thread: output is formatted
// into a buffer and written with write(2), and memory that may be unmapped (a stack pointer gone
// astray) is read through /proc/self/mem, which answers an error instead of faulting again.

namespace {

using ull = unsigned long long;
namespace platform = orvex::platform;

constexpr int kStackWords = 24;
constexpr int kStackFrames = 48;
constexpr std::uintptr_t kReportStackBytes = 16 * 1024;

[[gnu::format(printf, 2, 3)]] void say(int fd, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n < 0) return;
    if (n >= static_cast<int>(sizeof line)) n = sizeof line - 1;
    for (const char* p = line; n > 0;) {
        const ssize_t w = write(fd, p, static_cast<size_t>(n));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<int>(w);
    }
}

// Reads `count` quadwords at `address`; how many could be read.
int read_words(int mem_fd, std::uintptr_t address, std::uint64_t* out, int count) {
    if (mem_fd < 0) return 0;
    const ssize_t got = pread(mem_fd, out, sizeof(std::uint64_t) * count, static_cast<off_t>(address));
    return got > 0 ? static_cast<int>(got / sizeof(std::uint64_t)) : 0;
}

struct Fault {
    int signal;
    const siginfo_t* info;
    const greg_t* regs;
    std::uintptr_t exe_base;
};

// The lines that describe the fault itself: what, where, on which thread, with which registers.
void print_fault(int fd, const Fault& f) {
    const std::uintptr_t rip = static_cast<std::uintptr_t>(f.regs[REG_RIP]);
    char module[256];
    std::uintptr_t module_base = 0;
    platform::module_of(rip, module, sizeof module, module_base);
    say(fd, "crash: code=0x%08lx module=%s rva=0x%llx thread=%lu\n",
        static_cast<unsigned long>(f.signal), module[0] ? module : "?", ull(rip - f.exe_base),
        static_cast<unsigned long>(syscall(SYS_gettid)));
    // A fault raised by an instruction carries the data address; a signal sent by kill does not.
    if (f.signal == SIGSEGV && f.info && f.info->si_code > 0) {
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(f.info->si_addr);
        const bool write = (f.regs[REG_ERR] & 2) != 0;  // page-fault error code: write access
        say(fd, "crash: access %s at 0x%llx rva=0x%llx\n", write ? "write" : "read", ull(address),
            ull(address - f.exe_base));
    }
    const greg_t* g = f.regs;
    say(fd, "crash: rip=%llx rsp=%llx rbp=%llx rax=%llx rbx=%llx rcx=%llx rdx=%llx\n",
        ull(g[REG_RIP]), ull(g[REG_RSP]), ull(g[REG_RBP]), ull(g[REG_RAX]), ull(g[REG_RBX]),
        ull(g[REG_RCX]), ull(g[REG_RDX]));
    say(fd, "crash: rsi=%llx rdi=%llx r8=%llx r9=%llx r10=%llx r11=%llx\n", ull(g[REG_RSI]),
        ull(g[REG_RDI]), ull(g[REG_R8]), ull(g[REG_R9]), ull(g[REG_R10]), ull(g[REG_R11]));
    say(fd, "crash: r12=%llx r13=%llx r14=%llx r15=%llx\n", ull(g[REG_R12]), ull(g[REG_R13]),
        ull(g[REG_R14]), ull(g[REG_R15]));
}

void print_stack_words(int fd, int mem_fd, std::uintptr_t rsp) {
    std::uint64_t words[kStackWords];
    const int n = read_words(mem_fd, rsp, words, kStackWords);
    say(fd, "crash: stack:\n");
    for (int i = 0; i < n; ++i) say(fd, "  [rsp+%02x] %016llx\n", i * 8, ull(words[i]));
}

void copy_file(int to, const char* path) {
    const int from = open(path, O_RDONLY | O_CLOEXEC);
    if (from < 0) return;
    char buffer[4096];
    ssize_t n;
    while ((n = read(from, buffer, sizeof buffer)) > 0)
        if (write(to, buffer, static_cast<size_t>(n)) != n) break;
    close(from);
}

// The text that stands in for a memory dump: the fault, the loaded modules, and the faulting
// thread's stack memory from its stack pointer up, as far as it is readable. It holds process
// memory, so only the owner may read it.
void write_report(const char* path, const Fault& f, int mem_fd) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        say(2, "crash: cannot write report %s (err %d)\n", path, errno);
        return;
    }
    fchmod(fd, 0600);  // an older file may have been readable by others
    say(fd, "orvex crash report\n");
    print_fault(fd, f);
    say(fd, "\nmodules:\n");
    copy_file(fd, "/proc/self/maps");
    say(fd, "\nstack memory:\n");
    const std::uintptr_t rsp = static_cast<std::uintptr_t>(f.regs[REG_RSP]) & ~std::uintptr_t{31};
    for (std::uintptr_t at = rsp; at < rsp + kReportStackBytes; at += 32) {
        std::uint64_t w[4];
        if (read_words(mem_fd, at, w, 4) != 4) break;
        say(fd, "%016llx: %016llx %016llx %016llx %016llx\n", ull(at), ull(w[0]), ull(w[1]),
            ull(w[2]), ull(w[3]));
    }
    close(fd);
    say(2, "crash: report %s\n", path);
}

void print_symbolised_stack(const Fault& f) {
    say(2, "crash: stack (rva [, symbol]):\n");
    std::uintptr_t frames[kStackFrames];
    const int n = platform::capture_stack(frames, kStackFrames,
                                          static_cast<std::uintptr_t>(f.regs[REG_RIP]));
    for (int i = 0; i < n && frames[i] != 0; ++i) {
        char module[256];
        char symbol[512];
        std::uintptr_t module_base = 0, displacement = 0;
        platform::module_of(frames[i], module, sizeof module, module_base);
        if (platform::symbol_of(frames[i], symbol, sizeof symbol, displacement))
            say(2, "  %s rva=0x%llx %s+0x%llx\n", module, ull(frames[i] - f.exe_base), symbol,
                ull(displacement));
        else if (module_base == f.exe_base)
            say(2, "  %s rva=0x%llx\n", module, ull(frames[i] - f.exe_base));
        else
            say(2, "  %s +0x%llx\n", module, ull(frames[i] - module_base));
    }
}

void on_fault(int signal, siginfo_t* info, void* context) {
    if (signal == SIGSEGV && orvex::platform::write_watch_take_fault(info->si_addr)) return;
    tavun_crash_filter(signal, info, static_cast<const ucontext_t*>(context));
    // The default action ends the process: a faulting instruction faults again on return, and a
    // signal that some process sent is sent again.
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigaction(signal, &dfl, nullptr);
    if (info->si_code <= 0) raise(signal);
}

alignas(16) char g_fault_stack[64 * 1024];

}  // namespace

long tavun_crash_filter(int signal, const siginfo_t* info, const ucontext_t* context) {
    const char* path = std::getenv("ORVEX_CRASH_REPORT");
    if (!path || !*path) return 0;
    const Fault f{signal, info, context->uc_mcontext.gregs, platform::executable_base()};
    print_fault(2, f);
    const int mem_fd = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    print_stack_words(2, mem_fd, static_cast<std::uintptr_t>(f.regs[REG_RSP]));
    write_report(path, f, mem_fd);
    if (mem_fd >= 0) close(mem_fd);
    print_symbolised_stack(f);
    return 1;
}

void tavun_install_crash_filter() {
    platform::prepare_stack_walk();
    stack_t alt{};
    alt.ss_sp = g_fault_stack;
    alt.ss_size = sizeof g_fault_stack;
    sigaltstack(&alt, nullptr);
    struct sigaction sa{};
    sa.sa_sigaction = on_fault;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) sigaction(s, &sa, nullptr);
}
