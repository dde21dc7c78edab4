#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>

#include "runtime/fenv.h"
#include "runtime/sh4_ops.h"

namespace orvex::sh4 {
namespace {

u32 bits(float f) { return std::bit_cast<u32>(f); }

// Runs `body` on a fresh thread, whose host mode and applied FPSCR bits start at the defaults.
template <class F>
void on_fresh_thread(F body) {
    std::thread t(body);
    t.join();
}

TEST(Sh4Ops, ShadAndShld) {
    struct Case {
        u32 value, shift, shad, shld;
    };
    const Case cases[] = {
        {0x80000000, 0xFFFFFFE0, 0xFFFFFFFF, 0x00000000},  // -32: all sign bits / zero
        {0x00000001, 31, 0x80000000, 0x80000000},
        {0x80000000, 0xFFFFFFFF, 0xC0000000, 0x40000000},  // -1
        {0x12345678, 4, 0x23456780, 0x23456780},
        {0x12345678, 32, 0x12345678, 0x12345678},          // positive: only the low five bits
        {0xFFFFFFF0, 0xFFFFFFFC, 0xFFFFFFFF, 0x0FFFFFFF},  // -4
        {0x7FFFFFFF, 0xFFFFFFE1, 0x00000000, 0x00000000},  // -31
        {0x80000000, 0xFFFFFFC0, 0xFFFFFFFF, 0x00000000},  // -64: low five bits 0 as well
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shad(c.value, c.shift), c.shad) << std::hex << c.value << " " << c.shift;
        EXPECT_EQ(shld(c.value, c.shift), c.shld) << std::hex << c.value << " " << c.shift;
    }
}

TEST(Sh4Ops, CmpStr) {
    struct Case {
        u32 a, b;
        bool t;
    };
    const Case cases[] = {
        {0x12345678, 0xFF34FFFF, true},  {0x12345678, 0x21436587, false},
        {0x00000000, 0x00000000, true},  {0x11223344, 0x44332211, false},
        {0xAABBCCDD, 0x000000DD, true},  {0xAABBCCDD, 0xAA000000, true},
    };
    for (const Case& c : cases) EXPECT_EQ(cmp_str(c.a, c.b), c.t) << std::hex << c.a << " " << c.b;
}

TEST(Sh4Ops, Div1SingleStepsForEveryQAndM) {
    struct Case {
        bool q, m;
        u32 t, rn, rm;
        u32 result;
        bool new_q;
        u32 new_t;
    };
    const Case cases[] = {
        {0, 0, 1, 0x80000001, 3, 0x00000000, 1, 0},           // subtract, no borrow, msb 1
        {0, 0, 0, 0x00000001, 5, 0xFFFFFFFD, 1, 0},           // subtract with borrow
        {0, 0, 0, 0x00000004, 3, 0x00000005, 0, 1},           // subtract, msb 0, no borrow
        {1, 0, 0, 0x00000001, 0xFFFFFFFF, 0x00000001, 1, 0},  // add with carry
        {0, 1, 0, 0x80000000, 0x80000000, 0x80000000, 0, 0},  // add, msb 1
        {1, 1, 1, 0x40000000, 1, 0x80000000, 1, 1},           // subtract, msb 0
    };
    for (const Case& c : cases) {
        Ctx ctx{};
        ctx.sr = (c.q ? kSrQ : 0) | (c.m ? kSrM : 0) | 0x70000000;
        ctx.t = c.t;
        EXPECT_EQ(div1(ctx, c.rn, c.rm), c.result) << std::hex << c.rn;
        EXPECT_EQ(bool(ctx.sr & kSrQ), c.new_q) << std::hex << c.rn;
        EXPECT_EQ(bool(ctx.sr & kSrM), c.m);
        EXPECT_EQ(ctx.t, c.new_t) << std::hex << c.rn;
        EXPECT_EQ(ctx.sr & 0x70000000u, 0x70000000u);
    }
}

// The guest's unsigned 64/32 division: DIV0U, then 32 times ROTCL Rlo; DIV1 Rd, Rhi; then ROTCL.
TEST(Sh4Ops, Div1SequenceDividesUnsigned) {
    struct Case {
        u32 hi, lo, divisor;
    };
    const Case cases[] = {{0, 100, 7}, {0, 0xFFFFFFFF, 1}, {0, 0xFFFFFFFF, 0x10000},
                          {5, 0x12345678, 0x9ABCDEF0}, {0x7FFFFFFF, 0xFFFFFFFF, 0x80000000},
                          {0, 12345, 12346}};
    for (const Case& c : cases) {
        Ctx ctx{};
        ctx.sr &= ~(kSrQ | kSrM);
        ctx.t = 0;
        u32 hi = c.hi, lo = c.lo;
        for (int i = 0; i < 32; ++i) {
            const u32 out = lo >> 31;
            lo = (lo << 1) | ctx.t;
            ctx.t = out;
            hi = div1(ctx, hi, c.divisor);
        }
        lo = (lo << 1) | ctx.t;
        const u64 dividend = (u64(c.hi) << 32) | c.lo;
        EXPECT_EQ(lo, u32(dividend / c.divisor)) << c.hi << ":" << c.lo << " / " << c.divisor;
    }
}

TEST(Sh4Ops, MacW) {
    struct Case {
        bool s;
        u32 mach, macl;
        s16 a, b;
        u32 new_mach, new_macl;
    };
    const Case cases[] = {
        {false, 0xFFFFFFFF, 0xFFFFFFFF, 1, 1, 0x00000000, 0x00000000},  // wraps modulo 2^64
        {false, 0x00000000, 0x00000000, -2, 3, 0xFFFFFFFF, 0xFFFFFFFA},  // sign-extended product
        {false, 0x00000000, 0x7FFFFFFF, 1, 1, 0x00000000, 0x80000000},  // no saturation with S clear
        {true, 0x00000000, 0x7FFFFFFF, 1, 1, 0x00000001, 0x7FFFFFFF},   // saturates high
        {true, 0x00000000, 0x7FFFFFF0, 4, 4, 0x00000001, 0x7FFFFFFF},   // sum exactly 2^31
        {true, 0x12340000, 0x80000000, -1, 1, 0x12340001, 0x80000000},  // saturates low
        {true, 0x12340000, 0x00000005, 2, 3, 0x12340000, 0x0000000B},   // in range: MACH kept
        {true, 0x00000000, 0xFFFFFFFF, -32768, -32768, 0x00000000, 0x3FFFFFFF},
    };
    for (const Case& c : cases) {
        Ctx ctx{};
        ctx.sr = c.s ? kSrS : 0;
        ctx.mach = c.mach;
        ctx.macl = c.macl;
        mac_w(ctx, c.a, c.b);
        EXPECT_EQ(ctx.mach, c.new_mach) << c.a << "*" << c.b << " macl " << std::hex << c.macl;
        EXPECT_EQ(ctx.macl, c.new_macl) << c.a << "*" << c.b << " macl " << std::hex << c.macl;
    }
}

TEST(Sh4Ops, MacL) {
    struct Case {
        bool s;
        u64 mac;
        s32 a, b;
        u64 result;
    };
    const Case cases[] = {
        {false, 0x00000000FFFFFFFF, 1, 1, 0x0000000100000000},
        {false, 0, -1, 1, 0xFFFFFFFFFFFFFFFF},
        {false, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0x3FFFFFFF00000001},
        {false, 0xFFFFFFFFFFFFFFFF, 1, 1, 0},
        {true, 0x00007FFFFFFFFFF0, 0x100, 1, 0x00007FFFFFFFFFFF},  // clamps at 2^47 - 1
        {true, 0xFFFF800000000010, -0x100, 1, 0xFFFF800000000000},  // clamps at -2^47
        {true, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0x00007FFFFFFFFFFF},
        {true, 0, INT32_MIN, 0x7FFFFFFF, 0xFFFF800000000000},
        {true, 0x1234000000000005, 2, 3, 0x000000000000000B},  // bits above 48 ignored
        {true, 0x0000FFFFFFFFFFFF, 2, 3, 0x0000000000000005},  // low 48 bits are -1
        {true, 0x0000000000000010, -2, 3, 0x000000000000000A},
    };
    for (const Case& c : cases) {
        Ctx ctx{};
        ctx.sr = c.s ? kSrS : 0;
        ctx.mach = u32(c.mac >> 32);
        ctx.macl = u32(c.mac);
        mac_l(ctx, c.a, c.b);
        EXPECT_EQ((u64(ctx.mach) << 32) | ctx.macl, c.result)
            << std::hex << c.mac << " + " << c.a << "*" << c.b;
    }
}

TEST(Sh4Ops, WriteSr) {
    Ctx ctx{};
    ctx.sr = 0x700000F0;
    ctx.deadline = 1234;
    for (int i = 0; i < 8; ++i) {
        ctx.r[i] = i;
        ctx.r_bank[i] = 100 + i;
    }
    // Only S changes: no swap, no poll.
    EXPECT_EQ(write_sr(ctx, 0x700000F2), 0x700000F2u);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.deadline, 1234u);
    // MD alone swaps nothing.
    write_sr(ctx, 0x300000F2);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.deadline, 1234u);
    // RB changes: banks swap; BL changes too: poll.
    write_sr(ctx, 0x400000F2);
    EXPECT_EQ(ctx.r[3], 103u);
    EXPECT_EQ(ctx.r_bank[3], 3u);
    EXPECT_EQ(ctx.deadline, 0u);
    // IMASK alone: poll at the next check.
    ctx.deadline = 99;
    write_sr(ctx, 0x40000002);
    EXPECT_EQ(ctx.deadline, 0u);
    EXPECT_EQ(ctx.r[3], 103u);
    // T goes to `t`; bits outside the mask are dropped.
    EXPECT_EQ(write_sr(ctx, 0xFFFFFFFF), 0x700083F3u);
    EXPECT_EQ(ctx.sr, 0x700083F3u);
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(ctx.architectural_sr(), 0x700083F3u);
    write_sr(ctx, 0x700083F2);
    EXPECT_EQ(ctx.t, 0u);
    EXPECT_EQ(ctx.architectural_sr(), 0x700083F2u);
}

