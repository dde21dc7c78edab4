#include "platform/thread_suspend.h"

#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <thread>

#include "platform/stack_walk.h"

namespace orvex::platform {

namespace {

enum Phase : int { kIdle, kRequested, kStopped, kLeaving };

std::atomic<int> g_phase{kIdle};
sem_t g_stopped;
sem_t g_resume;
ThreadContext g_context;
std::once_flag g_installed;

int suspend_signal() { return SIGRTMIN + 5; }

void fill_context(const ucontext_t* uc, ThreadContext& c) {
    const greg_t* g = uc->uc_mcontext.gregs;
    c.rip = g[REG_RIP];
    c.rsp = g[REG_RSP];
    c.rbp = g[REG_RBP];
    c.rax = g[REG_RAX];
    c.rbx = g[REG_RBX];
    c.rcx = g[REG_RCX];
    c.rdx = g[REG_RDX];
    c.rsi = g[REG_RSI];
    c.rdi = g[REG_RDI];
    c.r8 = g[REG_R8];
    c.r9 = g[REG_R9];
    c.r10 = g[REG_R10];
    c.r11 = g[REG_R11];
    c.r12 = g[REG_R12];
    c.r13 = g[REG_R13];
    c.r14 = g[REG_R14];
    c.r15 = g[REG_R15];
}

void on_suspend_signal(int, siginfo_t*, void* context) {
    int expected = kRequested;
    // A signal that arrives after the requester gave up (or one nobody asked for) is ignored.
    if (!g_phase.compare_exchange_strong(expected, kStopped)) return;
    const int saved_errno = errno;
    fill_context(static_cast<const ucontext_t*>(context), g_context);
    g_context.frame_count = capture_stack(g_context.frames, ThreadContext::kMaxFrames,
                                          static_cast<std::uintptr_t>(g_context.rip));
    sem_post(&g_stopped);
    while (sem_wait(&g_resume) != 0 && errno == EINTR) {
    }
    g_phase.store(kIdle);
    errno = saved_errno;
}

void install() {
    prepare_stack_walk();
    sem_init(&g_stopped, 0, 0);
    sem_init(&g_resume, 0, 0);
    struct sigaction sa{};
    sa.sa_sigaction = on_suspend_signal;
    sa.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&sa.sa_mask);
    sigaction(suspend_signal(), &sa, nullptr);
}

}  // namespace

ThreadHandle current_thread_handle() {
    std::call_once(g_installed, install);
    ThreadHandle h;
    h.thread = static_cast<unsigned long>(pthread_self());
    h.tid = static_cast<pid_t>(syscall(SYS_gettid));
    h.valid = true;
    return h;
}

bool suspend_thread(const ThreadHandle& thread, std::chrono::milliseconds timeout) {
    if (!thread.valid) return false;
    int expected = kIdle;
    if (!g_phase.compare_exchange_strong(expected, kRequested)) return false;
    if (pthread_kill(static_cast<pthread_t>(thread.thread), suspend_signal()) != 0) {
        g_phase.store(kIdle);
        return false;
    }
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    const long long ns = deadline.tv_nsec + std::chrono::nanoseconds(timeout).count();
    deadline.tv_sec += ns / 1000000000;
    deadline.tv_nsec = ns % 1000000000;
    while (sem_timedwait(&g_stopped, &deadline) != 0) {
        if (errno == EINTR) continue;
        expected = kRequested;
        if (g_phase.compare_exchange_strong(expected, kIdle)) return false;  // gave up in time
        // The thread stopped just as the wait ended: its post is on the way.
        while (sem_wait(&g_stopped) != 0 && errno == EINTR) {
        }
        break;
    }
    return true;
}

bool get_thread_context(ThreadContext& out) {
    if (g_phase.load() != kStopped) return false;
    out = g_context;
    return true;
}

void resume_thread() {
    int expected = kStopped;
    if (!g_phase.compare_exchange_strong(expected, kLeaving)) return;
    sem_post(&g_resume);
    while (g_phase.load() != kIdle) std::this_thread::yield();
}

}  // namespace orvex::platform
