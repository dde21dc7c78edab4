// ARM7 state around the interpreter: modes and banked registers, exceptions, the interrupt line,
// reset and enable, the run loop's cycle budget, the memory map and snapshot round trips.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "arm7_program_modes.h"
#include "arm7_program_spin.h"
#include "arm7_program_transfer.h"
#include "tests/devices/arm7_harness.h"

namespace arm7_test {
namespace {

TEST(Arm7Modes, BankedRegistersExceptionsAndPsrTransfers) {
    Machine m(arm7_programs::kmodes);
    // Latched while F is still set: taken only once the program clears F.
    m.core.interrupt_change(1, 5);
    m.core.interrupt_change(0, 0);
    ASSERT_TRUE(m.run_to_done());

    std::vector<u32> expected = {
        0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e,  // FIQ r8..r14
        0x08, 0x09, 0x0a, 0x0b,                    // the others' r8..r11
        0x2d, 0x2e, 0x7d, 0x7e, 0xbd, 0xbe,        // IRQ, Abort, Undefined r13, r14
        0xfd, 0xfe,                                // User (set from System)
        m.label("back_from_user"), 0xd0, 0xd3,     // SWI from User: lr, spsr, cpsr
        0x9000, m.label("back_from_user"),         // Supervisor r13, r14 afterwards
        m.label("swi1") + 4, 0x600000d3, 0x600000d3,
        0x42, 0x600000d3,                          // LDM ^ restored r0 and the CPSR
        0xf0000050,                                // User may set only the flags
        m.label("swi2") + 4, 0xf0000050, 0xf00000d3,
        0xf0000050,
        m.label("swi3") + 4, 0xf0000050, 0xf00000d3,
        0x200000d3, 0x200000d0,                    // mode field 0 became User
        m.label("swi4") + 4, 0x200000d0, 0x200000d3,
    };
    for (const char* und : {"und1", "und2", "und3", "und4", "und5", "und6"}) {
        expected.push_back(m.label(und) + 4);
        expected.push_back(0x800000d3);
        expected.push_back(0x800000db);
    }
    const std::vector<u32> tail = {
        0x800000d3,                                        // back after the undefined ones
        0x600000d3, 0xf00000d3, 0xf000001f, 0xf000001f,    // SPSR fields; System cannot write
        0x5f,                                              // T and reserved bits read as zero
        0x200000d3, 0,                                     // CMP with Rd 15
        0x13, 5, m.label("fiq_return") + 4, 0x13, 0xd1,    // the fast interrupt
    };
    expected.insert(expected.end(), tail.begin(), tail.end());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(m.result(i), expected[i]) << "result " << i;

    EXPECT_EQ(m.core.swis, 5u);
    EXPECT_EQ(m.core.undefs, 6u);
    EXPECT_EQ(m.core.fiqs, 1u);
    EXPECT_EQ(m.core.fiq_levels[5], 1u);
    EXPECT_FALSE(m.core.int_latched) << "the handler acknowledged";
}

TEST(Arm7Core, ConstructionResetAndEnable) {
    FakeAica bus;
    Arm7 core(bus);
    EXPECT_FALSE(core.enabled);
    EXPECT_EQ(core.mode, aica::kModeSupervisor);
    EXPECT_EQ(core.irq_enabled, 1);
    EXPECT_EQ(core.fiq_enabled, 0);
    EXPECT_EQ(core.r[15], 0u);

    core.steps = 7;
    core.r[3] = 99;
    core.reset();
    EXPECT_EQ(core.r[3], 0u);
    EXPECT_EQ(core.r[13], 0x03007f00u);
    EXPECT_EQ(core.bank_irq[aica::kBankR13], 0x03007fa0u);
    EXPECT_EQ(core.bank_svc[aica::kBankR13], 0x03007fe0u);
    EXPECT_EQ(core.r[15], 4u);
    EXPECT_EQ(core.cpsr_value, 0x53u);
    EXPECT_EQ(core.cpsr(), 0x53u);
    EXPECT_EQ(core.steps, 7u) << "counters survive a reset";

    core.set_enabled(true);
    core.r[0] = 5;
    core.set_enabled(true);
    EXPECT_EQ(core.r[0], 5u) << "releasing a running core changes nothing";
    core.set_enabled(false);
    EXPECT_EQ(core.r[0], 5u) << "holding keeps the state";
    core.set_enabled(true);
    EXPECT_EQ(core.r[0], 0u) << "releasing a held core resets it";
    EXPECT_EQ(core.pc, 0u);
}

TEST(Arm7Core, RunPaysTheBudgetInWholeInstructions) {
    Machine m(arm7_programs::kspin);
    m.core.run(0);
    EXPECT_EQ(m.core.steps, 0u);
    m.core.run(1);  // budget -1: exactly one instruction (the branch at 0, 9 cycles)
    EXPECT_EQ(m.core.steps, 1u);
    EXPECT_EQ(m.core.cycles, 8);
    m.core.run(8);  // budget 0: nothing
    EXPECT_EQ(m.core.steps, 1u);
    m.core.run(512);
    EXPECT_GE(m.core.cycles, 0);
    EXPECT_LT(m.core.cycles, 9);
    const u64 steps = m.core.steps;

    m.core.set_enabled(false);
    const s32 budget = m.core.cycles;
    m.core.run(512);
    EXPECT_EQ(m.core.steps, steps) << "a held core does not run";
    EXPECT_EQ(m.core.cycles, budget) << "nor does its budget move";

    // Over many calls exactly the requested cycles run: spin costs 6 + 9 per pass.
    Machine n(arm7_programs::kspin);
    n.core.run(15);  // the branch at 0 and the msr
    for (int i = 0; i < 100; ++i) n.core.run(15);
    EXPECT_EQ(n.core.r[0], 100u);
    EXPECT_EQ(n.core.cycles, 0);
}

TEST(Arm7Core, CoreStopsItselfAfterTheInstruction) {
    Machine a(arm7_programs::kspin);
    a.core.pc = a.label("stop_by_reset");
    a.core.run(512);
    EXPECT_FALSE(a.core.enabled);
    EXPECT_EQ(a.core.steps, 3u) << "ldr, mov, str";
    EXPECT_EQ(a.core.r[0], 0u);

    Machine b(arm7_programs::kspin);
    b.core.pc = b.label("stop_by_mode");
    b.core.run(512);
    EXPECT_FALSE(b.core.enabled);
    EXPECT_EQ(b.core.steps, 2u);
    EXPECT_EQ(b.core.r[0], 1u);
    EXPECT_EQ(b.core.mode, 0x14u);
    b.core.set_enabled(true);
    EXPECT_EQ(b.core.mode, aica::kModeSupervisor) << "release restarts from reset";
    EXPECT_EQ(b.core.pc, 0u);
}

TEST(Arm7Core, FastInterruptEntryAndLatch) {
    Machine m(arm7_programs::kspin);
    m.core.run(64);  // F is clear from here on
    ASSERT_EQ(m.core.fiq_enabled, 1);
    const u32 interrupted = m.core.pc;
    m.core.interrupt_change(1, 3);
    EXPECT_TRUE(m.core.fiq_pending);
    m.core.fiq();
    EXPECT_EQ(m.core.mode, aica::kModeFiq);
    EXPECT_EQ(m.core.r[14], interrupted + 4);
    EXPECT_EQ(m.core.pc, 0x1cu);
    EXPECT_EQ(m.core.cpsr() & 0xff, 0xd1u) << "I and F set";
    EXPECT_EQ(m.core.spsr & 0xff, 0x13u);
    EXPECT_EQ(m.core.fiqs, 1u);
    EXPECT_EQ(m.core.fiq_levels[3], 1u);
    EXPECT_FALSE(m.core.fiq_pending);

    // The handler (r12 zero) returns without acknowledging: it is entered again and again.
    m.core.run(200);
    EXPECT_GT(m.core.fiqs, 3u);
    EXPECT_TRUE(m.core.int_latched);

    // A low line never clears the latch; accepting with the line high latches the newest level.
    m.core.interrupt_change(1, 6);
    EXPECT_EQ(m.core.int_level, 3u);
    m.core.interrupt_change(0, 0);
    EXPECT_TRUE(m.core.int_latched);
    m.core.interrupt_change(1, 6);
    m.core.accept_interrupt();
    EXPECT_TRUE(m.core.int_latched);
    EXPECT_EQ(m.core.int_level, 6u);
    m.core.interrupt_change(0, 0);
    m.core.accept_interrupt();
    EXPECT_FALSE(m.core.int_latched);
    EXPECT_FALSE(m.core.fiq_pending);
}

TEST(Arm7Core, HandlerAcknowledgesThroughTheRegisterWindow) {
    Machine m(arm7_programs::kspin);
    m.core.run(64);
    // Give the FIQ bank a non-zero r12 so the handler acknowledges.
    m.core.bank_fiq[aica::kFiqR8 + 4] = 1;
    m.core.interrupt_change(1, 2);
    m.core.interrupt_change(0, 0);
    m.core.run(512);
    EXPECT_EQ(m.core.fiqs, 1u);
    EXPECT_FALSE(m.core.int_latched);
    EXPECT_EQ(m.core.mode, aica::kModeSupervisor);
    EXPECT_EQ(m.core.bank_fiq[aica::kFiqR8 + 1], 1u) << "FIQ r9 counted one entry";
    EXPECT_EQ(m.core.bank_fiq[aica::kFiqR8], 2u) << "FIQ r8 read the level";
    bool acknowledged = false;
    for (const RegAccess& a : m.bus.log)
        if (a.write && a.address == 0x2d04 && a.size == 4) acknowledged = true;
    EXPECT_TRUE(acknowledged);
}

TEST(Arm7Core, ModeSwitchBanksRegisters) {
    FakeAica bus;
    Arm7 core(bus);
    core.reset();
    for (u32 i = 0; i < 15; ++i) core.r[i] = 0x100 + i;
    core.switch_mode(aica::kModeFiq, true);
    EXPECT_EQ(core.spsr, 0x53u) << "the save flag keeps the CPSR in the new SPSR";
    for (u32 i = 8; i < 15; ++i) core.r[i] = 0xf00 + i;
    core.switch_mode(aica::kModeUser, false);
    for (u32 i = 0; i < 13; ++i) EXPECT_EQ(core.r[i], 0x100 + i) << "r" << i;
    EXPECT_EQ(core.r[13], 0u) << "User r13 starts empty";
    core.r[9] = 0x999;
    core.switch_mode(aica::kModeFiq, false);
    for (u32 i = 8; i < 15; ++i) EXPECT_EQ(core.r[i], 0xf00 + i) << "FIQ r" << i;
    core.switch_mode(aica::kModeSupervisor, false);
    EXPECT_EQ(core.r[9], 0x999u);
    EXPECT_EQ(core.r[13], 0x10du) << "Supervisor r13 kept";

    // An exception return takes the flags and masks from the SPSR of the mode being left.
    core.switch_mode(aica::kModeIrq, true);
    core.spsr = 0xa0000010;
    core.switch_mode(static_cast<int>(core.spsr & 0x1f), false);
    EXPECT_EQ(core.mode, aica::kModeUser);
    EXPECT_EQ(core.cpsr(), 0xa0000010u);
    EXPECT_EQ(core.fiq_enabled, 1);
}

TEST(Arm7Core, CpsrComposeAndDecompose) {
    FakeAica bus;
    Arm7 core(bus);
    core.reset();
    core.cpsr_value = 0x5fffff80 | aica::kModeSupervisor;
    core.update_flags();
    EXPECT_EQ(core.flag_n, 0);
    EXPECT_EQ(core.flag_z, 1);
    EXPECT_EQ(core.flag_c, 0);
    EXPECT_EQ(core.flag_v, 1);
    EXPECT_EQ(core.irq_enabled, 0);
    EXPECT_EQ(core.fiq_enabled, 1);
    EXPECT_EQ(core.cpsr(), 0x50000093u) << "other bits read as zero";
    core.cpsr_value = 0x1f;  // the mode never comes from the word
    core.update_flags();
    EXPECT_EQ(core.mode, aica::kModeSupervisor);
}

TEST(Arm7Core, MemoryMap) {
    FakeAica bus;
    Arm7 core(bus);
    bus.set_word(0x100, 0x11223344);
    EXPECT_EQ(core.read<u32>(0x100), 0x11223344u);
    EXPECT_EQ(core.read<u32>(0x101), 0x44112233u);
    EXPECT_EQ(core.read<u32>(0x102), 0x33441122u);
    EXPECT_EQ(core.read<u32>(0x103), 0x22334411u);
    EXPECT_EQ(core.read<u16>(0x103), 0x1122u) << "halfword reads ignore bit 0";
    EXPECT_EQ(core.read<u8>(0x102), 0x22u);
    EXPECT_EQ(core.read<u32>(0xff600100), 0x11223344u) << "2 MB repeats, top byte ignored";
    core.write<u32>(0x203, 0xcafef00d);
    EXPECT_EQ(bus.word(0x200), 0xcafef00du) << "word writes go to the aligned word";
    core.write<u8>(0x401, 0xab);
    EXPECT_EQ(bus.word(0x400), 0x0000ab00u);
    EXPECT_TRUE(bus.log.empty());

    std::memcpy(bus.regs.data() + 0x2800, "\x01\x02\x03\x04", 4);
    EXPECT_EQ(core.read<u32>(0x802801), 0x04030201u >> 8) << "register reads are not rotated";
    EXPECT_EQ(core.read<u16>(0x00ffa800), 0x0201u) << "the 32 KB window repeats";
    core.write<u8>(0x80a004, 0x5a);
    core.write<u32>(0xff802008, 0x12345678);
    ASSERT_EQ(bus.log.size(), 4u);
    EXPECT_EQ(bus.log[0].address, 0x2801u);
    EXPECT_EQ(bus.log[0].size, 4u);
    EXPECT_EQ(bus.log[1].address, 0x2800u);
    EXPECT_EQ(bus.log[1].size, 2u);
    EXPECT_TRUE(bus.log[2].write);
    EXPECT_EQ(bus.log[2].address, 0x2004u);
    EXPECT_EQ(bus.log[2].value, 0x5au);
    EXPECT_EQ(bus.log[2].size, 1u);
    EXPECT_EQ(bus.log[3].address, 0x2008u);
    EXPECT_EQ(bus.log[3].value, 0x12345678u);
    EXPECT_EQ(bus.log[3].size, 4u);
}

TEST(Arm7Core, FetchIgnoresTheRegisterWindowBit) {
    Machine m(arm7_programs::kspin);
    m.core.run(15);  // the branch at 0 and the msr
    m.core.pc |= 0x800000;
    m.core.run(150);
    EXPECT_EQ(m.core.r[0], 10u);
    EXPECT_TRUE(m.bus.log.empty());
}

TEST(Arm7Core, SnapshotBlockRestoresAndResumes) {
    Machine first(arm7_programs::ktransfer);
    for (int i = 0; i < 6; ++i) first.core.run(512);
    Arm7State saved;
    std::memcpy(&saved, &first.core.state(), sizeof saved);
    const std::vector<u8> saved_ram = first.bus.ram;
    ASSERT_TRUE(first.run_to_done());

    Machine second(arm7_programs::ktransfer);
    second.bus.ram = saved_ram;
    second.core.state() = saved;
    ASSERT_TRUE(second.run_to_done());
    EXPECT_EQ(std::memcmp(&first.core.state(), &second.core.state(), sizeof(Arm7State)), 0);
    EXPECT_EQ(first.bus.ram, second.bus.ram);
}

}  // namespace
}  // namespace arm7_test
