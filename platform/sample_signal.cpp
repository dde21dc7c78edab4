#include "platform/sample_signal.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <ucontext.h>

#include <atomic>
#include <cerrno>
#include <ctime>

namespace orvex::platform {

namespace {

std::atomic<SampleRecorder> g_recorder{nullptr};

int sample_signal() { return SIGRTMIN + 6; }

void on_sample_signal(int, siginfo_t*, void* context) {
    const int saved_errno = errno;
    const auto* uc = static_cast<const ucontext_t*>(context);
    if (SampleRecorder record = g_recorder.load()) record(std::uint64_t(uc->uc_mcontext.gregs[REG_RIP]));
    errno = saved_errno;
}

}  // namespace

SampleTarget sample_current_thread(SampleRecorder recorder) {
    g_recorder.store(recorder);
    struct sigaction sa{};
    sa.sa_sigaction = on_sample_signal;
    sa.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&sa.sa_mask);
    SampleTarget target;
    target.valid = sigaction(sample_signal(), &sa, nullptr) == 0;
    target.thread = static_cast<unsigned long>(pthread_self());
    return target;
}

bool request_sample(const SampleTarget& target) {
    return target.valid && pthread_kill(static_cast<pthread_t>(target.thread), sample_signal()) == 0;
}

void sleep_microseconds(std::uint64_t microseconds) {
    timespec left{time_t(microseconds / 1000000), long(microseconds % 1000000) * 1000};
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) {
    }
}

bool high_resolution_clock() {
    timespec resolution{};
    return clock_getres(CLOCK_MONOTONIC, &resolution) == 0 && resolution.tv_sec == 0 && resolution.tv_nsec <= 1000;
}

ModuleInfo module_at(std::uint64_t address) {
    Dl_info info{};
    ModuleInfo module;
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || !info.dli_fbase) return module;
    module.base = reinterpret_cast<std::uint64_t>(info.dli_fbase);
    module.path = info.dli_fname ? info.dli_fname : "";
    return module;
}

}  // namespace orvex::platform
