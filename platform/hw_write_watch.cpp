#include "platform/hw_write_watch.h"

#include <dirent.h>
#include <linux/hw_breakpoint.h>
#include <linux/perf_event.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace orvex::platform {

namespace {

constexpr int kTrapPerf = 6;  // si_code of a SIGTRAP sent by a performance event
constexpr std::uint64_t kTrapCookie = 0x7761746368;  // tells our events' traps from others

std::atomic<WriteTrapRecorder> g_recorder{nullptr};
std::once_flag g_installed;
struct sigaction g_previous{};

// The event's own data in the trap's signal information: the word after the fault address (the C
// library's headers here do not name it yet).
std::uint64_t perf_data(const siginfo_t* info) {
    std::uint64_t data;
    std::memcpy(&data, reinterpret_cast<const char*>(&info->si_addr) + sizeof(void*), sizeof data);
    return data;
}

void on_trap(int signal, siginfo_t* info, void* context) {
    const bool ours = info->si_code == kTrapPerf && perf_data(info) == kTrapCookie;
    if (!ours) {
        // Someone else's trap (a debugger's breakpoint): hand it on as it would have gone.
        if (g_previous.sa_flags & SA_SIGINFO) {
            if (g_previous.sa_sigaction) g_previous.sa_sigaction(signal, info, context);
        } else if (g_previous.sa_handler != SIG_IGN && g_previous.sa_handler != SIG_DFL && g_previous.sa_handler) {
            g_previous.sa_handler(signal);
        } else {
            ::signal(signal, SIG_DFL);
            ::raise(signal);
        }
        return;
    }
    const int saved_errno = errno;
    const auto* uc = static_cast<const ucontext_t*>(context);
    if (WriteTrapRecorder record = g_recorder.load()) record(std::uint64_t(uc->uc_mcontext.gregs[REG_RIP]));
    errno = saved_errno;
}

void install() {
    struct sigaction sa{};
    sa.sa_sigaction = on_trap;
    sa.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTRAP, &sa, &g_previous);
}

}  // namespace

void set_write_trap_recorder(WriteTrapRecorder recorder) {
    std::call_once(g_installed, install);
    g_recorder.store(recorder);
}

int arm_write_breakpoint(const void* word, pid_t tid) {
    perf_event_attr attr{};
    attr.type = PERF_TYPE_BREAKPOINT;
    attr.size = sizeof attr;
    attr.bp_type = HW_BREAKPOINT_W;
    attr.bp_addr = reinterpret_cast<std::uint64_t>(word);
    attr.bp_len = HW_BREAKPOINT_LEN_8;
    attr.sample_period = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    attr.sigtrap = 1;
    attr.remove_on_exec = 1;
    attr.sig_data = kTrapCookie;
    return int(syscall(SYS_perf_event_open, &attr, tid, -1, -1, PERF_FLAG_FD_CLOEXEC));
}

void disarm_write_breakpoint(int descriptor) {
    if (descriptor >= 0) close(descriptor);
}

std::vector<pid_t> process_threads() {
    std::vector<pid_t> ids;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return ids;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') ids.push_back(pid_t(std::atoi(entry->d_name)));
    }
    closedir(dir);
    return ids;
}

pid_t current_thread_id() { return pid_t(syscall(SYS_gettid)); }

}  // namespace orvex::platform
