// The runtime's poll, trap, exception-return and unimplemented-instruction entry points, with and
// without a machine, and the machine's resumption through the interpreter and its traces.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "runtime/guest_calls.h"
#include "runtime/machine/system.h"
#include "runtime/sh4_exceptions.h"
#include "runtime/sh4_ops.h"

namespace orvex::test {
namespace {

struct FrameScope {
    sh4::GuestCallFrame frame;
    FrameScope(sh4::Ctx& ctx, u32 pr) {
        frame.ctx = &ctx;
        frame.pr = pr;
        frame.r15 = ctx.r[15];
        frame.gbr = ctx.gbr;
        frame.prev = sh4::guest_call_frame;
        sh4::guest_call_frame = &frame;
    }
    ~FrameScope() { sh4::guest_call_frame = frame.prev; }
};

TEST(RuntimeEntryPoints, BareBehaviourWithoutAMachine) {
    ASSERT_EQ(sh4::hooks(), nullptr);
    sh4::Ctx ctx{};
    mem::DcMemory memory;

    ctx.deadline = 0;
    sh4::deliver_irq(ctx, memory);
    EXPECT_EQ(ctx.deadline, sh4::kNoDeadline);

    // RTE: register effects only, then the fast path decides.
    ctx.sr = 0x70000000;
    ctx.r[0] = 0xAAAA;
    ctx.r_bank[0] = 0xBBBB;
    ctx.ssr = 0x40000001;  // back to bank 0, T set
    ctx.spc = 0x8C001234;
    ctx.r[15] = 0x8C7FFF00;
    ctx.deadline = 77;
    {
        FrameScope call(ctx, 0x8C001234);
        EXPECT_TRUE(sh4::rte(ctx, memory));
        EXPECT_TRUE(call.frame.rte_returned);
    }
    EXPECT_EQ(ctx.pc, 0x8C001234u);
    EXPECT_EQ(ctx.sr, 0x40000001u);
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(ctx.r[0], 0xBBBBu);  // banks swapped
    EXPECT_EQ(ctx.deadline, 0u);   // BL changed: poll at the next check
    {
        FrameScope call(ctx, 0x8C009999);  // returns elsewhere
        ctx.ssr = 0x40000000;
        EXPECT_FALSE(sh4::rte(ctx, memory));
        EXPECT_FALSE(call.frame.rte_returned);
    }
    EXPECT_FALSE(sh4::rte(ctx, memory));  // no guarded call at all

    try {
        sh4::unimplemented(ctx, 0xFFFD, 0x8C0ABCDE);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unimplemented instruction 0xfffd at 0x8c0abcde");
    }
    EXPECT_EQ(ctx.pc, 0x8C0ABCDEu);
}

TEST(RuntimeEntryPoints, ResumptionWithoutTranslationIsInterpreted) {
    System sys;
    sys.install();
    // At 0x8C0B0000: mov #1,r0; rte; nop. The rte returns through the guarded call below.
    const u16 code[] = {0xE001, 0x002B, 0x0009};
    std::memcpy(sys.memory.ram.get() + 0x0B0000, code, sizeof code);
    sh4::write_sr(sys.ctx, 0x40000000);
    sys.ctx.r[15] = 0x8C7FFF00;
    sys.ctx.spc = 0x8C0C0000;
    sys.ctx.ssr = 0x40000000;
    sys.ctx.deadline = sh4::kNoDeadline;
    {
        FrameScope call(sys.ctx, 0x8C0C0000);
        sh4::resume_at(sys.ctx, sys.memory, 0x8C0B0000);
        EXPECT_TRUE(call.frame.rte_returned);
    }
    EXPECT_EQ(sys.ctx.r[0], 1u);
    EXPECT_EQ(sys.ctx.pc, 0x8C0C0000u);
    EXPECT_EQ(sys.interp_stats.runs, 1u);
    EXPECT_EQ(sys.interp_stats.instructions, 3u);
    ASSERT_EQ(sys.untranslated_log.size(), 1u);
    EXPECT_EQ(sys.untranslated_log[0].target, 0x8C0B0000u);
}

// Child processes: the variables are read once per process.
void nonlocal_trace_child() {
    setenv("ORVEX_TRACE_NONLOCAL", "1", 1);
    std::FILE* log = std::tmpfile();
    dup2(fileno(log), 2);
    {
        System sys;
        sys.install();
        sys.interpret_exceptions = true;
        const u16 handler[] = {0x002B /* rte */, 0x0009};
        std::memcpy(sys.memory.ram.get() + 0x0D0100, handler, sizeof handler);
        sys.ctx.vbr = 0x8C0D0000;
        sh4::write_sr(sys.ctx, 0x40000000);
        sys.ctx.pc = 0x8C0E0000;
        sys.ctx.pr = 0x8C0E1000;
        sys.ctx.r[15] = 0x8C7FFF00;
        sh4::trapa(sys.ctx, sys.memory, 3);
    }
    std::fflush(stderr);
    std::rewind(log);
    char buf[512] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, log);
    const std::string text(buf, n);
    std::exit(text ==
                      "irq: vector 0x100 at pc 0x8c0e0000 pr 0x8c0e1000 r15 0x8c7fff00 nesting 1\n"
                      "irq done: pr 0x8c0e1000 -> 0x8c0e1000, r15 0x8c7fff00 -> 0x8c7fff00\n"
                  ? 0
                  : 1);
}

void fast_path_disabled_child() {
    setenv("ORVEX_DISABLE_RTE_RETURN_FASTPATH", "", 1);
    sh4::Ctx ctx{};
    mem::DcMemory memory;
    ctx.spc = 0x8C001234;
    FrameScope call(ctx, 0x8C001234);
    std::exit(sh4::rte(ctx, memory) ? 1 : 0);
}

TEST(RuntimeEntryPoints, TraceOfExceptionEntryAndExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(nonlocal_trace_child(), ::testing::ExitedWithCode(0), "");
}

TEST(RuntimeEntryPoints, FastPathCanBeSwitchedOff) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fast_path_disabled_child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orvex::test
