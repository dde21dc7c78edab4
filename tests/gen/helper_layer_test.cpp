// The helper layer on small guest functions written for these tests: one native body for rows
// that transfer to each other, continuation rows, spin, floating point, GBR and stack-word
// operands, calls through a constant register, the depth guard, and the kit's poll budget and
// strict stubs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gen/fpu.h"
#include "gen/guest.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fc9a4);  // strlen, called by fn_8c7e0500

namespace {

// --- a pair of rows that jump to each other: one native body ---------------------------------
// 0x8c7e0000 counts r1 up to r2 and jumps to 0x8c7e0020, which counts r3 and jumps back. The
// jumps are plain; the jump back is a backward branch, so it polls at 0x8c7e0000.
void ping_pong(Fn& f, u32 block) {
    u32* r = f.r;
    switch (block) {
    case 0x8c7e0000: goto ping;
    case 0x8c7e0020: goto pong;
    default: return f.miss();
    }
ping:
    r[1] += 1;
    if (r[1] >= r[2]) return f.rts();
pong:
    r[3] += 1;
    f.loop_head(0x8c7e0000);
    goto ping;
}
TAVUN_FUNCTION(fn_8c7e0000) {
    Fn f(ctx, mem, resume_pc, 0x8c7e0000);
    if (f.at() != 0x8c7e0000) return f.miss();
    f.enter();
    ping_pong(f, 0x8c7e0000);
}
TAVUN_FUNCTION(fn_8c7e0020) {
    Fn f(ctx, mem, resume_pc, 0x8c7e0020);
    if (f.at() != 0x8c7e0020) return f.miss();
    f.enter();
    ping_pong(f, 0x8c7e0020);
}

// --- a function and a row entering its tail --------------------------------------------------
// 0x8c7e0100: r0 := 1, then the tail at 0x8c7e0110: r0 += 10, and pr := r6 when r6 is set.
void with_tail(Fn& f, u32 block) {
    u32* r = f.r;
    if (block == 0x8c7e0110) goto tail;
    r[0] = 1;
tail:
    r[0] += 10;
    if (r[6] != 0) f.c.pr = r[6];
    f.rts();
}
TAVUN_FUNCTION(fn_8c7e0100) {
    Fn f(ctx, mem, resume_pc, 0x8c7e0100);
    if (f.at() != 0x8c7e0100 && f.at() != 0x8c7e0110) return f.miss();
    f.enter();
    with_tail(f, f.at());
}
TAVUN_FUNCTION(fn_8c7e0110) {
    Fn f(ctx, mem, resume_pc, 0x8c7e0110);
    if (f.at() != 0x8c7e0110) return f.miss();
    f.enter();
    with_tail(f, 0x8c7e0110);
}

// --- a delay loop: in one step, and pass by pass -----------------------------------------------
TAVUN_FUNCTION(fn_8c7e0200) {
    Fn f(ctx, mem, resume_pc, 0x8c7e0200, Cycles::exact);
    if (f.at() != 0x8c7e0200 && f.at() != 0x8c7e0204) return f.miss();
    f.spin(0x8c7e0204, f.r[1], 4);
    f.rts();
}
TAVUN_FUNCTION(fn_8c7e0300) {
    Fn f(ctx, mem, resume_pc, 0x8c7e0300, Cycles::exact);
    u32* r = f.r;
    if (f.at() != 0x8c7e0300 && f.at() != 0x8c7e0304) return f.miss();
loop:
    f.charge(4);
    r[1] -= 1;
    ctx.t = r[1] == 0;
    if (!ctx.t) {
        f.poll(0x8c7e0304);
        goto loop;
    }
    f.rts();
}

// --- floating-point moves with SZ read at run time ---------------------------------------------
TAVUN_FUNCTION(fn_8c7e0400) {
    Fn f(ctx, mem, resume_pc, 0x8c7e0400);
    if (f.at() != 0x8c7e0400) return f.miss();
    f.fld(4, f.r[4]);
    f.fst(4, f.r[5]);
    f.rts();
}

// --- GBR-relative and stack-word operands, a call through a constant register ------------------
TAVUN_FUNCTION(fn_8c7e0500) {
    Fn f(ctx, mem, resume_pc, 0x8c7e0500);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c7e0500: goto entry;
    case 0x8c7e050c: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32_gbr(8) + f.stack_word(0) + f.stack_word(4);
    f.st32_gbr(12, r[0]);
    f.push(ctx.pr);
    r[1] = 0x8c0fc9a4;  // mov.l #strlen,r1; jsr @r1: a direct call
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c7e050c);
returned:
    ctx.pr = f.pop();
    f.rts();
}

