#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "platform/thread_suspend.h"

// The hang watchdog: a side thread that notices when the window front end stops making progress
// (its heartbeat, g_tavun_heartbeat, stands still while not 0) and prints the main thread's
// stack once, then notes when progress resumes. It reads only the heartbeat and, while it
// reports, holds the main thread suspended; it touches no guest state.

struct HangWatchdogTiming {
    std::chrono::milliseconds check_every{1000};  // one check per period
    std::uint32_t checks_to_report = 5;           // checks without progress before a report
};

class HangWatchdog {
public:
    HangWatchdog(const std::atomic<std::uint64_t>& heartbeat, orvex::platform::ThreadHandle watched,
                 std::FILE* out, HangWatchdogTiming timing = {});

    // One check of the heartbeat (after the sleep): remembers progress, counts a check without
    // it, and reports the hang once when the count reaches the limit.
    void check();
    // Sleeps and checks, forever.
    [[noreturn]] void run();

    std::uint32_t stalled_checks() const { return stalled_; }
    bool reported() const { return reported_; }

private:
    void report();

    const std::atomic<std::uint64_t>& heartbeat_;
    orvex::platform::ThreadHandle watched_;
    std::FILE* out_;
    HangWatchdogTiming timing_;
    std::uint64_t last_ = 0;
    std::uint32_t stalled_ = 0;
    bool reported_ = false;
};

// Prints the call chain of a suspended thread, one frame per line, program frames as offsets
// from the executable's base and others as offsets within their module.
void tavun_print_thread_stack(const orvex::platform::ThreadContext& context, std::FILE* out);

// Starts the watchdog thread on the calling (main) thread's heartbeat, once per process; later
// calls return at once. `timing` serves tests; the program uses the default periods.
void tavun_start_hang_watchdog();
void tavun_start_hang_watchdog(HangWatchdogTiming timing, std::FILE* out);
