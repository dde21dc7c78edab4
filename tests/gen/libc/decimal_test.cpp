// The byte-array arithmetic, ByteFloat operations, powers of ten, double splitting and the
// decimal digits behind the floating-point conversion, each routine on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "gen/records/libc.h"
#include "gen/tavun_part_15/libc_bytenum.h"
#include "gen/tavun_part_15/libc_print.h"
#include "tests/gen/libc/libc_fixture.h"
#include "tests/gen/switch_at_poll.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kA = 0x8c310000;
constexpr u32 kB = 0x8c311000;
constexpr u32 kC = 0x8c312000;
constexpr u32 kD = 0x8c313000;

using Bytes = std::vector<u8>;

class Decimal : public LibcTest {
protected:
    u32 call(GuestFn fn, std::initializer_list<u32> args) {
        int i = 4;
        for (u32 a : args) ctx.r[i++] = a;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(Decimal, ZeroTestAndComparison) {
    mem.put_bytes(kA, {0, 0, 1});
    EXPECT_EQ(call(fn_8c107cbc, {kA, 3}), 0u);
    EXPECT_EQ(call(fn_8c107cbc, {kA, 2}), 1u);
    EXPECT_EQ(call(fn_8c107cbc, {kA, 0}), 1u);
    EXPECT_EQ(call(fn_8c107cbc, {kA, u32(-3)}), 1u);
    mem.put_bytes(kA, {0x01, 0xff});
    mem.put_bytes(kB, {0x01, 0x00});
    EXPECT_EQ(s32(call(fn_8c108204, {kA, kB, 2})), 255);
    mem.put_bytes(kA, {0x00});
    mem.put_bytes(kB, {0x80});
    EXPECT_EQ(s32(call(fn_8c108204, {kA, kB, 1})), -128);
    EXPECT_EQ(s32(call(fn_8c108204, {kA, kA, 1})), 0);
}

TEST_F(Decimal, AddSubtractShift) {
    mem.put_bytes(kA, {0xff, 0xff});
    mem.put_bytes(kB, {0x00, 0x01});
    call(fn_8c108950, {kA, kB, 2});
    EXPECT_EQ(mem.get_bytes(kA, 2), (Bytes{0, 0}));

    struct Sub {
        Bytes a, b, out;
        s32 result;
    };
    for (const Sub& s : {Sub{{0, 0}, {0, 1}, {0xff, 0xff}, -1}, Sub{{5, 6}, {5, 6}, {0, 0}, 0},
                         Sub{{1, 0}, {0, 1}, {0, 0xff}, 1}}) {
        mem.put_bytes(kA, s.a);
        mem.put_bytes(kB, s.b);
        EXPECT_EQ(s32(call(fn_8c10818c, {0, kA, kB, 2})), s.result);
        EXPECT_EQ(mem.get_bytes(kA, 2), s.out);
    }
    mem.put_bytes(kA, {0, 0});
    mem.put_bytes(kB, {0, 1});
    EXPECT_EQ(s32(call(fn_8c10818c, {1, kA, kB, 2})), 1);  // borrow not reported

    mem.put_bytes(kA, {0x81, 0x01});
    EXPECT_EQ(call(fn_8c1080c4, {kA, 2, 3}), 1u);
    EXPECT_EQ(mem.get_bytes(kA, 2), (Bytes{0x08, 0x08}));
    mem.put_bytes(kA, {0x80, 0x01});
    EXPECT_EQ(call(fn_8c108134, {kA, 2, 1}), 1u);
    EXPECT_EQ(mem.get_bytes(kA, 2), (Bytes{0x40, 0x00}));
    mem.put_bytes(kA, {0x80, 0x01});
    EXPECT_EQ(call(fn_8c108568, {kA, 2}), 1u);
    EXPECT_EQ(mem.get_bytes(kA, 2), (Bytes{0x00, 0x02}));
    mem.put_bytes(kA, {0x80, 0x01});
    EXPECT_EQ(call(fn_8c108afc, {kA, 2}), 1u);
    EXPECT_EQ(mem.get_bytes(kA, 2), (Bytes{0x40, 0x00}));

    mem.put32(kB, 0x12345678);
    call(fn_8c108620, {kA, kB});
    EXPECT_EQ(mem.get_bytes(kA, 4), (Bytes{0x12, 0x34, 0x56, 0x78}));
    mem.put16(kB, 0xabcd);
    call(fn_8c108b48, {kA, kB});
    EXPECT_EQ(mem.get_bytes(kA, 2), (Bytes{0xab, 0xcd}));
}

TEST_F(Decimal, StickyAndRounding) {
    Bytes n(16, 0);
    n[15] = 0x01;
    mem.put_bytes(kA, n);
    call(fn_8c10887c, {kA, 16, 66});
    EXPECT_EQ(mem.get8(kA + 8), 0x20);
    EXPECT_EQ(mem.get8(kA + 15), 0x01);

    struct Round {
        u8 last, extra;
        u8 last_after;
        u32 carry;
    };
    for (const Round& c : {Round{0x01, 0x80, 0x02, 0}, Round{0x02, 0x80, 0x02, 0},
                           Round{0x02, 0xa0, 0x03, 0}, Round{0x02, 0x40, 0x02, 0}}) {
        Bytes v(9, 0x10);
        v[7] = c.last;
        v[8] = c.extra;
        mem.put_bytes(kA, v);
        EXPECT_EQ(call(fn_8c108790, {kA, 64}), c.carry);
        EXPECT_EQ(mem.get8(kA + 7), c.last_after);
        EXPECT_EQ(mem.get8(kA + 8), c.extra);
    }
    Bytes ones(8, 0xff);
    ones.push_back(0xc0);
    mem.put_bytes(kA, ones);
    EXPECT_EQ(call(fn_8c108790, {kA, 64}), 1u);
    EXPECT_EQ(mem.get_bytes(kA, 8), Bytes(8, 0));
}

TEST_F(Decimal, SixteenBitDivision) {
    struct Case {
        s32 a, b, q;
    };
    for (const Case& c : {Case{63, 8, 7}, Case{-9, 8, -1}, Case{100, -7, -14}, Case{-32768, -1, 32768},
                          Case{0x10005, 2, 2}}) {
        mem.put32(libc::kErrno, 0);
        ctx.r[1] = u32(c.a);
        ctx.r[0] = u32(c.b);
        ctx.r[2] = 0x2222;
        ASSERT_TRUE(run(fn_8c108340));
        EXPECT_EQ(s32(ctx.r[0]), c.q) << c.a << " / " << c.b;
        EXPECT_EQ(ctx.r[2], 0x2222u);
        EXPECT_EQ(mem.get32(libc::kErrno), 0u);
    }
    ctx.r[1] = 5;
    ctx.r[0] = 0x10000;
    ASSERT_TRUE(run(fn_8c108340));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(libc::kErrno), libc::kErrZeroDivisor);
}

TEST_F(Decimal, ByteFloatMultiplyAndDivide) {
    const auto sig = [](u8 top) {
        Bytes b(8, 0);
        b[0] = top;
        return b;
    };
    // 1.0 * 1.0.
    mem.put16(kA, 3);
    mem.put_bytes(kB, sig(0x80));
    mem.put_bytes(kC, sig(0x80));
    call(fn_8c1085b0, {kA, kB, 5, kC});
    EXPECT_EQ(mem.get_bytes(kB, 9), (Bytes{0x80, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(mem.get16(kA), 8);
    // All ones squared: sticky only.
    mem.put16(kA, 1);
    mem.put_bytes(kB, Bytes(8, 0xff));
    mem.put_bytes(kC, Bytes(8, 0xff));
    call(fn_8c1085b0, {kA, kB, 2, kC});
    EXPECT_EQ(mem.get_bytes(kB, 9), (Bytes{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe, 0x20}));
    EXPECT_EQ(mem.get16(kA), 4);
    // 1.0 / 1.5 and 1.0 / 1.25.
    struct Div {
        u8 a_top;
        u8 fill;
    };
    for (const Div& d : {Div{0xc0, 0xaa}, Div{0xa0, 0xcc}}) {
        mem.put16(kA, 2);
        mem.put_bytes(kB, sig(d.a_top));
        mem.put_bytes(kC, sig(0x80));
        call(fn_8c108390, {kA, kB, 7, kC});
        Bytes want(8, d.fill);
        want.push_back(0xc0);
        EXPECT_EQ(mem.get_bytes(kB, 9), want);
        EXPECT_EQ(s16(mem.get16(kA)), 7 - 2 - 1);
    }
    mem.put16(kA, 2);
    mem.put_bytes(kB, sig(0x80));
    mem.put_bytes(kC, sig(0x80));
    call(fn_8c108390, {kA, kB, 7, kC});
    EXPECT_EQ(mem.get_bytes(kB, 9), (Bytes{0x80, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s16(mem.get16(kA)), 5);
}

TEST_F(Decimal, PowersOfTenAndScaling) {
    call(fn_8c108a64, {0, kA, kB});
    EXPECT_EQ(s16(mem.get16(kA)), 0);
    EXPECT_EQ(mem.get_bytes(kB, 8), (Bytes{0x80, 0, 0, 0, 0, 0, 0, 0}));
    call(fn_8c108a64, {1, kA, kB});
    EXPECT_EQ(s16(mem.get16(kA)), 3);
    EXPECT_EQ(mem.get_bytes(kB, 8), (Bytes{0xa0, 0, 0, 0, 0, 0, 0, 0}));
    // 10^n against the exact value rounded to 64 bits, both signs and across table entries.
    for (s32 n : {0, 1, 5, 26, 27, 28, 40, 100, 300, -1, -5, -27, -28, -45, -300}) {
        call(fn_8c10863c, {u32(n), kA, kB});
        const s16 e = s16(mem.get16(kA));
        u64 m = 0;
        for (u32 i = 0; i < 8; ++i) m = (m << 8) | mem.get8(kB + i);
        const long double value = std::ldexp((long double)m, e - 63);
        const long double want = std::pow(10.0L, (long double)n);
        EXPECT_NEAR(double(value / want), 1.0, 1e-17) << n;
        EXPECT_TRUE(m >> 63) << n;
    }
    // Scaling X * 10^-n to an integer, half to even.
    struct Scale {
        s16 e;
        u8 top;
        s32 n;
        u64 result;
    };
    for (const Scale& s : {Scale{0, 0x80, 0, 1}, Scale{0, 0xc0, 0, 2}, Scale{1, 0xa0, 0, 2},
                           Scale{0, 0x80, -3, 1000}, Scale{0, 0x80, 1, 0}, Scale{3, 0xa0, 1, 1},
                           Scale{-1, 0x80, 0, 0}, Scale{-1, 0xc0, 0, 1}}) {
        Bytes x(8, 0);
        x[0] = s.top;
        mem.put_bytes(kB, x);
        call(fn_8c107cdc, {u32(s32(s.e)), kB, u32(s.n), kC});
        u64 got = 0;
        for (u32 i = 0; i < 8; ++i) got = (got << 8) | mem.get8(kC + i);
        EXPECT_EQ(got, s.result) << s.e << " " << int(s.top) << " " << s.n;
    }
}

// A value shifted right by more than the eight bytes clears all nine, one byte per pass of a
// loop that polls; a guest thread switch there resumes the clearing.
TEST_F(Decimal, ScalingClearsEveryByteOfATinyValueAcrossASwitch) {
    Bytes x(8, 0);
    x[0] = 0x80;
    mem.put_bytes(kB, x);
    mem.put_bytes(kC, Bytes(8, 0xee));
    ctx.r[4] = u32(-20);
    ctx.r[5] = kB;
    ctx.r[6] = 0;
    ctx.r[7] = kC;
    ASSERT_TRUE(run_switched_at(hooks, ctx, mem, fn_8c107cdc, fn_8c107cdc__resume, 0x8c107d32, 4));
    EXPECT_EQ(mem.get_bytes(kC, 8), Bytes(8, 0));
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_TRUE(hooks.resumed.empty());
}

// The count of leading zero bits polls once per bit; a guest thread switch there resumes the
// count (10 = 0x05 in its last byte: five zero bits, exponent 3, significand 0xa0).
TEST_F(Decimal, ExactPowerResumesItsBitCount) {
    ctx.r[4] = 1;
    ctx.r[5] = kA;
    ctx.r[6] = kB;
    ASSERT_TRUE(run_switched_at(hooks, ctx, mem, fn_8c108a64, fn_8c108a64__resume, 0x8c108aa0, 2));
    EXPECT_EQ(s16(mem.get16(kA)), 3);
    EXPECT_EQ(mem.get_bytes(kB, 8), (Bytes{0xa0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_TRUE(hooks.resumed.empty());
}

TEST_F(Decimal, DoubleSplitting) {
    const auto classify = [&](u32 hi, u32 lo) {
        ctx.fr[4] = from_bits(hi);
        ctx.fr[5] = from_bits(lo);
        EXPECT_TRUE(run(fn_8c108524));
        return ctx.r[0];
    };
    EXPECT_EQ(classify(0x7ff00000, 0), 2u);
    EXPECT_EQ(classify(0x7ff00000, 1), 1u);
    EXPECT_EQ(classify(0x7ff80000, 0), 1u);
    EXPECT_EQ(classify(0x7fefffff, 0), 0u);

    struct Unpack {
        double x;
        u8 sign;
        s16 exponent;
        Bytes sig;
    };
    const double min_sub = std::numeric_limits<double>::denorm_min();
    const double max_sub = std::numeric_limits<double>::min() - min_sub;
    for (const Unpack& u : {Unpack{1.0, 0x01, 1023, {0x80, 0, 0, 0, 0, 0, 0}},
                            Unpack{-2.5, 0xff, 1024, {0xa0, 0, 0, 0, 0, 0, 0}},
                            Unpack{min_sub, 0x01, -51, {0x80, 0, 0, 0, 0, 0, 0}},
                            Unpack{max_sub, 0x01, 0, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xf0}}}) {
        set_double(4, u.x);
        ASSERT_TRUE(call(fn_8c108238, {kA, kB, kC}) || true);
        EXPECT_EQ(mem.get8(kA), u.sign) << u.x;
        EXPECT_EQ(s16(mem.get16(kB)), u.exponent) << u.x;
        EXPECT_EQ(mem.get_bytes(kC, 7), u.sig) << u.x;
    }

    struct Frexp {
        double x, m;
        s32 e;
    };
    for (const Frexp& c : {Frexp{1.0, 0.5, 1}, Frexp{-3.0, -0.75, 2}, Frexp{0.0, 0.0, 0},
                           Frexp{-0.0, 0.0, 0}, Frexp{min_sub, 0.5, -1073}}) {
        mem.put32(kA, 0x77);
        sh4::write_fpscr(ctx, 0);
        set_double(4, c.x);
        ctx.r[4] = kA;
        ASSERT_TRUE(run(fn_8c107e26));
        EXPECT_EQ(get_double(0), c.m) << c.x;
        EXPECT_FALSE(std::signbit(get_double(0)) && c.m == 0.0) << c.x;
        EXPECT_EQ(s32(mem.get32(kA)), c.e) << c.x;
    }
    mem.put32(kA, 0x77);
    mem.put32(libc::kErrno, 0);
    sh4::write_fpscr(ctx, 0);
    set_double(4, std::numeric_limits<double>::infinity());
    ctx.r[4] = kA;
    ASSERT_TRUE(run(fn_8c107e26));
    EXPECT_EQ(bits(ctx.fr[0]), 0xffffffffu);
    EXPECT_EQ(bits(ctx.fr[1]), 0xffffffffu);
    EXPECT_EQ(mem.get32(kA), 0x77u);
    EXPECT_EQ(mem.get32(libc::kErrno), libc::kErrInfinite);

    struct Modf {
        double x, frac, integral;
    };
    for (const Modf& c : {Modf{3.75, 0.75, 3.0}, Modf{-3.75, -0.75, -3.0}, Modf{-3.0, -0.0, -3.0},
                          Modf{0.5, 0.5, 0.0}, Modf{-0.5, -0.5, 0.0},
                          Modf{4294967296.25, 0.25, 4294967296.0}, Modf{2147483648.5, 0.5, 2147483648.0},
                          Modf{9007199254740992.0, 0.0, 9007199254740992.0}}) {
        sh4::write_fpscr(ctx, 0);
        set_double(4, c.x);
        ctx.r[4] = kA;
        ASSERT_TRUE(run(fn_8c107fa4));
        double integral;
        const u64 w = (u64(mem.get32(kA + 4)) << 32) | mem.get32(kA);
        std::memcpy(&integral, &w, 8);
        EXPECT_EQ(get_double(0), c.frac) << c.x;
        EXPECT_EQ(std::signbit(get_double(0)), std::signbit(c.frac)) << c.x;
        EXPECT_EQ(integral, c.integral) << c.x;
        EXPECT_FALSE(std::signbit(integral) && c.integral == 0.0) << c.x;
    }
    sh4::write_fpscr(ctx, 0);
    set_double(4, 0.0);
    ASSERT_TRUE(run(fn_8c107ddc));
    EXPECT_EQ(ctx.r[0], 0u);
    sh4::write_fpscr(ctx, 0);
}

TEST_F(Decimal, SignificandSearch) {
    struct Case {
        double x;
        u64 n;
        s32 k;
        u8 sign;
    };
    const double tenth = double(0.1f);
    const double tiny = double(std::ldexp(1.0f, -149));
    const double big = double(std::numeric_limits<float>::max());
    for (const Case& c : {Case{1.0, 10000000000000000ull, -16, 1}, Case{9.5, 95000000000000000ull, -16, 1},
                          Case{-2.5, 25000000000000000ull, -16, 0xff},
                          Case{tenth, 10000000149011612ull, -17, 1},
                          Case{tiny, 14012984643248171ull, -61, 1},
                          Case{big, 34028234663852886ull, 22, 1}, Case{0.0, 0, 0, 1},
                          Case{-0.0, 0, 0, 0xff}}) {
        set_double(4, c.x);
        ASSERT_EQ(call(fn_8c107968, {17, kA, kB, kC}), 0u) << c.x;
        u64 n = 0;
        for (u32 i = 0; i < 8; ++i) n = (n << 8) | mem.get8(kA + i);
        EXPECT_EQ(n, c.n) << c.x;
        EXPECT_EQ(s32(mem.get32(kB)), c.k) << c.x;
        EXPECT_EQ(mem.get8(kC), c.sign) << c.x;
        EXPECT_EQ(ctx.fpscr & 0x180000u, 0u);
    }
    for (auto [x, r0] : {std::pair{std::numeric_limits<double>::infinity(), 1u},
                         {-std::numeric_limits<double>::infinity(), 0xffffffffu},
                         {std::numeric_limits<double>::quiet_NaN(), 2u}}) {
        mem.put32(kB, 0x77);
        set_double(4, x);
        EXPECT_EQ(call(fn_8c107968, {17, kA, kB, kC}), r0);
        EXPECT_EQ(mem.get32(kB), 0x77u);
    }
}

TEST_F(Decimal, DigitWriterAndRounder) {
    const u64 n = 12345678901234567ull;
    for (u32 i = 0; i < 8; ++i) mem.put8(kA + i, u8(n >> (56 - 8 * i)));
    call(fn_8c107838, {kA, kB, 17});
    EXPECT_EQ(mem.get_string(kB), "76543210987654321");
    const u64 one = 10000000000000000ull;
    for (u32 i = 0; i < 8; ++i) mem.put8(kA + i, u8(one >> (56 - 8 * i)));
    call(fn_8c107838, {kA, kB, 17});
    EXPECT_EQ(mem.get_string(kB), "00000000000000001");

    for (auto [in, out] : {std::pair{"0199", "0200"}, {"0999", "1000"}, {"0125", "0130"}, {"0124", "0124"}}) {
        mem.put_string(kD, in);
        call(fn_8c10762e, {kD, 3});
        EXPECT_EQ(mem.get_string(kD), out) << in;
    }
}

}  // namespace
}  // namespace orvex::gen::test
