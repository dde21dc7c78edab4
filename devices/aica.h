#pragma once

// The AICA sound block as the guest sees it: a 32 KiB register space reached by the SH-4 at
// 0x00700000-0x00707fff and by the ARM7 through its own bus, three sample-rate timers, the
// interrupt lines towards the SH-4 (Holly source 33) and the ARM7 (its FIQ with a 3-bit level),
// and the sample tick, one per 4535 SH-4 cycles, that runs the ARM7, the timers and the mixer.

#include <functional>
#include <string>
#include <type_traits>

#include "devices/arm7.h"
#include "devices/holly_intc.h"
#include "devices/mixer.h"
#include "runtime/dc_memory.h"
#include "runtime/memory.h"
#include "runtime/mmio.h"
#include "runtime/scheduler.h"

namespace orvex::aica {

// Common registers (offsets in the register space).
enum : u32 {
    kRegMaster = 0x2800,   // MVOL 0-3, DAC18B 8, MN 15
    kRegRing = 0x2804,     // RBP / RBL
    kRegMonitor = 0x280c,  // MSLC 8-13
    kRegDmaCtrl = 0x288c,
    kRegTima = 0x2890,
    kRegTimb = 0x2894,
    kRegTimc = 0x2898,
    kRegScieb = 0x289c,
    kRegScipd = 0x28a0,
    kRegScire = 0x28a4,
    kRegScilv0 = 0x28a8,
    kRegScilv1 = 0x28ac,
    kRegScilv2 = 0x28b0,
    kRegMcieb = 0x28b4,
    kRegMcipd = 0x28b8,
    kRegMcire = 0x28bc,
    kRegArmReset = 0x2c00,
    kRegArmLevel = 0x2d00,  // ARM side only
    kRegArmClear = 0x2d04,  // ARM side only
};

// Interrupt sources, as bits of the pending and enable registers.
enum : u32 {
    kIntSoftware = 5,
    kIntTimerA = 6,
    kIntTimerB = 7,
    kIntTimerC = 8,
    kIntSample = 10,
};

inline constexpr u32 kSampleCycles = 4535;  // SH-4 cycles per sample tick
inline constexpr int kArmCyclesPerSample = 512;
inline constexpr u32 kAicaBase = 0x00700000;
inline constexpr u32 kAicaEnd = 0x00708000;

class Aica : public mem::MmioHandler, public ArmBus {
public:
    struct Counters {
        u64 sample_ticks;
        u64 timer_overflows;
        u64 sh4_raises;
        u64 channel_writes;
        u64 dsp_writes;
        // Not saved in snapshots:
        u64 dma_starts;
        u64 sh4_to_arm_swi;
        u64 arm_to_sh4_swi;
        u64 arm_writes;
        u64 sh4_writes;
    };
    static constexpr size_t kSavedCounterBytes = 5 * sizeof(u64);

    // Timer A, B and C: prescale periods and countdowns in sample ticks.
    struct Timers {
        u32 prescale[3];
        u32 countdown[3];
    };
    static_assert(sizeof(Timers) == 24);
    static_assert(std::has_unique_object_representations_v<Timers>);

    struct Registers {
        alignas(8) u8 bytes[0x8000];
    };
    static_assert(sizeof(Registers) == 32768);

    Aica(sched::Scheduler& scheduler, holly::Intc& intc, mem::DcMemory& memory);
    ~Aica() override;
    Aica(const Aica&) = delete;
    Aica& operator=(const Aica&) = delete;

    // Receives every mixed stereo sample; empty until the session driver installs one.
    std::function<void(s16 left, s16 right)> on_sample;
    s16 last_left = 0, last_right = 0;

    // Host timing of the tick, kept while `profiling` is set.
    u8 profiling = 0;
    u64 arm_ns = 0, mixer_ns = 0, other_ns = 0, profiled_ticks = 0;

private:
    sched::Scheduler& scheduler_;
    holly::Intc& intc_;
    mem::DcMemory& memory_;

public:
    Registers regs{};
    Arm7 arm7;
    Mixer mixer;
    Counters counters{};
    Timers timers{};

    // The blocks a machine snapshot saves, in stream order: visit(mark, address, size), where mark
    // names the section a block starts (null when it continues the previous one). None holds a
    // host pointer; after copying them back, call after_load.
    template <class Visit>
    void for_each_snapshot_block(Visit&& visit) {
        visit("aica regs", static_cast<void*>(regs.bytes), sizeof regs.bytes);
        visit("arm7", static_cast<void*>(&arm7.state()), sizeof(Arm7State));
        visit("aica contadores/timers", static_cast<void*>(&counters), kSavedCounterBytes);
        visit(nullptr, static_cast<void*>(timers.prescale), sizeof timers.prescale);
        visit(nullptr, static_cast<void*>(timers.countdown), sizeof timers.countdown);
        visit("aica dsp", static_cast<void*>(&mixer.dsp), sizeof mixer.dsp);
        visit("aica canales", static_cast<void*>(mixer.channels.get()),
              sizeof(Mixer::Channel) * Mixer::kChannels);
        visit("aica mixer contadores", static_cast<void*>(&mixer.counters), sizeof mixer.counters);
    }

    void reset();
    // Rebuilds what a snapshot load cannot restore: the mixer's per-channel routines and the
    // decoded DSP program. Call after the saved blocks were copied back.
    void after_load();

    u32 read(u32 address, u32 size) override;
    void write(u32 address, u32 value, u32 size) override;
    u32 reg_read(u32 address, u32 size) { return read(address, size); }
    void reg_write(u32 address, u32 value, u32 size);
    // Plain stores without side effects.
    void set16(u32 offset, u16 value);
    void store(u32 offset, u32 value, u32 size);
    u16 get16(u32 offset) const;

    void timer_written(u32 timer);
    u32 level_of(u32 source) const;
    void update_arm_interrupts();
    void update_sh4_interrupts();
    void step_timers();
    void sample_tick();

    int sample_event() const { return sample_event_; }
    // The end-of-run line of the host timing totals.
    std::string host_timing_line() const;

    // ArmBus
    u8* aram() override { return memory_.aram.get(); }
    u32 arm_reg_read(u32 address, u32 size) override;
    void arm_reg_write(u32 address, u32 value, u32 size) override;

private:
    void set_pending(u32 bit);

    int sample_event_ = -1;
};

}  // namespace orvex::aica