TEST(Sh4Ops, FpscrBankSwapAndFrchg) {
    on_fresh_thread([] {
        Ctx ctx{};
        for (int i = 0; i < 16; ++i) {
            ctx.fr[i] = float(i);
            ctx.xf[i] = float(100 + i);
        }
        write_fpscr(ctx, 0x00240001);  // FR set: swap
        EXPECT_EQ(ctx.fr[5], 105.0f);
        write_fpscr(ctx, 0x00240001);  // FR still set: no swap
        EXPECT_EQ(ctx.fr[5], 105.0f);
        write_fpscr(ctx, 0x00040001);  // FR cleared: swap back
        EXPECT_EQ(ctx.fr[5], 5.0f);
        EXPECT_EQ(ctx.xf[5], 105.0f);
        Ctx other{};
        write_fpscr(other, 0xFFFFFFFF);
        EXPECT_EQ(other.fpscr, 0x003FFFFFu);

        fenv::reset_host();
        frchg(ctx);
        EXPECT_EQ(ctx.fpscr, 0x00240001u);
        EXPECT_EQ(ctx.fr[5], 105.0f);
        EXPECT_EQ(fenv::current(), fenv::kRoundToNearest);  // host untouched
        frchg(ctx);
        EXPECT_EQ(ctx.fpscr, 0x00040001u);
        EXPECT_EQ(ctx.fr[5], 5.0f);
    });
}

