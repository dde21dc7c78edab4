// The AICA driving a real ARM7 program: the timer's interrupt reaches the core through its level
// registers on scheduler time, and the driver reads the level and acknowledges through the
// ARM-only registers.

#include <gtest/gtest.h>

#include <cstring>

#include "arm7_program_spin.h"
#include "tests/devices/aica_machine.h"

namespace orvex::test {
namespace {

using namespace orvex::aica;

TEST(AicaArm, TimerInterruptReachesTheDriversHandler) {
    AicaMachine m;
    const auto& program = arm7_programs::kspin;
    std::memcpy(m.aram(), program.image, program.size);
    m.write16(kRegScieb, 0x0040);  // timer A only
    m.write16(kRegScilv0, 0x40);
    m.write16(kRegScilv2, 0x40);   // level 5
    m.write16(kRegTima, 0x00f0);   // overflows at the 16th tick
    m.write16(kRegArmReset, 0);
    Arm7& arm = m.aica->arm7;
    arm.bank_fiq[kFiqR8 + 4] = 1;  // the handler acknowledges when its r12 is set

    m.ticks(16);
    EXPECT_EQ(arm.fiqs, 0u);
    EXPECT_TRUE(arm.int_latched);  // raised at the end of the overflow tick
    m.ticks(1);                    // taken during the next tick's run
    EXPECT_GE(arm.fiqs, 1u);
    EXPECT_GE(arm.fiq_levels[5], 1u);
    const u32 r8 = arm.mode == kModeFiq ? arm.r[8] : arm.bank_fiq[kFiqR8];
    EXPECT_EQ(r8, 5u);  // the level the handler read at 0x2d00

    // While the source stays pending, every acknowledge latches it again; clearing it ends that.
    m.write16(kRegScire, 0x0040);
    m.ticks(2);
    const u64 settled = arm.fiqs;
    m.ticks(10);
    EXPECT_EQ(arm.fiqs, settled);
    EXPECT_FALSE(arm.int_latched);
    EXPECT_GT(arm.r[0], 0u);  // the main loop runs again
}

}  // namespace
}  // namespace orvex::test
