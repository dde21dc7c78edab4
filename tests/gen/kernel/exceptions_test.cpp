// Exception entry: the set-up's copies and handler table, the frame the context routines build,
// the two ways out, exact restoration of every register, and nesting on the exception stack.
#include <bit>

#include "gen/tavun_part_02/kernel_exceptions.h"
#include "tests/gen/kernel/kernel_test.h"
#include "tests/gen/kernel/machine_hooks.h"

namespace orvex::gen::test {
namespace {

using namespace kernel;

constexpr u32 kHandler = 0x8c7b0000;
constexpr u32 kTrapHandler = 0x8c7b0100;
constexpr u32 kStackTopX = 0x8c188fa0;

class Exceptions : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        for (u32 a = 0x8c039958; a <= 0x8c039a1c; a += 4) mem.put32(a, 0x11000000 + a);
        mem.add_device(kCcr, kCcr + 4);
        stubs.stub(kVbr, {.action = [this](sh4::Ctx& c, Memory& m) {
                              ++vbr_rtes;
                              if (!sh4::rte(c, m)) sh4::nonlocal_return(c, m, c.pc);
                          }});
        machine.install();
        plain_only("the machine hooks enter each interrupt natively and keep its exception frame "
                   "on the native stack; a forced switch inside the context routine would unwind "
                   "that frame, which a real switch never does before the routine's RTE");
    }
    void TearDown() override {
        machine.uninstall();
        KernelTest::TearDown();
    }
    // An interrupt taken at the context's pc, as the machine takes it, under the kit's checks.
    void interrupt() {
        run_checked([&] { machine.take_interrupt(ctx, mem); });
    }
    void set_up(u32 mode, u32 top) {
        ctx.sr = 0x500000f0 | (4u << 4);
        ctx.sr = (ctx.sr & ~0xf0u) | 0x40;
        ASSERT_TRUE(call(fn_8c039780, mode, top));
    }
    // Distinct values in every register the frame saves.
    void fill_everything() {
        for (int i = 0; i < 15; ++i) ctx.r[i] = 0x5a000000u + 0x111u * u32(i);
        for (int i = 0; i < 8; ++i) ctx.r_bank[i] = 0x6b000000u + u32(i);
        for (int i = 0; i < 16; ++i) {
            ctx.fr[i] = 1.5f + float(i);
            ctx.xf[i] = -2.25f - float(i);
        }
        ctx.pr = 0x8c7a0000;
        ctx.gbr = 0x8c00f000;
        ctx.mach = 0x1234;
        ctx.macl = 0x5678;
        ctx.fpul = 0x9abc;
        sh4::write_fpscr(ctx, 0x00080001);  // PR set, RM 1
        ctx.t = 1;
        ctx.pc = 0x8c7a0010;
    }
    void expect_same(const sh4::Ctx& b) {
        expect_same_registers(b);
        EXPECT_EQ(ctx.pc, b.pc);
        EXPECT_EQ(ctx.vbr, b.vbr);
    }
    MachineHooks machine;
    int vbr_rtes = 0;
};

TEST_F(Exceptions, SetUpCopiesTheVectorCodeAndFillsTheTable) {
    mem.queue_reads(kCcr, {0x105});
    set_up(kExceptionStackMode, kStackTopX);
    for (u32 off : {0x134u, 0x434u, 0x658u}) EXPECT_EQ(mem.get32(kVbr + off), kExceptionStackRoutine);
    EXPECT_EQ(mem.get32(kVbr + 0x030), 0x11000000u + 0x8c039a1c);
    EXPECT_EQ(mem.get32(kVbr + 0x138), 0x11000000u + 0x8c039990);
    EXPECT_EQ(mem.get32(kVbr + 0x438), 0x11000000u + 0x8c039990);
    EXPECT_EQ(mem.get32(kVbr + 0x65c), 0x11000000u + 0x8c0399ec);
    EXPECT_EQ(mem.get32(kVbr + 0x000), 0x11000000u + 0x8c0399ec);
    EXPECT_EQ(mem.get32(kExceptionStackTop), kStackTopX);
    EXPECT_EQ(mem.get32(kNestingDepth), 0u);
    for (u32 off = 0x1c8; off <= 0x2c0; off += 4)
        ASSERT_EQ(mem.get32(kVbr + off), kDefaultExceptionHandler) << off;
    EXPECT_EQ(ctx.sr & kSrBl, 0u);
    EXPECT_EQ(imask(), 4u);
    bool ccr_written = false;
    for (const DeviceAccess& a : mem.device_log)
        if (a.write && a.address == kCcr) ccr_written = a.value == 0x905;
    EXPECT_TRUE(ccr_written);

    set_up(0, 0x1234);
    for (u32 off : {0x134u, 0x434u, 0x658u}) EXPECT_EQ(mem.get32(kVbr + off), kCurrentStackRoutine);
    EXPECT_EQ(mem.get32(kExceptionStackTop), 0u);
}

TEST_F(Exceptions, InterruptWithoutHandlerRestoresEverythingOnBothAlignments) {
    set_up(0, 0);
    mem.put32(kVbr + handler_slot(0x320), 0);
    for (u32 stack : {0x8c700000u, 0x8c700004u}) {
        SCOPED_TRACE(stack);
        fill_everything();
        ctx.r[15] = stack;
        const sh4::Ctx before = ctx;
        vbr_rtes = 0;
        interrupt();
        expect_same(before);
        EXPECT_EQ(vbr_rtes, 1) << "an interrupt ends through the RTE at VBR+0x000";
    }
}