// --- runaway recursion ---------------------------------------------------------------------------
TAVUN_FUNCTION(fn_8c7e0600) {
    Fn f(ctx, mem, resume_pc, 0x8c7e0600);
    switch (f.at()) {
    case 0x8c7e0600: goto entry;
    case 0x8c7e0608: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c7e0600, fn_8c7e0600, 0x8c7e0608);
returned:
    ctx.pr = f.pop();
    f.rts();
}

// --- a wait loop on a guest flag that an interrupt sets -------------------------------------------
constexpr u32 kFlag = 0x8c300000;
TAVUN_FUNCTION(fn_8c7e0700) {
    Fn f(ctx, mem, resume_pc, 0x8c7e0700);
    switch (f.at()) {
    case 0x8c7e0700: f.enter(); goto wait;
    case 0x8c7e0702: goto wait;
    default: return f.miss();
    }
wait:
    f.r[0] = f.ld32(kFlag);
    if (f.r[0] == 0) {
        f.loop_head(0x8c7e0702);
        goto wait;
    }
    f.rts();
}

// --- a jump table: r4 indexes a table of code addresses in guest memory -----------------------
constexpr u32 kJumpTable = 0x8c310000;
TAVUN_FUNCTION(fn_8c7e0900) {
    Fn f(ctx, mem, resume_pc, 0x8c7e0900);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c7e0900: goto entry;
    case 0x8c7e0910: goto case_a;
    case 0x8c7e0918: goto case_b;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kJumpTable + 4 * r[4]);
    switch (f.table_jump(0x8c7e090c, r[1], {0x8c7e0910, 0x8c7e0918})) {
    case 0: goto case_a;
    case 1: goto case_b;
    default: return;
    }
case_a:
    r[0] = 0xa;
    return f.rts();
case_b:
    r[0] = 0xb;
    return f.rts();
}

// --- code the guest copies at run time: valid only while memory holds it ----------------------
const u16 kCopiedCode[] = {0x002b, 0x0009};  // RTE; NOP
TAVUN_FUNCTION(fn_8c7e0800) {
    Fn f(ctx, mem, resume_pc, 0x8c7e0800);
    if (f.at() != 0x8c7e0800) return f.miss();
    f.rte(0x8c7e0800);
}

TAVUN_ROWS(tavun_test) = {
    TAVUN_ROW(0x8c7e0900, fn_8c7e0900, 0x8c7e0920),
    TAVUN_ROW_SIGNED(0x8c7e0800, fn_8c7e0800, 0x8c7e0804, kCopiedCode),
    TAVUN_ROW(0x8c7e0000, fn_8c7e0000, 0x8c7e0020), TAVUN_ROW(0x8c7e0020, fn_8c7e0020, 0x8c7e0040),
    TAVUN_ROW(0x8c7e0100, fn_8c7e0100, 0x8c7e0120), TAVUN_ROW(0x8c7e0110, fn_8c7e0110, 0x8c7e0120),
    TAVUN_ROW(0x8c7e0200, fn_8c7e0200, 0x8c7e0210), TAVUN_ROW(0x8c7e0300, fn_8c7e0300, 0x8c7e0310),
    TAVUN_ROW(0x8c7e0400, fn_8c7e0400, 0x8c7e0410), TAVUN_ROW(0x8c7e0500, fn_8c7e0500, 0x8c7e0510),
    TAVUN_ROW(0x8c7e0600, fn_8c7e0600, 0x8c7e0610), TAVUN_ROW(0x8c7e0700, fn_8c7e0700, 0x8c7e0710),
};

}  // namespace
}  // namespace orvex::gen