float third(float x) {
    volatile float v = x;
    return v / 3.0f;
}
float halve(float x) {
    volatile float v = x;
    return v * 0.5f;
}

TEST(Sh4Ops, FpscrSetsHostModeOnlyWhenRoundingOrDenormalBitsChange) {
    on_fresh_thread([] {
        Ctx ctx{};
        EXPECT_EQ(detail::applied_fp_mode_bits, 0u);
        EXPECT_EQ(bits(third(1.0f)), 0x3EAAAAABu);  // host default: to nearest

        write_fpscr(ctx, 0x00040001);  // power-on value: toward zero, denormals flushed
        EXPECT_EQ(fenv::current(), fenv::kRoundToZero | fenv::kFlushDenormals);
        EXPECT_EQ(bits(third(1.0f)), 0x3EAAAAAAu);
        EXPECT_EQ(halve(std::numeric_limits<float>::min()), 0.0f);

        write_fpscr(ctx, 0x00000001);  // DN cleared: denormals kept, still toward zero
        EXPECT_EQ(fenv::current(), fenv::kRoundToZero);
        EXPECT_GT(halve(std::numeric_limits<float>::min()), 0.0f);

        write_fpscr(ctx, 0x00040001);
        fenv::reset_host();
        write_fpscr(ctx, 0x001C0001);  // PR and SZ only: the host is not touched
        EXPECT_EQ(fenv::current(), fenv::kRoundToNearest);

        write_fpscr(ctx, 0x00040002);  // reserved RM 2 rounds toward zero as well
        EXPECT_EQ(fenv::current(), fenv::kRoundToZero | fenv::kFlushDenormals);
        write_fpscr(ctx, 0x00000000);
        EXPECT_EQ(fenv::current(), fenv::kRoundToNearest);
        EXPECT_EQ(detail::applied_fp_mode_bits, 0u);
    });
}

