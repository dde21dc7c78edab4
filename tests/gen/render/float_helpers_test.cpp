// Float helpers: angles through FSCA, truncation and rounding away from zero around the C
// library's floor and ceiling, and the signed square root.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/libc.h"
#include "gen/records/libm.h"
#include "gen/tavun_part_00/float_helpers.h"
#include "runtime/sh4_ops.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kFloor = 0x8c10656c, kFloorCore = 0x8c106bf0;
constexpr u32 kCeil = 0x8c10651c, kCeilCore = 0x8c106284;

class FloatHelpers : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kFloor, kFloorCore, kCeil, kCeilCore}) stubs.allow(a);
        // The rounding constants come with the program image.
        mem.put_float(libm::kOne, 1.0f);
        mem.put_float(libm::kMinusOne, -1.0f);
    }
    // Runs `fn` on fr4 = x with the float registers the routine keeps marked.
    float run_on(sh4::GuestFn fn, float x) {
        fill_registers();
        for (unsigned n = 0; n < 16; ++n) ctx.fr[n] = 100.0f + float(n);
        ctx.fr[4] = x;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (unsigned n = 12; n < 16; ++n) EXPECT_EQ(ctx.fr[n], before.fr[n]) << n;
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.fr[0];
    }
};

u32 bits_of(float v) { return fpu::bits(v); }

TEST_F(FloatHelpers, RoundingKeepsTheSignAndRoundsTheMagnitude) {
    const float inf = INFINITY;
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        float x, expected;
    };
    const Case cases[] = {
        {"truncate -2.5", fn_8c0134d0, -2.5f, -2.0f},
        {"truncate 2.5", fn_8c0134d0, 2.5f, 2.0f},
        {"truncate 7", fn_8c0134d0, 7.0f, 7.0f},
        {"truncate -0.75", fn_8c0134d0, -0.75f, -0.0f},
        {"truncate -0 gives +0", fn_8c0134d0, -0.0f, 0.0f},
        {"away -2.5", fn_8c0134f4, -2.5f, -3.0f},
        {"away 2.5", fn_8c0134f4, 2.5f, 3.0f},
        {"away -2", fn_8c0134f4, -2.0f, -2.0f},
        {"away -0 gives +0", fn_8c0134f4, -0.0f, 0.0f},
        {"away 2^23 + 1 unchanged", fn_8c0134f4, 8388609.0f, 8388609.0f},
        {"away -2^24 unchanged", fn_8c0134f4, -16777216.0f, -16777216.0f},
        {"truncate -inf", fn_8c0134d0, -inf, -inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bits_of(run_on(c.fn, c.x)), bits_of(c.expected));
    }
}

TEST_F(FloatHelpers, NegativeArgumentsCallTheLibraryNonNegativeOnesJump) {
    struct Case {
        sh4::GuestFn fn;
        u32 self, target;
        float x;
        u32 pr;  // the library routine's return address
    };
    const Case cases[] = {
        {fn_8c0134d0, 0x8c0134d0, kFloor, 3.5f, kCallerPr},
        {fn_8c0134d0, 0x8c0134d0, kFloor, -3.5f, 0x8c0134e4},
        {fn_8c0134f4, 0x8c0134f4, kCeil, 3.5f, kCallerPr},
        {fn_8c0134f4, 0x8c0134f4, kCeil, -3.5f, 0x8c013508},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        stubs.calls.clear();
        StubResult rounded;
        rounded.fr0 = 9.0f;
        stubs.stub(c.target, rounded);
        mem.clear_logs();
        EXPECT_EQ(run_on(c.fn, c.x), c.x < 0 ? -9.0f : 9.0f);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].pr, c.pr);
        EXPECT_EQ(stubs.calls[0].fr[0], std::fabs(c.x));
        // Only the negative path builds a frame: pr pushed.
        EXPECT_EQ(mem.stores.size(), c.x < 0 ? 1u : 0u);
        if (c.x < 0) EXPECT_EQ(words_below_stack(1)[0], kCallerPr);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(FloatHelpers, NanGivesNanAndTheErrorWord) {
    const float nan = std::nanf("");
    for (sh4::GuestFn fn : {fn_8c0134d0, fn_8c0134f4}) {
        mem.put32(libc::kErrno, 0);
        EXPECT_TRUE(std::isnan(run_on(fn, -nan)));
        EXPECT_EQ(mem.get32(libc::kErrno), libc::kErrNotANumberResult);
    }
    mem.put32(libc::kErrno, 0);
    EXPECT_TRUE(std::isnan(run_on(fn_8c013524, nan)));
    EXPECT_EQ(mem.get32(libc::kErrno), 0u);
}

TEST_F(FloatHelpers, SignedSquareRoot) {
    struct Case {
        float x, expected;
    };
    for (const Case& c : {Case{4.0f, 2.0f}, Case{-4.0f, -2.0f}, Case{-0.0f, -0.0f}, Case{0.0f, 0.0f},
                          Case{2.25f, 1.5f}, Case{-INFINITY, -INFINITY}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(bits_of(run_on(fn_8c013524, c.x)), bits_of(c.expected));
        EXPECT_EQ(mem.stores.size(), 0u);
    }
}

TEST_F(FloatHelpers, AnglesUseTheLow16BitsOfR4) {
    struct Case {
        u32 r4;
        float sin, cos;
    };
    const Case cases[] = {{0, 0.0f, 1.0f}, {0x10000, 0.0f, 1.0f}, {0x4000, 1.0f, 0.0f},
                          {0xabcd8000, 0.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r4);
        fill_registers();
        ctx.r[4] = c.r4;
        EXPECT_EQ(run_cycles(fn_8c013518), 3u);
        EXPECT_NEAR(ctx.fr[0], c.sin, 1e-6);
        EXPECT_NEAR(ctx.fr[1], c.cos, 1e-6);
        EXPECT_EQ(ctx.r[4], c.r4 & 0xffff);
        const float cos = ctx.fr[1];

        fill_registers();
        ctx.r[4] = c.r4;
        EXPECT_EQ(run_cycles(fn_8c0134c0), 3u);
        EXPECT_EQ(bits_of(ctx.fr[0]), bits_of(cos));
        EXPECT_EQ(bits_of(ctx.fr[1]), bits_of(cos));
        EXPECT_EQ(ctx.r[4], c.r4 & 0xffff);
    }
    // Any two angles with the same low 16 bits agree exactly.
    ctx.r[4] = 0x1234;
    ASSERT_TRUE(run(fn_8c013518));
    const float sin = ctx.fr[0], cos = ctx.fr[1];
    ctx.r[4] = 0x7fff1234;
    ASSERT_TRUE(run(fn_8c013518));
    EXPECT_EQ(bits_of(ctx.fr[0]), bits_of(sin));
    EXPECT_EQ(bits_of(ctx.fr[1]), bits_of(cos));
}

}  // namespace
}  // namespace orvex::gen::test