TAVUN_UNIT(tavun_test)

namespace orvex::gen::test {
namespace {

class HelperLayer : public GuestTest {};

TEST_F(HelperLayer, RowsThatJumpToEachOtherKeepTheNativeStackFlat) {
    ctx.r[1] = 0;
    ctx.r[2] = 200000;
    ctx.r[3] = 0;
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    hooks.poll_budget = 1000000;
    plain_only("measures the native stack of one uninterrupted run; a resumed run starts from "
               "the kit's run loop");
    u32 min_depth = ~0u, max_depth = 0;
    std::uintptr_t min_sp = ~std::uintptr_t(0), max_sp = 0;
    hooks.on_poll_at(0x8c7e0000, [&](sh4::Ctx&, Memory&) {
        volatile int marker = 0;
        const auto sp = reinterpret_cast<std::uintptr_t>(&marker);
        min_sp = std::min(min_sp, sp);
        max_sp = std::max(max_sp, sp);
        min_depth = std::min(min_depth, guest_depth());
        max_depth = std::max(max_depth, guest_depth());
    });
    ASSERT_TRUE(run(fn_8c7e0020));  // entering at the second row: a fresh call there
    EXPECT_EQ(ctx.r[1], 200000u);
    EXPECT_EQ(ctx.r[3], 200000u);
    EXPECT_EQ(hooks.polls.size(), 1u + 200000u);  // the entry, then every jump back
    EXPECT_EQ(min_depth, 1u);
    EXPECT_EQ(max_depth, 1u);
    EXPECT_EQ(min_sp, max_sp);
    EXPECT_EQ(guest_depth(), 0u);
}

TEST_F(HelperLayer, ContinuationRowRunsAsAFreshCall) {
    plain_only("tells a fresh call of the tail row from a resumption of its function at the same "
               "address; a forced switch there always resumes the tail row");
    ASSERT_TRUE(run(fn_8c7e0100));
    EXPECT_EQ(ctx.r[0], 11u);
    // Entered on its own, the tail row returns by the rule of a fresh call: a pr changed
    // inside it is a non-local return.
    ctx.r[0] = 5;
    ctx.r[6] = 0x8c7e1234;
    try {
        run_checked([&] { fn_8c7e0110(ctx, mem); });
        ADD_FAILURE() << "expected a non-local return";
    } catch (const sh4::NonLocalReturn& e) {
        EXPECT_EQ(e.target(), 0x8c7e1234u);
    }
    EXPECT_EQ(ctx.r[0], 15u);
    // Resumed inside the function at the same address, it returns to its native caller.
    ctx.r[0] = 5;
    ctx.pr = kCallerPr;
    run_checked([&] { fn_8c7e0100__resume(ctx, mem, 0x8c7e0110); });
    EXPECT_EQ(ctx.r[0], 15u);
    EXPECT_EQ(ctx.pr, 0x8c7e1234u);
}

TEST_F(HelperLayer, SpinChargesAndPollsLikeThePassByPassLoop) {
    struct Result {
        std::vector<PollRecord> polls;
        u64 cycles;
        u32 r1, t;
    };
    auto run_loop = [&](sh4::GuestFn fn, u32 count) {
        hooks.polls.clear();
        hooks.on_poll_at(0x8c7e0204, [](sh4::Ctx& c, Memory&) { c.deadline = c.cycles + 1000; });
        hooks.on_poll_at(0x8c7e0304, [](sh4::Ctx& c, Memory&) { c.deadline = c.cycles + 1000; });
        ctx.cycles = 0;
        ctx.deadline = 501;
        ctx.r[1] = count;
        EXPECT_TRUE(run(fn));
        return Result{hooks.polls, ctx.cycles, ctx.r[1], ctx.t};
    };
    for (u32 count : {1u, 2u, 125u, 126u, 127u, 100000u}) {
        SCOPED_TRACE(count);
        const Result spun = run_loop(fn_8c7e0200, count);
        const Result stepped = run_loop(fn_8c7e0300, count);
        EXPECT_EQ(spun.cycles, stepped.cycles);
        EXPECT_EQ(spun.cycles, 4ull * count);
        EXPECT_EQ(spun.r1, 0u);
        EXPECT_EQ(spun.t, stepped.t);
        ASSERT_EQ(spun.polls.size(), stepped.polls.size());
        for (std::size_t i = 0; i < spun.polls.size(); ++i) {
            EXPECT_EQ(spun.polls[i].cycles, stepped.polls[i].cycles);
            EXPECT_EQ(spun.polls[i].pc + 0x100, stepped.polls[i].pc);
        }
    }
}

TEST_F(HelperLayer, SpinFromZeroWrapsAsDtDoes) {
    ctx.r[1] = 0;
    ASSERT_TRUE(run(fn_8c7e0200));
    EXPECT_EQ(ctx.cycles, 4ull << 32);
    EXPECT_EQ(ctx.r[1], 0u);
    EXPECT_EQ(ctx.t, 1u);
}

TEST_F(HelperLayer, SpinResumesAtItsLoopHead) {
    // A poll inside the loop that unwinds leaves the remaining count in r1.
    ctx.r[1] = 1000;
    ctx.deadline = 400;
    hooks.on_poll_number(1, [](sh4::Ctx& c, Memory&) { throw sh4::NonLocalReturn(c.pc); });
    EXPECT_THROW(run_checked([&] { fn_8c7e0200(ctx, mem); }), sh4::NonLocalReturn);
    EXPECT_EQ(ctx.r[1], 900u);
    EXPECT_EQ(ctx.cycles, 400u);
    run_checked([&] { fn_8c7e0200__resume(ctx, mem, 0x8c7e0204); });
    EXPECT_EQ(ctx.r[1], 0u);
    EXPECT_EQ(ctx.cycles, 4000u);
}

float bits_float(u32 v) { return fpu::from_bits(v); }

TEST_F(HelperLayer, VectorOperationsAndFmacRoundOnce) {
    // x*x - (1 + 2^-11) with x = 1 + 2^-12 is 2^-24 exactly; rounding x*x first would give 0.
    const float x = 1.0f + std::ldexp(1.0f, -12);
    const float c = -(1.0f + std::ldexp(1.0f, -11));
    ASSERT_EQ(x * x + c, 0.0f) << "the case must tell single rounding from double rounding";
    ctx.fr[0] = x, ctx.fr[1] = c, ctx.fr[2] = 0, ctx.fr[3] = 0;
    ctx.fr[4] = x, ctx.fr[5] = 1, ctx.fr[6] = 0, ctx.fr[7] = 0;
    fpu::fipr(ctx, 0, 4);
    EXPECT_EQ(ctx.fr[7], std::ldexp(1.0f, -24));

    ctx.fr[0] = x, ctx.fr[1] = x, ctx.fr[2] = c;
    fpu::fmac(ctx, 1, 2);
    EXPECT_EQ(ctx.fr[2], std::ldexp(1.0f, -24));

    // FTRV: XMTRX rows (XF0 XF4 XF8 XF12), ... applied to FV8.
    for (int i = 0; i < 16; ++i) ctx.xf[i] = 0;
    ctx.xf[0] = 2, ctx.xf[5] = 3, ctx.xf[10] = 4, ctx.xf[15] = 1, ctx.xf[12] = 10;  // x += 10 w
    ctx.fr[8] = 1, ctx.fr[9] = 1, ctx.fr[10] = 1, ctx.fr[11] = 1;
    fpu::ftrv(ctx, 8);
    EXPECT_EQ(ctx.fr[8], 12.0f);
    EXPECT_EQ(ctx.fr[9], 3.0f);
    EXPECT_EQ(ctx.fr[10], 4.0f);
    EXPECT_EQ(ctx.fr[11], 1.0f);

    ctx.fr[3] = 4.0f;
    fpu::fsrra(ctx, 3);
    EXPECT_EQ(ctx.fr[3], 0.5f);
}

TEST_F(HelperLayer, FtrcSaturatesAndReadsPrAtRunTime) {
    struct Case {
        float value;
        u32 fpul;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0x80000000u},
        {3e9f, 0x7fffffffu},
        {-3e9f, 0x80000000u},
        {-1.5f, 0xffffffffu},
        {2147483520.0f, 2147483520u},
        {std::numeric_limits<float>::infinity(), 0x7fffffffu},
    };
    for (const Case& c : cases) {
        ctx.fpscr = 0;
        ctx.fr[6] = c.value;
        fpu::ftrc(ctx, 6);
        EXPECT_EQ(ctx.fpul, c.fpul) << c.value;
    }
    ctx.fpscr = fpu::kPr;
    fpu::set_dr(ctx, 6, 1e10);
    fpu::ftrc(ctx, 6);
    EXPECT_EQ(ctx.fpul, 0x7fffffffu);
    fpu::set_dr(ctx, 6, -2.75);
    fpu::ftrc(ctx, 6);
    EXPECT_EQ(ctx.fpul, u32(-2));
    // With PR set the arithmetic works on register pairs.
    fpu::set_dr(ctx, 2, 0.1);
    fpu::set_dr(ctx, 4, 0.2);
    fpu::fadd(ctx, 4, 2);
    EXPECT_EQ(fpu::dr(ctx, 2), 0.1 + 0.2);
    ctx.fpscr = 0;
    ctx.fr[2] = 0.1f;
    ctx.fr[4] = 0.2f;
    fpu::fadd(ctx, 4, 2);
    EXPECT_EQ(ctx.fr[2], 0.1f + 0.2f);
}

TEST_F(HelperLayer, FloatMovesFollowSzAtRunTime) {
    mem.put32(0x8c300000, 0x3f800000);
    mem.put32(0x8c300004, 0x40000000);
    ctx.r[4] = 0x8c300000;
    ctx.r[5] = 0x8c300100;
    ASSERT_TRUE(run(fn_8c7e0400));
    ASSERT_EQ(mem.stores.size(), 1u);
    EXPECT_EQ(mem.stores[0], (StoreRecord{0x8c300100, 4, 0x3f800000, 0x8c7e0400}));
    EXPECT_EQ(ctx.fr[4], 1.0f);

    mem.clear_logs();
    ctx.fpscr = fpu::kSz;
    ASSERT_TRUE(run(fn_8c7e0400));
    // A pair: two plain 32-bit stores without a store pc, the even register first.
    ASSERT_EQ(mem.stores.size(), 2u);
    EXPECT_EQ(mem.stores[0], (StoreRecord{0x8c300100, 4, 0x3f800000, 0}));
    EXPECT_EQ(mem.stores[1], (StoreRecord{0x8c300104, 4, 0x40000000, 0}));
    EXPECT_EQ(ctx.fr[5], bits_float(0x40000000));
}

TEST_F(HelperLayer, GbrAndStackOperandsAndAConstantRegisterCall) {
    ctx.gbr = 0x8c310000;
    mem.put32(0x8c310008, 100);
    mem.put32(kStackTop, 20);      // fifth argument
    mem.put32(kStackTop + 4, 3);   // sixth
    stubs.stub(0x8c0fc9a4, returns(7));
    ASSERT_TRUE(run(fn_8c7e0500));
    EXPECT_EQ(ctx.r[0], 7u);
    EXPECT_EQ(mem.get32(0x8c31000c), 123u);
    EXPECT_EQ(mem.stores[0], (StoreRecord{0x8c31000c, 4, 123, 0x8c7e0500}));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].pc, 0x8c7e0508u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c7e050cu);
    EXPECT_EQ(ctx.pr, kCallerPr);
    // Rule cycles: entry, two loads from the stack, one GBR load, one GBR store, the push and
    // the pop, the call and the return.
    EXPECT_EQ(ctx.cycles, 1u + 3u + 1u + 2u + 2u + 2u);
}

