#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvex::sched {

using u64 = std::uint64_t;

// Per-event host timing kept while ORVEX_HOST_PROFILE is set; printed at program exit.
struct HostEventTiming {
    std::string name;
    u64 calls = 0;
    u64 ns = 0;
};

// Guest time for the devices. Devices register named one-shot events once and arm them with a
// delay in guest cycles; advance_to fires the due ones in deadline order (lowest index first on
// equal deadlines). The event count is small, so a linear scan with a cached minimum is enough.
class Scheduler {
public:
    static constexpr u64 kNever = ~u64{0};

    // now: the time the event fires at; late: how far the scheduler had already passed its deadline.
    using Callback = std::function<void(u64 now, u64 late)>;

    struct Event {
        std::string name;
        Callback fn;
        u64 deadline = kNever;
    };

    std::vector<Event> events;  // registration order; an event's index is its position
    u64 now = 0;                // current guest time, never decreases
    u64 next = kNever;          // cached earliest deadline
    bool stale = false;         // next may be too early; recompute before use

    // Registers an event, not armed, and answers its index. Events are added while devices are
    // built, never from inside a callback (the list may move).
    int add(std::string name, Callback fn);
    // Arms event `index` to fire `delay` cycles after now; a delay of kNever cancels it.
    void request(int index, u64 delay);
    // The earliest armed deadline, kNever when nothing is armed.
    u64 next_deadline();
    // Fires every event due at or before t, then moves now to at least t.
    void advance_to(u64 t);

private:
    void recompute_next();
};

// True when ORVEX_HOST_PROFILE was set at program start.
bool host_profile_enabled();
// Every timing record of the process: "advance_outermost" first, then events in registration order.
const std::vector<std::shared_ptr<HostEventTiming>>& host_timing();
// The lines printed at exit under the host profile.
std::string format_host_timing();

}  // namespace orvex::sched
