// The AICA register block: register reads and writes from both CPUs, the three timers, the
// interrupt lines towards the SH-4 and the ARM7, and the sample tick.

#include "devices/aica.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace orvex::aica {

namespace {

u64 host_ns() {
    return static_cast<u64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
}

constexpr u32 kTimerRegs[3] = {kRegTima, kRegTimb, kRegTimc};

}  // namespace

Aica::Aica(sched::Scheduler& scheduler, holly::Intc& intc, mem::DcMemory& memory)
    : scheduler_(scheduler),
      intc_(intc),
      memory_(memory),
      arm7(*this),
      mixer(regs.bytes, memory.aram.get()) {
    set16(kRegArmReset, 1);
    for (u32 t = 0; t < 3; ++t) timers.prescale[t] = timers.countdown[t] = 1;
    arm7.reset();
    arm7.set_enabled(false);
    mixer.reset();
    sample_event_ = scheduler_.add("aica.sample", [this](u64, u64) {
        sample_tick();
        scheduler_.request(sample_event_, kSampleCycles);
    });
    scheduler_.request(sample_event_, kSampleCycles);
}

Aica::~Aica() {
    // The scheduler outlives nothing it calls: make sure the tick never fires into a dead object.
    scheduler_.request(sample_event_, sched::Scheduler::kNever);
}

void Aica::reset() {
    std::memset(regs.bytes, 0, sizeof regs.bytes);
    set16(kRegArmReset, 1);
    for (u32 t = 0; t < 3; ++t) timers.prescale[t] = timers.countdown[t] = 1;
    arm7.reset();
    arm7.set_enabled(false);
    mixer.reset();
}

void Aica::after_load() { mixer.after_load(); }

u16 Aica::get16(u32 offset) const {
    u16 v;
    std::memcpy(&v, regs.bytes + (offset & 0x7ffe), 2);
    return v;
}

void Aica::set16(u32 offset, u16 value) { std::memcpy(regs.bytes + (offset & 0x7ffe), &value, 2); }

void Aica::store(u32 offset, u32 value, u32 size) {
    if (size == 1) regs.bytes[offset & 0x7fff] = static_cast<u8>(value);
    else set16(offset, static_cast<u16>(value));
}

u32 Aica::read(u32 address, u32 size) {
    const u32 offset = address & 0x7fff;
    if (offset >= 0x2808 && offset <= 0x2815) mixer.common_reg_read(offset, size == 1);
    if (size == 1) return regs.bytes[offset];
    return get16(offset);
}

void Aica::write(u32 address, u32 value, u32 size) {
    ++counters.sh4_writes;
    reg_write(address, value, size);
}

void Aica::reg_write(u32 address, u32 value, u32 size) {
    const u32 offset = address & 0x7fff;
    // The pending registers only gain the software interrupt through a write.
    const u16 scipd = get16(kRegScipd);
    const u16 mcipd = get16(kRegMcipd);
    store(offset, value, size);

    if (offset < 0x2000) {
        ++counters.channel_writes;
        mixer.channel_reg_written(offset >> 7, address & 0x7f, size);
        return;
    }
    if (offset >= 0x3000) {
        ++counters.dsp_writes;
        if (offset >= kDspMpro && offset < kDspMproEnd) mixer.dsp_program_written();
        return;
    }

    // A byte written anywhere in a register's slot acts as its low byte.
    const u32 v = size == 1 ? value & 0xff : value & 0xffff;
    switch (offset & 0x7ffc) {
    case kRegRing:
        mixer.ring_buffer_written();
        break;
    case kRegDmaCtrl:
        if (v & 1) ++counters.dma_starts;  // no transfer is made
        break;
    case kRegTima:
        timer_written(0);
        break;
    case kRegTimb:
        timer_written(1);
        break;
    case kRegTimc:
        timer_written(2);
        break;
    case kRegScieb:
        set16(kRegScieb, static_cast<u16>(v & 0x7ff));
        update_arm_interrupts();
        break;
    case kRegScipd:
        set16(kRegScipd, static_cast<u16>(scipd | (v & 0x20)));
        if (v & 0x20) ++counters.sh4_to_arm_swi;
        break;
    case kRegScire:
        set16(kRegScipd, static_cast<u16>(scipd & ~(v & 0x7ff)));
        update_arm_interrupts();
        break;
    case kRegMcieb:
        set16(kRegMcieb, static_cast<u16>(v & 0x7ff));
        update_sh4_interrupts();
        break;
    case kRegMcipd:
        set16(kRegMcipd, static_cast<u16>(mcipd | (v & 0x20)));
        if (v & 0x20) ++counters.arm_to_sh4_swi;
        break;
    case kRegMcire:
        set16(kRegMcipd, static_cast<u16>(mcipd & ~(v & 0x7ff)));
        update_sh4_interrupts();
        break;
    case kRegArmReset: {
        const u16 r = get16(kRegArmReset);
        set16(kRegArmReset, static_cast<u16>((r & 0xff00) | (r & 1)));
        arm7.set_enabled(!(r & 1));
        break;
    }
    default:
        break;
    }
}