TEST_F(HelperLayer, StrictStubsStopAnUnstubbedCall) {
    stubs.report_unexpected = false;
    EXPECT_THROW(run_checked([&] { fn_8c7e0500(ctx, mem); }), UnexpectedGuestCall);
    EXPECT_EQ(stubs.unexpected, (std::vector<u32>{0x8c0fc9a4}));
    EXPECT_EQ(guest_depth(), 0u);
}

TEST_F(HelperLayer, RunawayRecursionEndsWithAFault) {
    stubs.allow(0x8c7e0600);
    const u32 old_limit = guest_depth_limit();
    set_guest_depth_limit(200);
    plain_only("the depth guard counts native nesting, which every forced switch resets, so the "
               "runaway recursion would never reach it");
    try {
        run_checked([&] { fn_8c7e0600(ctx, mem); }, true);
        ADD_FAILURE() << "expected a depth fault";
    } catch (const GuestDepthFault& e) {
        EXPECT_EQ(e.pc(), 0x8c7e0600u);
        EXPECT_EQ(e.depth(), 201u);
        EXPECT_STREQ(e.what(), "guest call depth 201 exceeded at pc 0x8c7e0600");
    }
    set_guest_depth_limit(old_limit);
    EXPECT_EQ(guest_depth(), 0u);
    EXPECT_EQ(sh4::guest_call_frame, nullptr);
}

