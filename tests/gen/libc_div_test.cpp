// Division and remainder: results in r0 and r1, the registers and stack words they leave, the
// status bits, and the zero-divisor path.
#include <gtest/gtest.h>

#include <random>

#include "gen/records/libc.h"
#include "gen/tavun_part_15/libc_div.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

enum Routine { kSdiv, kUdiv, kSmod, kUmod };
constexpr sh4::GuestFn kEntry[] = {libc_sdiv, libc_udiv, libc_smod, libc_umod};
constexpr const char* kName[] = {"sdiv", "udiv", "smod", "umod"};
constexpr u32 kQ = 1u << 8, kM = 1u << 9;

// The results the divide routine must give, computed independently of the divide steps.
struct Expected {
    u32 r0, r1;
};
Expected expected(Routine routine, u32 dividend, u32 divisor) {
    const s32 a = s32(dividend), b = s32(divisor);
    switch (routine) {
    case kSdiv: {
        const u32 q = (a == INT32_MIN && b == -1) ? 0x80000000u : u32(a / b);
        return {q, q};
    }
    case kUdiv: return {dividend / divisor, dividend / divisor};
    case kSmod: {
        const u32 q = (a == INT32_MIN && b == -1) ? 0x80000000u : u32(a / b);
        const u32 rem = (a == INT32_MIN && b == -1) ? 0u : u32(a % b);
        const u32 n = ((a < 0) != (b < 0)) ? 1 : 0;
        return {rem, (n << 31) | ((q - n) >> 1)};
    }
    case kUmod: return {dividend % divisor, (dividend / divisor) >> 1};
    }
    return {};
}

class Division : public GuestTest {
protected:
    // Runs a routine with r1 / r0 and checks what every call must leave.
    void divide(Routine routine, u32 dividend, u32 divisor) {
        SCOPED_TRACE(::testing::Message() << kName[routine] << " " << s32(dividend) << " / "
                                          << s32(divisor));
        fill_registers();
        ctx.r[1] = dividend;
        ctx.r[0] = divisor;
        mem.put32(libc::kErrno, 77);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(kEntry[routine]));
        const Expected want = expected(routine, dividend, divisor);
        EXPECT_EQ(ctx.r[0], want.r0);
        EXPECT_EQ(ctx.r[1], want.r1);
        expect_kept(before, {0, 1});
        EXPECT_EQ(mem.get32(libc::kErrno), 77u) << "a division never clears or sets errno";
        // The saved registers stay below r15.
        const std::vector<u32> saved = words_below_stack(3);
        switch (routine) {
        case kSdiv: EXPECT_EQ(saved[0], before.r[2]); EXPECT_EQ(saved[1], before.r[3]); break;
        case kUdiv: EXPECT_EQ(saved[0], before.r[2]); break;
        case kSmod:
            EXPECT_EQ(saved[0], before.r[2]);
            EXPECT_EQ(saved[1], before.r[3]);
            EXPECT_EQ(saved[2], before.r[4]);
            break;
        case kUmod: EXPECT_EQ(saved[0], before.r[3]); EXPECT_EQ(saved[1], before.r[4]); break;
        }
    }
};

TEST_F(Division, EdgeCases) {
    struct Case {
        Routine routine;
        s32 dividend, divisor;
        u32 r0, r1;  // r1 is checked only where the edge cases give it
        bool check_r1;
    };
    const Case cases[] = {
        {kSdiv, 7, 2, 3, 3, true},
        {kSdiv, -7, 2, u32(-3), u32(-3), true},
        {kSdiv, 7, -2, u32(-3), u32(-3), true},
        {kSdiv, -7, -2, 3, 3, true},
        {kSdiv, 0, -5, 0, 0, true},
        {kSdiv, -1, 1, u32(-1), u32(-1), true},
        {kSdiv, INT32_MIN, -1, 0x80000000u, 0x80000000u, true},
        {kSmod, 7, 2, 1, 0, false},
        {kSmod, -7, 2, u32(-1), 0xfffffffeu, true},
        {kSmod, 7, -2, 1, 0, false},
        {kSmod, -7, -2, u32(-1), 0, false},
        {kSmod, INT32_MIN, -1, 0, 0, false},
        {kSmod, -6, 3, 0, 0, false},
        {kSmod, 100, 7, 2, 7, true},
        {kSmod, 0, -1, 0, 0xffffffffu, true},
        {kUdiv, s32(0xfffffff9u), 2, 0x7ffffffcu, 0x7ffffffcu, true},
        {kUdiv, 7, s32(0xfffffffeu), 0, 0, true},
        {kUmod, s32(0xfffffff9u), 2, 1, 0x7ffffffcu >> 1, true},
        {kUmod, 7, s32(0xfffffffeu), 7, 0, true},
    };
    for (const Case& c : cases) {
        divide(c.routine, u32(c.dividend), u32(c.divisor));
        EXPECT_EQ(ctx.r[0], c.r0);
        if (c.check_r1) {
            EXPECT_EQ(ctx.r[1], c.r1);
        }
    }
}

