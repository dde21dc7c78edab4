#include "app/hang_watchdog.h"

#include <thread>

#include "platform/heartbeat.h"
#include "platform/stack_walk.h"

namespace {

constexpr int kMaxStackLines = 40;

bool g_watchdog_started = false;

}  // namespace

HangWatchdog::HangWatchdog(const std::atomic<std::uint64_t>& heartbeat,
                           orvex::platform::ThreadHandle watched, std::FILE* out,
                           HangWatchdogTiming timing)
    : heartbeat_(heartbeat), watched_(watched), out_(out), timing_(timing) {}

void HangWatchdog::check() {
    const std::uint64_t beat = heartbeat_.load(std::memory_order_relaxed);
    if (beat != last_ || beat == 0) {
        if (reported_ && beat != last_)
            std::fprintf(out_, "bloqueo: el juego volvio a avanzar tras %u s\n", stalled_);
        last_ = beat;
        stalled_ = 0;
        reported_ = false;
        return;
    }
    ++stalled_;
    if (stalled_ < timing_.checks_to_report || reported_) return;
    report();
}

void HangWatchdog::report() {
    std::fputs("bloqueo: el juego no avanza hace 5 s (si estabas moviendo la ventana, es normal). "
               "Pila del hilo principal:\n",
               out_);
    namespace platform = orvex::platform;
    // The thread is let go before anything is printed or looked up: while suspended it may hold
    // the lock of the output stream or of the loader's module list.
    platform::ThreadContext context;
    bool captured = false;
    if (platform::suspend_thread(watched_)) {
        captured = platform::get_thread_context(context);
        platform::resume_thread();
    }
    if (captured) tavun_print_thread_stack(context, out_);
    std::fflush(out_);
    reported_ = true;
}

void HangWatchdog::run() {
    for (;;) {
        std::this_thread::sleep_for(timing_.check_every);
        check();
    }
}

void tavun_print_thread_stack(const orvex::platform::ThreadContext& context, std::FILE* out) {
    namespace platform = orvex::platform;
    const std::uintptr_t exe_base = platform::executable_base();
    for (int i = 0; i < context.frame_count && i < kMaxStackLines && context.frames[i] != 0; ++i) {
        char module[256];
        std::uintptr_t base = 0;
        platform::module_of(context.frames[i], module, sizeof module, base);
        const auto offset = static_cast<unsigned long long>(context.frames[i] - base);
        if (base == exe_base)
            std::fprintf(out, "  %s rva=0x%llx\n", module, offset);
        else
            std::fprintf(out, "  %s +0x%llx\n", module, offset);
    }
}

void tavun_start_hang_watchdog() { tavun_start_hang_watchdog({}, stderr); }

void tavun_start_hang_watchdog(HangWatchdogTiming timing, std::FILE* out) {
    if (g_watchdog_started) return;
    g_watchdog_started = true;
    const orvex::platform::ThreadHandle main_thread = orvex::platform::current_thread_handle();
    if (!main_thread.valid) return;
    std::thread([main_thread, timing, out] {
        HangWatchdog(g_tavun_heartbeat, main_thread, out, timing).run();
    }).detach();
}
