#pragma once

#include <type_traits>

#include "runtime/memory.h"
#include "runtime/mmio.h"
#include "runtime/scheduler.h"
#include "runtime/sh4_intc.h"

namespace orvex::sh4 {

// The SH-4 three-channel timer unit. Counts are never stepped: a running channel keeps a base from
// which its count follows the scheduler's time, and one scheduler event per channel fires at the
// cycle of its next underflow.
class Tmu : public mem::MmioHandler {
public:
    static constexpr u32 kChannels = 3;

    // The whole machine state of the unit, saved verbatim in snapshots. Event deadlines live in
    // the scheduler, so a restored unit needs no re-arming.
    struct State {
        u32 tcor[kChannels];   // reload constants
        u32 mode[kChannels];   // prescaler code last applied; 0xFFFF before the first
        u16 tcr[kChannels];
        u8 tstr;               // start bits of the three channels
        u8 tocr;
        u32 shift[kChannels];  // one count every 2^shift cycles
        u8 running[kChannels]; // mirrors the TSTR bit once applied
        u8 pad0;
        // Running: base B with count = B - (now >> shift). Stopped: the count itself.
        s64 count[kChannels];
        u8 reserved[40];
    };
    static_assert(sizeof(State) == 112);
    static_assert(std::has_unique_object_representations_v<State>);  // no hidden padding

    static constexpr u32 kTocr = 0xFFD80000;
    static constexpr u32 kTstr = 0xFFD80004;
    static constexpr u32 kChannelBase = 0xFFD80008;  // TCOR0; each channel spans 12 bytes
    static constexpr u32 kEnd = 0xFFD8002C;          // first address past TCR2

    static constexpr u16 kTcrUnf = 0x100;
    static constexpr u16 kTcrUnie = 0x20;

    Tmu(sched::Scheduler& scheduler, Intc& intc);
    Tmu(const Tmu&) = delete;
    Tmu& operator=(const Tmu&) = delete;

    State state{};

    void reset();
    // Re-applies TCR n: interrupt level and prescaler.
    void update_mode(u32 n);
    void set_counter(u32 n, s64 value);
    // Channel n's count now, without any reload (negative once it has passed zero).
    s64 counter(u32 n) const;
    // Arms channel n's event for its next underflow, or cancels it while stopped.
    void schedule(u32 n);
    // An underflow of channel n whose count was found to be `seen` (negative).
    void reload(u32 n, s64 seen);
    // Sets the channel's interrupt source to UNF AND UNIE.
    void update_irq(u32 n);
    // The count now; reloads first when the count has gone negative.
    s64 tcnt(u32 n);
    void on_event(u32 n);

    int event(u32 n) const { return events_[n]; }

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;

private:
    s64 now_ticks(u32 n) const;
    void write_tcr(u32 n, u32 value);
    void write_tstr(u32 value);

    sched::Scheduler& scheduler_;
    Intc& intc_;
    int events_[kChannels];
};

}  // namespace orvex::sh4