TEST_F(Division, RandomOperandsMatchTheDescribedResults) {
    std::mt19937 rng(1234);
    for (int i = 0; i < 400; ++i) {
        u32 a = rng(), b = rng() >> (rng() % 32);
        if (b == 0) b = 1;
        divide(Routine(i % 4), a, b);
    }
}

// The divide steps one instruction at a time through the runtime's DIV1, for the status bits.
struct Steps {
    u32 r1, rem, t, sr;
};
Steps reference_steps(u32 dividend, u32 divisor, u32 rem, u32 t, u32 sr) {
    sh4::Ctx c{};
    c.t = t;
    c.sr = sr;
    for (int i = 0; i < 32; ++i) {
        const u32 out = dividend >> 31;
        dividend = (dividend << 1) | c.t;
        c.t = out;
        rem = sh4::div1(c, rem, divisor);
    }
    return {dividend, rem, c.t, c.sr};
}

TEST_F(Division, StatusBitsAreThoseOfTheDivideSteps) {
    std::mt19937 rng(99);
    for (int i = 0; i < 200; ++i) {
        const u32 a = rng(), b = (rng() >> (rng() % 32)) | 1;
        // udiv: r2 := 0, DIV0U, the steps, ROTCL r1.
        Steps want = reference_steps(a, b, 0, 0, 0);
        const u32 t_out = want.r1 >> 31;
        fill_registers();
        ctx.sr = kM | kQ;
        ctx.r[1] = a;
        ctx.r[0] = b;
        ASSERT_TRUE(run(libc_udiv));
        EXPECT_EQ(ctx.r[1], (want.r1 << 1) | want.t);
        EXPECT_EQ(ctx.t, t_out);
        EXPECT_EQ(ctx.sr & (kQ | kM), want.sr & (kQ | kM));
    }
}

TEST_F(Division, ZeroDivisorStoresErrnoAndReturnsZero) {
    for (Routine routine : {kSdiv, kUdiv, kSmod, kUmod}) {
        SCOPED_TRACE(kName[routine]);
        mem.clear_logs();
        fill_registers();
        ctx.r[0] = 0;
        ctx.r[1] = 1234;
        ctx.t = 0;
        ctx.sr = kQ;  // Q set, M clear: both must survive
        mem.put32(libc::kErrno, 0);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(kEntry[routine]));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[1], routine == kUdiv ? 1102u : libc::kErrno);
        EXPECT_EQ(mem.get32(libc::kErrno), 1102u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.sr & (kQ | kM), kQ);
        expect_kept(before, {0, 1});
        // Every routine saves r2 (only) before its errno store on this path.
        ASSERT_EQ(mem.stores.size(), 2u);
        EXPECT_EQ(mem.stores[0].address, kStackTop - 4);
        EXPECT_EQ(mem.stores[0].value, before.r[2]);
        EXPECT_EQ(mem.stores[1].address, libc::kErrno);
    }
}

TEST_F(Division, SuccessKeepsAnEarlierErrno) {
    mem.put32(libc::kErrno, 1102);
    ctx.r[1] = 9;
    ctx.r[0] = 3;
    ASSERT_TRUE(run(libc_sdiv));
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(mem.get32(libc::kErrno), 1102u);
}

TEST_F(Division, CyclesFollowTheRule) {
    // Entry 1, two pushes and two pops, return 2.
    ctx.r[1] = 100;
    ctx.r[0] = 7;
    EXPECT_EQ(run_cycles(libc_sdiv), 1u + 4u + 2u);
    // The remainder correction of umod branches back to the exit, a loop head that polls.
    hooks.poll_every_check = true;
    int corrected = 0, plain = 0;
    for (u32 divisor : {2u, 3u, 5u, 7u, 10u, 0x10001u}) {
        hooks.polls.clear();
        ctx.deadline = 0;
        ctx.r[1] = 1000003;
        ctx.r[0] = divisor;
        const u64 cycles = run_cycles(libc_umod);
        EXPECT_EQ(ctx.r[0], 1000003u % divisor);
        const bool looped = hooks.poll_pcs() == std::vector<u32>{0x8c0fc43c, 0x8c0fc4cc};
        if (looped) ++corrected; else ++plain;
        EXPECT_EQ(cycles, looped ? 8u : 7u) << divisor;
    }
    EXPECT_GT(corrected, 0);
    EXPECT_GT(plain, 0);
}

}  // namespace
}  // namespace orvex::gen::test
