#include "runtime/sh4_tmu.h"

#include <algorithm>
#include <string>

namespace orvex::sh4 {

namespace {

constexpr u64 kOneSecond = 200'000'000;  // SH-4 cycles
constexpr u32 kNoMode = 0xFFFF;

// TPSC code -> log2 of the SH-4 cycles per count; codes 5 to 7 behave as 0.
constexpr u32 kPrescalerShift[8] = {4, 6, 8, 10, 12, 4, 4, 4};

Irq channel_irq(u32 n) { return static_cast<Irq>(static_cast<u32>(Irq::Tmu0) + n); }

}  // namespace

Tmu::Tmu(sched::Scheduler& scheduler, Intc& intc) : scheduler_(scheduler), intc_(intc) {
    for (u32 n = 0; n < kChannels; ++n)
        events_[n] = scheduler_.add("tmu" + std::to_string(n), [this, n](u64, u64) { on_event(n); });
    reset();
}

void Tmu::reset() {
    for (u32 n = 0; n < kChannels; ++n) {
        state.tcor[n] = 0xFFFFFFFF;
        state.tcr[n] = 0;
        state.mode[n] = kNoMode;
        state.shift[n] = 4;
        state.running[n] = 0;
        state.count[n] = 0xFFFFFFFF;
        scheduler_.request(events_[n], sched::Scheduler::kNever);
        update_mode(n);
        set_counter(n, 0xFFFFFFFF);
    }
    state.tocr = 0;
    state.tstr = 0;
}

s64 Tmu::now_ticks(u32 n) const { return static_cast<s64>(scheduler_.now >> state.shift[n]); }

s64 Tmu::counter(u32 n) const {
    return state.running[n] ? state.count[n] - now_ticks(n) : state.count[n];
}

void Tmu::schedule(u32 n) {
    if (!state.running[n]) {
        scheduler_.request(events_[n], sched::Scheduler::kNever);
        return;
    }
    const s64 c = counter(n);
    if (c < 0) {
        // Already past zero: let the event run at once and reload.
        scheduler_.request(events_[n], 0);
        return;
    }
    const u32 shift = state.shift[n];
    const u64 into_tick = scheduler_.now & ((u64{1} << shift) - 1);
    // The exact cycle at which the count passes from 0 to -1, capped at one second.
    const u64 delay = ((static_cast<u64>(c) + 1) << shift) - into_tick;
    scheduler_.request(events_[n], std::min(delay, kOneSecond));
}

void Tmu::set_counter(u32 n, s64 value) {
    if (state.running[n]) {
        state.count[n] = now_ticks(n) + value;
        schedule(n);
    } else {
        state.count[n] = value;
        scheduler_.request(events_[n], sched::Scheduler::kNever);
    }
}

void Tmu::update_irq(u32 n) {
    const u16 both = kTcrUnf | kTcrUnie;
    intc_.set_pending(channel_irq(n), (state.tcr[n] & both) == both);
}

void Tmu::reload(u32 n, s64 seen) {
    const bool unie = state.tcr[n] & kTcrUnie;
    state.tcr[n] |= kTcrUnf;
    intc_.set_pending(channel_irq(n), unie);
    const s64 tcor = state.tcor[n];
    // A whole period or more gone by restarts from 0 rather than catching up.
    set_counter(n, seen + tcor >= 0 ? seen + tcor + 1 : 0);
}

s64 Tmu::tcnt(u32 n) {
    s64 c = counter(n);
    if (c < 0) {
        reload(n, c);
        c = counter(n);
    }
    return c;
}

void Tmu::on_event(u32 n) {
    if (!state.running[n]) return;
    const s64 c = counter(n);
    if (c < 0)
        reload(n, c);
    else
        schedule(n);  // fired early because of the one-second cap
}

void Tmu::update_mode(u32 n) {
    update_irq(n);
    const u32 t = state.tcr[n] & 7;
    if (t == state.mode[n]) return;
    if (state.running[n]) {
        // Keep the current count and continue at the new rate from this cycle.
        const s64 c = counter(n);
        state.mode[n] = t;
        state.shift[n] = kPrescalerShift[t];
        state.count[n] = now_ticks(n) + c;
        schedule(n);
    } else {
        state.mode[n] = t;
        state.shift[n] = kPrescalerShift[t];
        scheduler_.request(events_[n], sched::Scheduler::kNever);
    }
}

void Tmu::write_tcr(u32 n, u32 value) {
    const u32 mask = n == 2 ? 0x02FF : 0x00FF;
    // UNF can be cleared by writing 0 but never set by a write.
    state.tcr[n] = static_cast<u16>((state.tcr[n] & value & kTcrUnf) | (value & mask));
    update_mode(n);
}

void Tmu::write_tstr(u32 value) {
    state.tstr = value & 7;
    for (u32 n = 0; n < kChannels; ++n) {
        const u8 bit = (state.tstr >> n) & 1;
        if (bit == state.running[n]) continue;
        const s64 c = counter(n);
        state.running[n] = bit;
        if (bit) {
            state.count[n] = c + now_ticks(n);
            schedule(n);
        } else {
            state.count[n] = c;
            scheduler_.request(events_[n], sched::Scheduler::kNever);
        }
    }
}

u32 Tmu::read(u32 address, u32 /*size*/) {
    if (address == kTocr) return state.tocr;
    if (address == kTstr) return state.tstr;
    if (address < kChannelBase || address >= kEnd) return 0;
    const u32 n = (address - kChannelBase) / 12;
    switch ((address - kChannelBase) % 12) {
    case 0: return state.tcor[n];
    case 4: return static_cast<u32>(tcnt(n));
    case 8: return state.tcr[n];
    default: return 0;
    }
}

void Tmu::write(u32 address, u32 value, u32 /*size*/) {
    if (address == kTocr) {
        state.tocr = value & 1;
        return;
    }
    if (address == kTstr) {
        write_tstr(value);
        return;
    }
    if (address < kChannelBase || address >= kEnd) return;
    const u32 n = (address - kChannelBase) / 12;
    switch ((address - kChannelBase) % 12) {
    case 0: state.tcor[n] = value; break;
    case 4: set_counter(n, value); break;
    case 8: write_tcr(n, value); break;
    default: break;
    }
}

}  // namespace orvex::sh4
