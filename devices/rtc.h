#pragma once

// The AICA's real-time clock: a 32-bit count of seconds since 1950-01-01 that the guest reads as
// two 16-bit halves at 0x00710000 and may set under a write-enable. It advances once per guest
// second through the scheduler event "rtc".

#include <type_traits>

#include "runtime/memory.h"
#include "runtime/mmio.h"
#include "runtime/scheduler.h"

namespace orvex::aica {

class Rtc : public mem::MmioHandler {
public:
    // The whole machine state of the clock, saved verbatim in snapshots.
    struct State {
        u32 seconds;       // since 1950-01-01 00:00, the guest's epoch
        u32 write_enable;  // 0 or 1
        u8 reserved[8];
    };
    static_assert(sizeof(State) == 16, "the clock snapshot block is 16 bytes");
    static_assert(std::has_unique_object_representations_v<State>);

    static constexpr u32 kBase = 0x00710000;
    static constexpr u32 kEnd = 0x00710100;
    static constexpr u32 kUnixToGuestEpoch = 631152000;  // 1950-01-01 to 1970-01-01
    static constexpr u64 kCyclesPerSecond = 200000000;

    // Starts at `unix_seconds` (see seed_seconds) and arms the once-per-second event.
    Rtc(sched::Scheduler& scheduler, u64 unix_seconds);
    ~Rtc() override;
    Rtc(const Rtc&) = delete;
    Rtc& operator=(const Rtc&) = delete;

    // The clock's start: the given option when non-zero, else the host's current time.
    static u64 seed_seconds(u64 option);

    State state{};

    void tick();
    int event() const { return event_; }

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;

private:
    sched::Scheduler& scheduler_;
    int event_ = -1;
};

}  // namespace orvex::aica