void Aica::timer_written(u32 timer) {
    const u32 t = timer % 3;
    const u32 prescale = 1u << ((get16(kTimerRegs[t]) >> 8) & 7);
    if (prescale != timers.prescale[t]) {
        timers.prescale[t] = prescale;
        timers.countdown[t] = prescale;
    }
}

u32 Aica::level_of(u32 source) const {
    const u32 s = std::min<u32>(source, 7);
    return ((get16(kRegScilv0) >> s) & 1) | (((get16(kRegScilv1) >> s) & 1) << 1) |
           (((get16(kRegScilv2) >> s) & 1) << 2);
}

void Aica::update_arm_interrupts() {
    const u32 pending = get16(kRegScipd) & get16(kRegScieb) & 0x7ff;
    if (pending == 0) {
        arm7.interrupt_change(0, 0);
        return;
    }
    arm7.interrupt_change(pending, level_of(static_cast<u32>(std::countr_zero(pending))));
}

void Aica::update_sh4_interrupts() {
    const bool asserted = (get16(kRegMcipd) & get16(kRegMcieb) & 0x7ff) != 0;
    const bool raised = intc_.raised(holly::Irq::Aica);
    if (asserted && !raised) {
        intc_.raise(holly::Irq::Aica);
        ++counters.sh4_raises;
    } else if (!asserted && raised) {
        intc_.clear(holly::Irq::Aica);
    }
}

void Aica::set_pending(u32 bit) {
    set16(kRegScipd, static_cast<u16>(get16(kRegScipd) | (1u << bit)));
    set16(kRegMcipd, static_cast<u16>(get16(kRegMcipd) | (1u << bit)));
}

void Aica::step_timers() {
    for (u32 t = 0; t < 3; ++t) {
        if (--timers.countdown[t] != 0) continue;
        timers.countdown[t] = timers.prescale[t];
        const u16 r = get16(kTimerRegs[t]);
        const u8 count = static_cast<u8>(r + 1);
        set16(kTimerRegs[t], static_cast<u16>((r & 0xff00) | count));
        if (count == 0) {
            ++counters.timer_overflows;
            set_pending(kIntTimerA + t);
        }
    }
}

void Aica::sample_tick() {
    const bool profile = profiling != 0;
    const u64 t0 = profile ? host_ns() : 0;
    ++counters.sample_ticks;
    arm7.run(kArmCyclesPerSample);
    const u64 t1 = profile ? host_ns() : 0;
    step_timers();
    set_pending(kIntSample);
    const u64 t2 = profile ? host_ns() : 0;
    mixer.sample(last_left, last_right);
    const u64 t3 = profile ? host_ns() : 0;
    if (on_sample) on_sample(last_left, last_right);
    update_arm_interrupts();
    update_sh4_interrupts();
    if (profile) {
        const u64 t4 = host_ns();
        arm_ns += t1 - t0;
        mixer_ns += t3 - t2;
        other_ns += (t2 - t1) + (t4 - t3);
        ++profiled_ticks;
    }
}

std::string Aica::host_timing_line() const {
    char line[160];
    std::snprintf(line, sizeof line, "host AICA timing: samples=%llu arm_ms=%.3f mixer_ms=%.3f other_ms=%.3f",
                  static_cast<unsigned long long>(profiled_ticks), static_cast<double>(arm_ns) / 1e6,
                  static_cast<double>(mixer_ns) / 1e6, static_cast<double>(other_ns) / 1e6);
    return line;
}

u32 Aica::arm_reg_read(u32 address, u32 size) {
    const u32 offset = address & 0x7fff;
    switch (offset & 0x7ffc) {
    case kRegArmLevel: return arm7.int_level;
    case kRegArmClear: return arm7.int_clear_word;
    default: return read(offset, size);
    }
}

void Aica::arm_reg_write(u32 address, u32 value, u32 size) {
    const u32 offset = address & 0x7fff;
    switch (offset & 0x7ffc) {
    case kRegArmLevel:
        return;
    case kRegArmClear:
        if (value & 1) arm7.accept_interrupt();
        return;
    default:
        ++counters.arm_writes;
        reg_write(offset, value, size);
    }
}

}  // namespace orvex::aica
