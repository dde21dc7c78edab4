// The AICA register block: register access by size, the ARM reset register, timers, pending and
// enable registers, the interrupt lines to the ARM7 and to the Holly controller, and the tick.

#include <gtest/gtest.h>

#include <cstdio>

#include "devices/mixer_stats.h"
#include "tests/devices/aica_machine.h"

namespace orvex::test {
namespace {

using namespace orvex::aica;

TEST(Aica, RegisterAccessBySize) {
    AicaMachine m;
    m.write16(0x2800, 0x1234);
    EXPECT_EQ(m.read32(0x2800), 0x1234u);  // 32-bit reads give the 16-bit register
    EXPECT_EQ(m.read8(0x2800), 0x34u);
    EXPECT_EQ(m.read8(0x2801), 0x12u);
    m.write32(0x2840, 0xabcd5678);  // only the low 16 bits are stored
    EXPECT_EQ(m.read32(0x2840), 0x5678u);
    EXPECT_EQ(m.read16(0x2842), 0u);
    m.write8(0x2841, 0x9a);
    EXPECT_EQ(m.read16(0x2840), 0x9a78u);
    m.write16(0x2843, 0x4321);  // odd 16-bit address lands on the even register
    EXPECT_EQ(m.read16(0x2842), 0x4321u);
    m.write16(0x7ffe, 0xbeef);  // last word of the DSP area
    EXPECT_EQ(m.read16(0x7ffe), 0xbeefu);
    EXPECT_EQ(m.aica->counters.sh4_writes, 5u);
    EXPECT_EQ(m.aica->counters.dsp_writes, 1u);
}

TEST(Aica, WritesAreCountedByRegion) {
    AicaMachine m;
    m.write16(0x0010, 0x1f);     // channel 0 register
    m.write16(0x1f90, 0x1f);     // channel 63
    m.write16(0x3000, 0x100);    // DSP coefficient
    EXPECT_EQ(m.mixer().dsp.changed, 1u);
    m.aica->mixer.dsp_step();    // decodes the (empty) program
    EXPECT_EQ(m.mixer().dsp.changed, 0u);
    m.write16(0x3404, 0x0001);   // program word marks the program changed
    EXPECT_EQ(m.mixer().dsp.changed, 1u);
    m.write16(0x288c, 0x0001);   // DMA start request: only counted
    m.write16(0x288c, 0x0000);
    const auto& c = m.aica->counters;
    EXPECT_EQ(c.channel_writes, 2u);
    EXPECT_EQ(c.dsp_writes, 2u);
    EXPECT_EQ(c.dma_starts, 1u);
}

TEST(Aica, ArmResetRegisterHoldsAndReleasesTheCore) {
    AicaMachine m;
    Arm7& arm = m.aica->arm7;
    EXPECT_EQ(m.read16(kRegArmReset), 1u);
    EXPECT_FALSE(arm.enabled);
    m.write16(kRegArmReset, 0x0000);
    EXPECT_TRUE(arm.enabled);
    m.write16(kRegArmReset, 0x0001);
    EXPECT_FALSE(arm.enabled);
    m.write8(kRegArmReset, 0x03);  // only bit 0 is kept in the low byte
    EXPECT_EQ(m.read16(kRegArmReset), 0x0001u);
    EXPECT_FALSE(arm.enabled);
    m.write16(kRegArmReset, 0xab02);  // the high byte is stored as written
    EXPECT_EQ(m.read16(kRegArmReset), 0xab00u);
    EXPECT_TRUE(arm.enabled);
}

TEST(Aica, TickRunsTheReleasedArm7ForItsBudget) {
    AicaMachine m;
    const u32 branch_to_self = 0xeafffffe;
    std::memcpy(m.aram(), &branch_to_self, 4);
    m.ticks(3);
    EXPECT_EQ(m.aica->arm7.steps, 0u);  // held after construction
    m.write16(kRegArmReset, 0);
    m.ticks(1);
    const u64 first = m.aica->arm7.steps;
    EXPECT_GT(first, 0u);
    m.ticks(99);
    // Over many ticks the core runs 512 cycles per tick, so the step rate stays constant.
    EXPECT_NEAR(static_cast<double>(m.aica->arm7.steps) / 100.0, static_cast<double>(first), 1.0);
    EXPECT_EQ(m.aica->arm7.pc, 0u);
}

TEST(Aica, SampleTickEvery4535Cycles) {
    AicaMachine m;
    m.scheduler.advance_to(4534);
    EXPECT_EQ(m.aica->counters.sample_ticks, 0u);
    m.scheduler.advance_to(4535);
    EXPECT_EQ(m.aica->counters.sample_ticks, 1u);
    m.scheduler.advance_to(4535 * 44101);
    EXPECT_EQ(m.aica->counters.sample_ticks, 44101u);
    EXPECT_EQ(m.samples.size(), 44101u);
    EXPECT_EQ(m.mixer().counters.samples, 44101u);
}

TEST(Aica, PendingRegistersOnlyGainTheSoftwareInterruptByWrites) {
    AicaMachine m;
    m.ticks(1);  // every tick sets the sample-interval bit in both pending registers
    EXPECT_EQ(m.read16(kRegScipd), 0x400u);
    EXPECT_EQ(m.read16(kRegMcipd), 0x400u);
    m.write16(kRegScipd, 0xffdf);  // no bit 5: nothing changes
    EXPECT_EQ(m.read16(kRegScipd), 0x400u);
    m.write16(kRegScipd, 0x0020);
    EXPECT_EQ(m.read16(kRegScipd), 0x420u);
    m.write16(kRegMcipd, 0x0020);
    EXPECT_EQ(m.read16(kRegMcipd), 0x420u);
    m.write16(kRegScire, 0xffff);
    EXPECT_EQ(m.read16(kRegScipd), 0u);
    m.write8(kRegMcire + 1, 0x20);  // a byte anywhere in the slot acts as the low byte
    EXPECT_EQ(m.read16(kRegMcipd), 0x400u);
    m.write8(kRegScieb + 1, 0x41);
    EXPECT_EQ(m.read16(kRegScieb), 0x41u);
    m.write16(kRegScieb, 0xffff);  // 11 bits
    EXPECT_EQ(m.read16(kRegScieb), 0x7ffu);
    EXPECT_EQ(m.aica->counters.sh4_to_arm_swi, 1u);
    EXPECT_EQ(m.aica->counters.arm_to_sh4_swi, 1u);
}

TEST(Aica, TimerOverflowsAfter256TimesPrescaleTicks) {
    AicaMachine m;
    m.write16(kRegTima, 0x00fe);  // prescale 1, counter 0xfe
    m.ticks(1);
    EXPECT_EQ(m.read16(kRegTima), 0x00ffu);
    EXPECT_EQ(m.read16(kRegScipd) & 0x40, 0u);
    m.ticks(1);
    EXPECT_EQ(m.read16(kRegTima), 0x0000u);
    EXPECT_EQ(m.read16(kRegScipd) & 0x1c0, 0x40u);
    EXPECT_EQ(m.read16(kRegMcipd) & 0x1c0, 0x40u);
    EXPECT_EQ(m.aica->counters.timer_overflows, 1u);

    // Timer B with prescale 8 overflows every 2048 ticks; timer C with prescale 128 every 32768.
    m.write16(kRegScire, 0x7ff);
    m.write16(kRegTimb, 0x0300);
    m.write16(kRegTimc, 0x0700);
    m.ticks(2047);
    EXPECT_EQ(m.read16(kRegScipd) & 0x80, 0u);
    EXPECT_EQ(m.read16(kRegTimb), 0x03ffu);
    m.ticks(1);
    EXPECT_EQ(m.read16(kRegScipd) & 0x80, 0x80u);
    EXPECT_EQ(m.read16(kRegTimc), 0x0710u);  // 2048 / 128
    m.ticks(32768 - 2048 - 1);
    EXPECT_EQ(m.read16(kRegScipd) & 0x100, 0u);
    m.ticks(1);
    EXPECT_EQ(m.read16(kRegScipd) & 0x100, 0x100u);
}

TEST(Aica, RewritingTheSamePrescaleKeepsTheCountdown) {
    AicaMachine m;
    m.write16(kRegTima, 0x0200);  // prescale 4: the countdown restarts at 4
    m.ticks(3);
    EXPECT_EQ(m.read16(kRegTima), 0x0200u);
    m.write16(kRegTima, 0x0210);  // same prescale, new counter
    m.ticks(1);
    EXPECT_EQ(m.read16(kRegTima), 0x0211u);
    m.write16(kRegTima, 0x0110);  // new prescale 2 restarts the countdown
    m.ticks(1);
    EXPECT_EQ(m.read16(kRegTima), 0x0110u);
    m.ticks(1);
    EXPECT_EQ(m.read16(kRegTima), 0x0111u);
}

TEST(Aica, ArmInterruptLevelFromTheLevelRegisters) {
    struct Case {
        const char* name;
        u32 enable, lv0, lv1, lv2;
        u32 pending;  // forced into SCIPD
        u32 level;
    };
    const Case cases[] = {
        {"timer A level 5", 0x040, 0x40, 0x00, 0x40, 0x040, 5},
        {"bits 7 and 9 take source 7's level", 0x280, 0x80, 0x80, 0x00, 0x280, 3},
        {"bit 9 alone shares bit 7's level", 0x200, 0x80, 0x00, 0x80, 0x200, 5},
        {"sample interval shares bit 7's level", 0x400, 0x80, 0x80, 0x80, 0x400, 7},
        {"software interrupt level from bit 5", 0x020, 0x00, 0x20, 0x00, 0x020, 2},
        {"lowest source wins", 0x060, 0x20, 0x40, 0x00, 0x060, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AicaMachine m;
        m.write16(kRegScilv0, c.lv0);
        m.write16(kRegScilv1, c.lv1);
        m.write16(kRegScilv2, c.lv2);
        m.aica->set16(kRegScipd, static_cast<u16>(c.pending));
        m.write16(kRegScieb, c.enable);  // an enable write updates the line
        const Arm7& arm = m.aica->arm7;
        EXPECT_TRUE(arm.int_line);
        EXPECT_EQ(arm.int_level, c.level);
        EXPECT_EQ(m.aica->arm_reg_read(kRegArmLevel, 4), c.level);
        EXPECT_EQ(m.aica->arm_reg_read(kRegArmClear, 4), 0u);
    }
}

TEST(Aica, TimerOverflowRaisesTheArmLineAtTheTick) {
    AicaMachine m;
    m.write16(kRegScieb, 0x0040);
    m.write16(kRegScilv0, 0x40);
    m.write16(kRegScilv2, 0x40);
    m.write16(kRegTima, 0x00ff);
    EXPECT_FALSE(m.aica->arm7.int_line);
    m.ticks(1);
    EXPECT_TRUE(m.aica->arm7.int_latched);
    EXPECT_EQ(m.aica->arm7.int_level, 5u);
    // The driver clears the source, then acknowledges through the ARM-only register.
    m.aica->arm_reg_write(kRegScire, 0x40, 4);
    EXPECT_FALSE(m.aica->arm7.int_line);
    EXPECT_TRUE(m.aica->arm7.int_latched);  // latched until accepted
    m.aica->arm_reg_write(kRegArmClear, 1, 4);
    EXPECT_FALSE(m.aica->arm7.int_latched);
    EXPECT_EQ(m.aica->counters.arm_writes, 1u);  // the acknowledge is not a register write
}

TEST(Aica, ArmOnlyRegistersAreRegisterFileBytesFromTheSh4) {
    AicaMachine m;
    m.write16(kRegArmLevel, 0x77);
    EXPECT_EQ(m.read16(kRegArmLevel), 0x77u);
    EXPECT_EQ(m.aica->arm_reg_read(kRegArmLevel, 2), 0u);  // no level latched
    m.aica->arm_reg_write(kRegArmLevel, 0x55, 4);  // ignored
    EXPECT_EQ(m.read16(kRegArmLevel), 0x77u);
    // Other registers read the same from both sides.
    m.aica->arm_reg_write(0x2800, 0x000f, 4);
    EXPECT_EQ(m.read16(0x2800), 0x000fu);
    EXPECT_EQ(m.aica->arm_reg_read(0x2800, 1), 0x0fu);
}

TEST(Aica, Sh4LineFollowsMaskedPendingBits) {
    AicaMachine m;
    const auto raised = [&] { return m.intc.raised(holly::Irq::Aica); };
    m.ticks(1);
    EXPECT_FALSE(raised());
    m.write16(kRegMcieb, 0x400);  // the sample bit is already pending: the line rises at once
    EXPECT_TRUE(raised());
    EXPECT_EQ(m.aica->counters.sh4_raises, 1u);
    m.ticks(1);  // still raised: not counted again
    EXPECT_EQ(m.aica->counters.sh4_raises, 1u);
    m.write16(kRegMcire, 0x400);
    EXPECT_FALSE(raised());
    m.ticks(1);
    EXPECT_TRUE(raised());
    EXPECT_EQ(m.aica->counters.sh4_raises, 2u);
    // The ARM's software interrupt to the SH-4 reaches the line at the next tick.
    m.write16(kRegMcieb, 0x020);
    EXPECT_FALSE(raised());
    m.aica->arm_reg_write(kRegMcipd, 0x20, 4);
    EXPECT_FALSE(raised());
    m.ticks(1);
    EXPECT_TRUE(raised());
    m.write16(kRegMcieb, 0);
    EXPECT_FALSE(raised());
}

TEST(Aica, ResetKeepsCountersAndCallback) {
    AicaMachine m;
    m.write16(kRegArmReset, 0);
    m.write16(0x2800, 0x000f);
    m.write16(kRegTima, 0x0500);
    m.ticks(5);
    m.aica->reset();
    EXPECT_EQ(m.read16(0x2800), 0u);
    EXPECT_EQ(m.read16(kRegArmReset), 1u);
    EXPECT_FALSE(m.aica->arm7.enabled);
    EXPECT_EQ(m.aica->timers.prescale[0], 1u);
    EXPECT_EQ(m.aica->counters.sample_ticks, 5u);
    m.ticks(1);
    EXPECT_EQ(m.samples.size(), 6u);
}

TEST(Aica, ProfilingAddsHostTimesPerTick) {
    AicaMachine m;
    m.ticks(2);
    EXPECT_EQ(m.aica->profiled_ticks, 0u);
    m.aica->profiling = 1;
    m.ticks(3);
    EXPECT_EQ(m.aica->profiled_ticks, 3u);
    m.aica->arm_ns = 1500000;
    m.aica->mixer_ns = 2250000;
    m.aica->other_ns = 1000;
    EXPECT_EQ(m.aica->host_timing_line(),
              "host AICA timing: samples=3 arm_ms=1.500 mixer_ms=2.250 other_ms=0.001");
}

TEST(Aica, MixerStatisticsReport) {
    mixer_stats::Stats s;
    s.samples = 4;
    s.enabled_calls = 10;
    s.dsp_runs = 3;
    s.dsp_stopped = 1;
    s.loop_ns = 7;
    s.dsp_ns = 8;
    s.other_ns = 9;
    char buffer[512] = {};
    std::FILE* out = fmemopen(buffer, sizeof buffer, "w");
    mixer_stats::print(out, s);
    std::fclose(out);
    EXPECT_STREQ(buffer,
                 "mixer stats: samples=4 enabled_calls=10 (2.500/sample) dsp_runs=3 dsp_stopped=1\n"
                 "mixer stats: host ns loop=7 dsp=8 other=9\n");
}

}  // namespace
}  // namespace orvex::test