TEST_F(Exceptions, HandlerSeesTheFrameAndTheKernelModes) {
    set_up(0, 0);
    mem.put32(kVbr + handler_slot(0x320), kHandler);
    fill_everything();
    ctx.r[15] = 0x8c700004;
    const sh4::Ctx before = ctx;
    u32 frame_r15 = 0;
    std::vector<u32> frame;  // the words from B - 4 down to B - 244
    stubs.stub(kHandler, {.action = [&](sh4::Ctx& c, Memory& m) {
                              for (u32 off = 4; off <= 244; off += 4)
                                  frame.push_back(m.read32(0x8c700004 - off));
                              EXPECT_EQ(c.r[4], 0x320u);
                              EXPECT_EQ(c.sr & kSrBl, 0u);
                              EXPECT_EQ((c.sr >> 4) & 15, 15u);
                              EXPECT_EQ(c.fpscr, kKernelFpscr);
                              frame_r15 = c.r[15];
                              // Clobber what the frame must restore.
                              for (int i = 0; i < 15; ++i) c.r[i] = 0xdead0000u + u32(i);
                              for (int i = 0; i < 16; ++i) c.fr[i] = 99.0f;
                              c.mach = c.macl = c.gbr = 0;
                              (void)m;
                          }});
    interrupt();
    expect_same(before);
    const u32 b = 0x8c700004;
    ASSERT_EQ(frame.size(), 61u);
    auto at = [&](u32 address) { return frame.at((b - address) / 4 - 1); };
    EXPECT_EQ(at(b - 4), before.architectural_sr()) << "SSR in the slot of the pushed r1";
    EXPECT_EQ(at(b - 8), before.pc);
    EXPECT_EQ(at(b - 12), before.pr);
    EXPECT_EQ(at(b - 60), before.r_bank[7]) << "R7 of the bank in use at exception level";
    EXPECT_EQ(at(b - 56), before.r[8]);
    EXPECT_EQ(at(b - 92), before.architectural_sr() | 0x70000000u);
    EXPECT_EQ(at(b - 100), 0x00080001u) << "FPSCR";
    const u32 a = (b - 108) & ~7u;
    EXPECT_EQ(at(a), b - 100);
    EXPECT_EQ(at(a - 8), std::bit_cast<u32>(before.fr[14]));
    EXPECT_EQ(at(a - 4), std::bit_cast<u32>(before.fr[15]));
    EXPECT_EQ(at(a - 128), std::bit_cast<u32>(before.xf[0]));
    EXPECT_EQ(frame_r15, a - 128);
}

TEST_F(Exceptions, TrapaReturnsInsideTheContextRoutine) {
    set_up(0, 0);
    mem.put32(kVbr + handler_slot(0x160), kTrapHandler);
    stubs.stub(kTrapHandler);
    fill_everything();
    ctx.r[15] = 0x8c700000;
    const sh4::Ctx before = ctx;
    machine.intevt = 0x160;
    interrupt();
    expect_same(before);
    EXPECT_EQ(stubs.calls_to(kTrapHandler).at(0).r[0], 0x160u);
    EXPECT_EQ(vbr_rtes, 0);
    EXPECT_EQ(mem.get32(kNestingDepth), 0u) << "the current-stack routine does not count";
}

TEST_F(Exceptions, ExceptionStackFramesNestAndUnwind) {
    set_up(kExceptionStackMode, kStackTopX);
    mem.put32(kVbr + handler_slot(0x320), kHandler);
    mem.put32(kVbr + handler_slot(0x160), kTrapHandler);
    u32 inner_depth = 0, inner_r15 = 0, outer_r15 = 0;
    stubs.stub(kTrapHandler, {.action = [&](sh4::Ctx& c, Memory& m) {
                                  inner_depth = m.read32(kNestingDepth);
                                  inner_r15 = c.r[15];
                              }});
    stubs.stub(kHandler, {.action = [&](sh4::Ctx& c, Memory& m) {
                              outer_r15 = c.r[15];
                              EXPECT_EQ(m.read32(kSavedStack), 0x8c700000u);
                              machine.intevt = 0x160;
                              machine.take_interrupt(c, m);  // a trapa inside the handler
                          }});
    fill_everything();
    ctx.r[15] = 0x8c700000;
    const sh4::Ctx before = ctx;
    const auto ram = mem.snapshot();
    machine.intevt = 0x320;
    interrupt();
    expect_same(before);
    EXPECT_EQ(inner_depth, 2u);
    EXPECT_LT(outer_r15, kStackTopX);
    EXPECT_GT(outer_r15, kStackTopX - 256);
    EXPECT_LT(inner_r15, outer_r15);
    EXPECT_EQ(mem.get32(kNestingDepth), 0u);
    EXPECT_EQ(mem.get32(kStackTopX - 4), before.architectural_sr());
    // Of the interrupted stack only the two words below it changed.
    for (const ByteChange& ch : mem.diff(ram)) {
        if (ch.address >= 0x8c6f0000 && ch.address < 0x8c700000) {
            EXPECT_GE(ch.address, 0x8c700000u - 8) << std::hex << ch.address;
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