TEST_F(HelperLayer, JumpTablesGoToOwnBlocksOrThroughTheRuntime) {
    mem.put_words(kJumpTable, {0x8c7e0918, 0x8c7e0910, 0x8c3f0000, 0x8c7e0000});
    struct Case {
        u32 index;
        u32 r0;
    };
    for (const Case& c : {Case{0, 0xb}, Case{1, 0xa}}) {
        ctx.r[4] = c.index;
        ctx.r[0] = 0;
        ASSERT_TRUE(run(fn_8c7e0900));
        EXPECT_EQ(ctx.r[0], c.r0);
    }
    // An address no translation covers goes to the machine, from the jump's pc.
    ctx.r[4] = 2;
    ASSERT_TRUE(run(fn_8c7e0900));
    EXPECT_EQ(hooks.untranslated, (std::vector<u32>{0x8c3f0000}));
    EXPECT_EQ(ctx.pc, 0x8c7e090cu);
    // A translated function elsewhere runs as a tail transfer.
    ctx.r[4] = 3;
    ctx.r[2] = 1;
    ASSERT_TRUE(run(fn_8c7e0900));
    EXPECT_EQ(ctx.r[1], 0x8c7e0001u) << "fn_8c7e0000 counted r1 (the jump target) up once";
}

TEST_F(HelperLayer, ASignedRowServesOnlyWhileMemoryHoldsItsCode) {
    EXPECT_EQ(sh4::find_function(0x8c7e0800, &mem), nullptr);
    mem.put16(0x8c7e0800, 0x002b);
    mem.put16(0x8c7e0802, 0x0009);
    EXPECT_EQ(sh4::find_function(0x8c7e0800, &mem), &fn_8c7e0800);
    EXPECT_EQ(sh4::find_function(0x8c7e0800, nullptr), nullptr);
}

TEST_F(HelperLayer, AWaitLoopEndsWhenTheTestRaisesItsInterrupt) {
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    hooks.on_poll_number(5, [](sh4::Ctx&, Memory& m) { m.write32(kFlag, 1); });
    ASSERT_TRUE(run(fn_8c7e0700));
    EXPECT_EQ(hooks.poll_pcs(),
              (std::vector<u32>{0x8c7e0700, 0x8c7e0702, 0x8c7e0702, 0x8c7e0702, 0x8c7e0702}));
}

TEST_F(HelperLayer, AWaitLoopThatNeverEndsStopsAtThePollBudget) {
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    hooks.poll_budget = 50;
    EXPECT_THROW(run_checked([&] { fn_8c7e0700(ctx, mem); }), PollBudgetExceeded);
    EXPECT_EQ(hooks.polls.size(), 51u);
    EXPECT_EQ(guest_depth(), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