TEST(Sh4Ops, FscaTableTellingRows) {
    struct Row {
        u32 index, value;
    };
    const Row rows[] = {{0, 0x00000000},     {1, 0x38C91000},     {2, 0x39491000},
                        {3, 0x3996CA00},     {8192, 0x3F3504F3},  {16383, 0x3F800000},
                        {16384, 0x3F800000}, {16385, 0x3F800000}, {32767, 0x38C90800}};
    for (const Row& r : rows) EXPECT_EQ(bits(detail::kCoefs[r.index]), r.value) << r.index;

    const detail::SinCos* t = detail::fsca_table();
    EXPECT_EQ(t, detail::fsca_table());  // built once
    for (u32 fpul : {0x00004000u, 0x00014000u}) {
        Ctx ctx{};
        ctx.fpul = fpul;
        fsca(ctx, 2);
        EXPECT_EQ(bits(ctx.fr[2]), 0x3F800000u);
        EXPECT_EQ(bits(ctx.fr[3]), 0x80000000u);  // -0.0: entry 0 with its sign flipped
    }
    EXPECT_EQ(bits(t[0].cos), 0x3F800000u);
    EXPECT_EQ(bits(t[0x8000].sin), 0x80000000u);
    for (u32 i = 0; i < 65536; ++i) {
        ASSERT_EQ(bits(t[i].sin), bits(detail::kCoefs[i & 0x7FFF]) ^ (i < 32768 ? 0 : 0x80000000u))
            << i;
        ASSERT_EQ(bits(t[i].cos), bits(t[(i + 16384) & 0xFFFF].sin)) << i;
    }
}

// Every other entry is the single-precision value nearest to the true sine.
TEST(Sh4Ops, FscaTableIsCorrectlyRoundedElsewhere) {
    const u32 fixed[] = {0, 1, 2, 3, 8192, 16383, 16384, 16385, 32767};
    int checked = 0;
    for (u32 i = 0; i < 32768; ++i) {
        if (std::find(std::begin(fixed), std::end(fixed), i) != std::end(fixed)) continue;
        // Reduce to the first quarter turn so that the argument stays exact enough.
        const u32 j = i <= 16384 ? i : 32768 - i;
        const long double quarter = std::numbers::pi_v<long double> / 2;
        const long double s = j <= 8192 ? std::sin(quarter * j / 16384)
                                        : std::cos(quarter * (16384 - j) / 16384);
        const float f = detail::kCoefs[i];
        const long double err = std::fabs(f - s);
        const float up = std::nextafter(f, 2.0f);
        const float down = std::nextafter(f, -2.0f);
        ASSERT_LE(err, std::fabs(up - s) * (1 + 1e-12L)) << i;
        ASSERT_LE(err, std::fabs(down - s) * (1 + 1e-12L)) << i;
        ++checked;
    }
    EXPECT_EQ(checked, 32768 - 9);
}

}  // namespace
}  // namespace orvex::sh4
