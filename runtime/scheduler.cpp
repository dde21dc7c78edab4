#include "runtime/scheduler.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace orvex::sched {

namespace {

using Clock = std::chrono::steady_clock;

u64 elapsed_ns(Clock::time_point since) {
    return static_cast<u64>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - since).count());
}

// Read once, at first use (program start in practice), safe against static initialisation order.
bool read_host_profile_switch() {
    static const bool on = std::getenv("ORVEX_HOST_PROFILE") != nullptr;
    return on;
}

void print_host_timing_at_exit() { std::fputs(format_host_timing().c_str(), stdout); }

// The records outlive every scheduler and are printed at exit, so they are never freed.
struct HostProfile {
    std::vector<std::shared_ptr<HostEventTiming>> records;
    std::shared_ptr<HostEventTiming> outermost;
    std::uint32_t nesting = 0;

    HostProfile() {
        outermost = std::make_shared<HostEventTiming>();
        outermost->name = "advance_outermost";
        records.push_back(outermost);
        if (read_host_profile_switch()) std::atexit(print_host_timing_at_exit);
    }
};

HostProfile& profile() {
    static HostProfile* p = new HostProfile();
    return *p;
}

// Counts an advance in the nesting counter and times only the outermost one, also on a throw.
class AdvanceTimer {
public:
    AdvanceTimer() {
        if (!read_host_profile_switch()) return;
        active_ = true;
        outermost_ = profile().nesting++ == 0;
        if (outermost_) start_ = Clock::now();
    }
    ~AdvanceTimer() {
        if (!active_) return;
        HostProfile& p = profile();
        --p.nesting;
        if (outermost_) {
            p.outermost->calls += 1;
            p.outermost->ns += elapsed_ns(start_);
        }
    }
    AdvanceTimer(const AdvanceTimer&) = delete;
    AdvanceTimer& operator=(const AdvanceTimer&) = delete;

private:
    bool active_ = false;
    bool outermost_ = false;
    Clock::time_point start_{};
};

}  // namespace

bool host_profile_enabled() { return read_host_profile_switch(); }

const std::vector<std::shared_ptr<HostEventTiming>>& host_timing() { return profile().records; }

std::string format_host_timing() {
    std::string out;
    char line[512];
    for (const auto& r : profile().records) {
        std::snprintf(line, sizeof line, "host scheduler timing: %s calls=%llu ms=%.3f\n",
                      r->name.c_str(), static_cast<unsigned long long>(r->calls),
                      static_cast<double>(r->ns) / 1000000.0);
        out += line;
    }
    return out;
}

int Scheduler::add(std::string name, Callback fn) {
    if (read_host_profile_switch()) {
        auto record = std::make_shared<HostEventTiming>();
        record->name = name;
        profile().records.push_back(record);
        fn = [inner = std::move(fn), record](u64 now_arg, u64 late) {
            struct Count {
                HostEventTiming& r;
                Clock::time_point start = Clock::now();
                ~Count() {
                    r.calls += 1;
                    r.ns += elapsed_ns(start);
                }
            } count{*record};
            inner(now_arg, late);
        };
    }
    events.push_back(Event{std::move(name), std::move(fn), kNever});
    return static_cast<int>(events.size() - 1);
}

void Scheduler::request(int index, u64 delay) {
    Event& e = events.at(static_cast<std::size_t>(index));
    const u64 old = e.deadline;
    const u64 deadline = delay == kNever ? kNever : now + delay;
    e.deadline = deadline;
    if (old == next && old < deadline) stale = true;
    if (deadline < next) next = deadline;
}

void Scheduler::recompute_next() {
    u64 m = kNever;
    for (const Event& e : events)
        if (e.deadline < m) m = e.deadline;
    next = m;
    stale = false;
}

u64 Scheduler::next_deadline() {
    if (stale) recompute_next();
    return next;
}

void Scheduler::advance_to(u64 t) {
    AdvanceTimer timer;
    if (stale) recompute_next();
    if (t < next) {
        if (t > now) now = t;
        return;
    }
    for (;;) {
        std::size_t due = events.size();
        u64 m = kNever;
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].deadline < m) {
                m = events[i].deadline;
                due = i;
            }
        }
        next = m;
        stale = false;
        if (due == events.size() || m > t) break;
        u64 late = 0;
        if (now < m)
            now = m;
        else
            late = now - m;
        stale = true;
        events[due].deadline = kNever;
        events[due].fn(now, late);
    }
    if (t > now) now = t;
}

}  // namespace orvex::sched
