#pragma once

// The fixture of the kernel tests: the kit's GuestTest with every translated kernel routine (and
// the C runtime routines the kernel calls) allowed under strict mode, so that only calls into
// modules not translated yet need stubs.

#include <gtest/gtest.h>

#include <bit>

#include "gen/records/kernel.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

// Stub results are written with designated initializers naming only the fields a stub needs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {

class KernelTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units()) {
            if (unit.name != "tavun_part_01" && unit.name != "tavun_part_02" &&
                unit.name != "tavun_part_15")
                continue;
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        }
        // The C runtime's block-move entry table comes with the program image.
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(0x8c0fc554 + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        ctx.vbr = kVbr;
        ctx.sr = 0x40000000;  // privileged, bank 0, IMASK 0
    }

    // Every register a context switch must keep holds its value from `b`: r0-r15, the other
    // bank, both float banks (bit for bit), pr, gbr, mach, macl, fpul, fpscr and the status
    // register.
    void expect_same_registers(const sh4::Ctx& b) const {
        for (int i = 0; i < 16; ++i) EXPECT_EQ(ctx.r[i], b.r[i]) << "r" << i;
        for (int i = 0; i < 8; ++i) EXPECT_EQ(ctx.r_bank[i], b.r_bank[i]) << "bank r" << i;
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(std::bit_cast<u32>(ctx.fr[i]), std::bit_cast<u32>(b.fr[i])) << "fr" << i;
            EXPECT_EQ(std::bit_cast<u32>(ctx.xf[i]), std::bit_cast<u32>(b.xf[i])) << "xf" << i;
        }
        EXPECT_EQ(ctx.pr, b.pr);
        EXPECT_EQ(ctx.gbr, b.gbr);
        EXPECT_EQ(ctx.mach, b.mach);
        EXPECT_EQ(ctx.macl, b.macl);
        EXPECT_EQ(ctx.fpul, b.fpul);
        EXPECT_EQ(ctx.fpscr, b.fpscr);
        EXPECT_EQ(ctx.architectural_sr(), b.architectural_sr());
    }

    u32 imask() const { return (ctx.sr >> 4) & 15; }
    void set_imask(u32 level) { ctx.sr = (ctx.sr & ~0xf0u) | (level << 4); }

    // Runs `fn` with r4-r7 set.
    bool call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        return run(fn);
    }

    static constexpr u32 kVbr = 0x8c00f400;
};

}  // namespace orvex::gen::test
