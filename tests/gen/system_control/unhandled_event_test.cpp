// The unhandled-event routine: the block it hands to the register report, the kernel frame
// unwound into every register in its bank, the nesting depth and stack it leaves on, and the
// exit chosen by the event code.
#include <gtest/gtest.h>

#include <bit>

#include "gen/records/kernel.h"
#include "gen/tavun_part_04/unhandled_event.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace kernel;

constexpr u32 kRegisterReport = 0x8c058090;
constexpr u32 kExceptionReturn = 0xac000010;
constexpr u32 kFrameVbr = 0x8c00f400;
constexpr u32 kSavedSp = 0x8c6f1230;

// The registers the kernel's frame holds, as the interrupted program left them.
struct Frame {
    u32 r[15], fpscr, fpul, sr, macl, mach, vbr, gbr, pr, spc, ssr;
    float fr[16], xf[16];
};

Frame program() {
    Frame p{};
    for (u32 i = 0; i < 15; ++i) p.r[i] = 0x5a000000u + 0x111u * i;
    p.fpscr = 0x00080001;
    p.fpul = 0x9abc;
    p.sr = 0x400000f1;
    p.macl = 0x5678;
    p.mach = 0x1234;
    p.vbr = kFrameVbr;
    p.gbr = 0x8c00f000;
    p.pr = 0x8c7ff00c;  // the test's caller, where a resumed run ends
    p.spc = 0x8c7a0010;
    p.ssr = 0x40000031;
    for (u32 i = 0; i < 16; ++i) {
        p.fr[i] = 1.5f + float(i);
        p.xf[i] = -2.25f - float(i);
    }
    return p;
}

class UnhandledEvent : public GuestTest {
protected:
    // Lays the kernel's frame out with its FPSCR word at `p`; answers the frame's lowest address.
    u32 lay_frame(const Frame& f, u32 p) {
        const std::vector<u32> top = {f.fpscr, f.fpul, f.sr};
        mem.put_words(p, top);
        for (u32 i = 0; i < 15; ++i) mem.put32(p + 12 + 4 * i, f.r[i]);
        mem.put_words(p + 72, {f.macl, f.mach, f.vbr, f.gbr, f.pr, f.spc, f.ssr});
        const u32 a = (p - 8) & ~7u;
        mem.put32(a, p);
        for (u32 i = 0; i < 16; ++i) {
            mem.put32(a - 64 + 4 * i, std::bit_cast<u32>(f.fr[i]));
            mem.put32(a - 128 + 4 * i, std::bit_cast<u32>(f.xf[i]));
        }
        return a - 128;
    }
};

TEST_F(UnhandledEvent, UnwindsTheFrameAndLeavesByTheEventCode) {
    struct Case {
        const char* name;
        u32 code, stack_top, depth, p;
        u32 depth_after;
        bool on_saved_stack, through_vbr;
    };
    const Case cases[] = {
        {"own stack not in use", 0x320, 0, 3, 0x8c700000, 3, false, true},
        {"outermost event", 0x40, 0x8c7e0000, 1, 0x8c700004, 0, true, false},
        {"nested event", 0x360, 0x8c7e0000, 2, 0x8c700000, 1, false, true},
        {"console exception", 0x1e0, 0, 0, 0x8c700004, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Frame want = program();
        const u32 bottom = lay_frame(want, c.p);
        mem.put32(kExceptionStackTop, c.stack_top);
        mem.put32(kNestingDepth, c.depth);
        mem.put32(kEventCode, c.code);
        mem.put32(kSavedStack, kSavedSp);
        // The kernel's dispatch: bank 1, IMASK 15, BL clear, its own FPSCR.
        for (int i = 0; i < 16; ++i) ctx.r[i] = 0x7c000000u + u32(i);
        for (int i = 0; i < 8; ++i) ctx.r_bank[i] = 0x6b000000u + u32(i);
        ctx.sr = 0x600000f0;
        ctx.t = 0;
        sh4::write_fpscr(ctx, kKernelFpscr);
        ctx.dbr = 0x8c00d000;
        ctx.sgr = 0x8c6ffff0;
        ctx.r[15] = bottom;
        ctx.r[4] = c.code;
        stubs.calls.clear();
        std::vector<u32> block;
        u32 report_sr = 0;
        stubs.stub(kRegisterReport, {.action = [&](sh4::Ctx& x, Memory& m) {
                                         for (u32 off = 0; off < 48; off += 4) block.push_back(m.read32(x.r[5] - 4 + off));
                                         report_sr = x.architectural_sr();
                                         // Clobber what the routine must put back.
                                         for (int i = 0; i < 8; ++i) x.r_bank[i] = 0xdead;
                                         x.dbr = 0xdead;
                                         x.t = 0;
                                     }});
        std::vector<u32> exits;
        for (u32 target : {kFrameVbr, kExceptionReturn})
            stubs.stub(target, {.action = [&exits, target](sh4::Ctx&, Memory&) { exits.push_back(target); }});
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c04f404));

        ASSERT_EQ(stubs.calls_to(kRegisterReport).size(), 1u);
        const StubCall report = stubs.calls_to(kRegisterReport)[0];
        EXPECT_EQ(report.r[0], c.code);
        EXPECT_EQ(report.r[1], bottom - 40);
        const bool switch_back = c.stack_top != 0 && c.depth == 1;
        EXPECT_EQ(block.at(0), 0x700000f0u | (switch_back ? 1u : 0u)) << "SR with the decision in T";
        EXPECT_EQ(block.at(1), 0x8c00d000u);
        EXPECT_EQ(block.at(2), 0x8c6ffff0u);
        for (u32 i = 0; i < 8; ++i) EXPECT_EQ(block.at(3 + i), 0x6b000000u + i);
        EXPECT_EQ(block.at(11), std::bit_cast<u32>(want.xf[0]));
        EXPECT_EQ(report_sr & 0x30000000u, 0x30000000u) << "BL and RB during the report";

        EXPECT_EQ(mem.get32(kNestingDepth), c.depth_after);
        EXPECT_EQ(ctx.r[15], c.on_saved_stack ? kSavedSp : c.p + 100);
        EXPECT_EQ(exits, std::vector<u32>{c.through_vbr ? kFrameVbr : kExceptionReturn});
        for (int i = 0; i < 15; ++i) EXPECT_EQ(ctx.r[i], want.r[i]) << "r" << i;
        for (int i = 0; i < 8; ++i) EXPECT_EQ(ctx.r_bank[i], before.r_bank[i]) << "bank r" << i;
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(ctx.fr[i], want.fr[i]) << "fr" << i;
            EXPECT_EQ(ctx.xf[i], want.xf[i]) << "xf" << i;
        }
        EXPECT_EQ(ctx.fpscr, want.fpscr);
        EXPECT_EQ(ctx.fpul, want.fpul);
        EXPECT_EQ(ctx.macl, want.macl);
        EXPECT_EQ(ctx.mach, want.mach);
        EXPECT_EQ(ctx.vbr, want.vbr);
        EXPECT_EQ(ctx.gbr, want.gbr);
        EXPECT_EQ(ctx.pr, want.pr);
        EXPECT_EQ(ctx.spc, want.spc);
        EXPECT_EQ(ctx.ssr, want.ssr);
        EXPECT_EQ(ctx.dbr, 0x8c00d000u);
        EXPECT_EQ(ctx.architectural_sr() & ~1u, 0x700000f0u) << "blocked, bank 1, until the return";
    }
}

}  // namespace
}  // namespace orvex::gen::test
