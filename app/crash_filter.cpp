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

// Everything below runs inside a signal handler on the faulting thread: output is formatted
// into a buffer and written with write(2), and memory that may be unmapped (a stack pointer gone
// astray) is read without touching it directly.

namespace {

using ull = unsigned long long;
namespace platform = orvex::platform;
using platform::FaultRecord;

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

// The lines that describe the fault itself: what, where, on which thread, with which registers.
void print_fault(int fd, const FaultRecord& f, std::uintptr_t exe_base) {
    char module[256];
    std::uintptr_t module_base = 0;
    platform::module_of(f.rip, module, sizeof module, module_base);
    say(fd, "crash: code=0x%08lx module=%s rva=0x%llx thread=%lu\n",
        static_cast<unsigned long>(f.signal), module[0] ? module : "?", ull(f.rip - exe_base),
        static_cast<unsigned long>(syscall(SYS_gettid)));
    if (f.access)
        say(fd, "crash: access %s at 0x%llx rva=0x%llx\n", f.write ? "write" : "read",
            ull(f.address), ull(f.address - exe_base));
    say(fd, "crash: rip=%llx rsp=%llx rbp=%llx rax=%llx rbx=%llx rcx=%llx rdx=%llx\n", ull(f.rip),
        ull(f.rsp), ull(f.rbp), ull(f.rax), ull(f.rbx), ull(f.rcx), ull(f.rdx));
    say(fd, "crash: rsi=%llx rdi=%llx r8=%llx r9=%llx r10=%llx r11=%llx\n", ull(f.rsi),
        ull(f.rdi), ull(f.r8), ull(f.r9), ull(f.r10), ull(f.r11));
    say(fd, "crash: r12=%llx r13=%llx r14=%llx r15=%llx\n", ull(f.r12), ull(f.r13), ull(f.r14),
        ull(f.r15));
}

void print_stack_words(int fd, std::uintptr_t rsp) {
    std::uint64_t words[kStackWords];
    const std::size_t n = platform::read_own_memory(rsp, words, sizeof words) / sizeof words[0];
    say(fd, "crash: stack:\n");
    for (std::size_t i = 0; i < n; ++i) say(fd, "  [rsp+%02zx] %016llx\n", i * 8, ull(words[i]));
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
void write_report(const char* path, const FaultRecord& f, std::uintptr_t exe_base) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        say(2, "crash: cannot write report %s (err %d)\n", path, errno);
        return;
    }
    fchmod(fd, 0600);  // an older file may have been readable by others
    say(fd, "orvex crash report\n");
    print_fault(fd, f, exe_base);
    say(fd, "\nmodules:\n");
    copy_file(fd, "/proc/self/maps");
    say(fd, "\nstack memory:\n");
    const std::uintptr_t rsp = f.rsp & ~std::uintptr_t{31};
    for (std::uintptr_t at = rsp; at < rsp + kReportStackBytes; at += 32) {
        std::uint64_t w[4];
        if (platform::read_own_memory(at, w, sizeof w) != sizeof w) break;
        say(fd, "%016llx: %016llx %016llx %016llx %016llx\n", ull(at), ull(w[0]), ull(w[1]),
            ull(w[2]), ull(w[3]));
    }
    close(fd);
    say(2, "crash: report %s\n", path);
}

void print_symbolised_stack(const FaultRecord& f, std::uintptr_t exe_base) {
    say(2, "crash: stack (rva [, symbol]):\n");
    std::uintptr_t frames[kStackFrames];
    const int n = platform::capture_stack(frames, kStackFrames, f.rip);
    for (int i = 0; i < n && frames[i] != 0; ++i) {
        char module[256];
        char symbol[512];
        std::uintptr_t module_base = 0, displacement = 0;
        platform::module_of(frames[i], module, sizeof module, module_base);
        if (platform::symbol_of(frames[i], symbol, sizeof symbol, displacement))
            say(2, "  %s rva=0x%llx %s+0x%llx\n", module, ull(frames[i] - exe_base), symbol,
                ull(displacement));
        else if (module_base == exe_base)
            say(2, "  %s rva=0x%llx\n", module, ull(frames[i] - exe_base));
        else
            say(2, "  %s +0x%llx\n", module, ull(frames[i] - module_base));
    }
}

void filter(const FaultRecord& fault) { tavun_crash_filter(fault); }

}  // namespace

long tavun_crash_filter(const FaultRecord& fault) {
    const char* path = std::getenv("ORVEX_CRASH_REPORT");
    if (!path || !*path) return 0;
    const std::uintptr_t exe_base = platform::executable_base();
    print_fault(2, fault, exe_base);
    print_stack_words(2, fault.rsp);
    write_report(path, fault, exe_base);
    print_symbolised_stack(fault, exe_base);
    return 1;
}

void tavun_install_crash_filter() { platform::set_unhandled_fault_filter(filter); }
