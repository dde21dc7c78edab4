// The interpreter on hand-written routines, one per instruction group (fixtures/groups.s); the
// expected values are what each routine computes, worked out here on the host.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/sh4_ops.h"
#include "tests/runtime/sh4/guest_rig.h"

namespace orvex::test {
namespace {

using devinterp::kReachedStop;

u32 sx8(u32 v) { return static_cast<u32>(static_cast<s32>(static_cast<s8>(v))); }
u32 sx16(u32 v) { return static_cast<u32>(static_cast<s32>(static_cast<s16>(v))); }

TEST(InterpreterGroups, DivisionSequences) {
    GuestRig rig("programs");
    const std::pair<u32, u32> cases[] = {
        {100, 7}, {0xFFFFFFFF, 1}, {0xFFFFFFFF, 0xFFFF}, {0x80000000, 3}, {12345678, 12345679},
        {0, 5}, {0x7FFFFFFF, 2}, {987654321, 1000},
    };
    for (auto [a, b] : cases) {
        ASSERT_EQ(rig.call("udiv32", {a, b}), kReachedStop);
        EXPECT_EQ(rig.ctx.r[0], a / b) << a << " / " << b;
    }
    const std::pair<s32, s32> signed_cases[] = {
        {100, 7}, {-100, 7}, {100, -7}, {-100, -7}, {-1, 1}, {0x7FFFFFFF, -2}, {-5, 10}, {0, -3},
        {-2147483647, 3},
    };
    for (auto [a, b] : signed_cases) {
        ASSERT_EQ(rig.call("sdiv32", {static_cast<u32>(a), static_cast<u32>(b)}), kReachedStop);
        EXPECT_EQ(static_cast<s32>(rig.ctx.r[0]), a / b) << a << " / " << b;
    }
}

std::vector<u32> int_ops_expected(u32 a, u32 b, u32 c) {
    std::vector<u32> v;
    auto push = [&](u64 x) { v.push_back(static_cast<u32>(x)); };
    const s32 sa = static_cast<s32>(a), sb = static_cast<s32>(b);
    push(u64{a} + b);
    push((u64{a} + b) >> 32);
    push(u64{a} + b + 1);
    push((u64{a} + b + 1) >> 32);
    const u32 sum = a + b;
    push(sum);
    push(((a ^ sum) & (b ^ sum)) >> 31);
    push(u64{a} - b - 1);
    push(((u64{a} - b - 1) >> 32) & 1);
    const u32 diff = a - b;
    push(diff);
    push(((a ^ b) & (a ^ diff)) >> 31);
    push(0u - a - 1);
    push(1);
    push(0u - a);
    push(~a);
    push((a & 0xFFFF0000u) | (a & 0xFF) << 8 | (a >> 8 & 0xFF));
    push(a >> 16 | a << 16);
    push(a >> 16 | b << 16);
    push(a == b);
    push(a >= b);
    push(sa >= sb);
    push(a > b);
    push(sa > sb);
    push(sa >= 0);
    push(sa > 0);
    bool same_byte = false;
    for (int i = 0; i < 32; i += 8) same_byte |= ((a >> i) & 0xFF) == ((b >> i) & 0xFF);
    push(same_byte);
    push((a & b) == 0);
    push(sx8(a));
    push(sx16(a));
    push(a & 0xFF);
    push(a & 0xFFFF);
    push(a * b);
    push(static_cast<u32>(static_cast<s16>(a) * static_cast<s16>(b)));
    push((a & 0xFFFF) * (b & 0xFFFF));
    const s64 sp = s64{sa} * sb;
    push(static_cast<u64>(sp) >> 32);
    push(static_cast<u64>(sp));
    const u64 up = u64{a} * b;
    push(up >> 32);
    push(up);
    push(a & b);
    push(a | b);
    push(a ^ b);
    push(a & 0x5A);
    push(a | 0x81);
    push(a ^ 0xFF);
    push((a & 0x10) == 0);
    push(a == 0xFFFFFFFDu);
    push(b - 1);
    push(b - 1 == 0);
    // shad and shld by c: left for c >= 0, right by 32 - (c & 31) otherwise (all the way at 0)
    const s32 sc = static_cast<s32>(c);
    if (sc >= 0) {
        push(a << (c & 31));
        push(a << (c & 31));
    } else if ((c & 31) == 0) {
        push(static_cast<u32>(sa >> 31));
        push(0);
    } else {
        push(static_cast<u32>(sa >> (32 - (c & 31))));
        push(a >> (32 - (c & 31)));
    }
    push(a << 1 | a >> 31);
    push(a >> 31);
    push(a >> 1 | a << 31);
    push(a & 1);
    push(a << 1 | 1);
    push(a >> 31);
    push(a >> 1);
    push(a & 1);
    push(a << 1);
    push(a >> 31);
    push(static_cast<u32>(sa >> 1));
    push(a & 1);
    push(a << 1);
    push(a >> 31);
    push(a >> 1);
    push(a & 1);
    push(a << 10);
    push(a << 16);
    push(a >> 10);
    push(a >> 16);
    push(static_cast<u32>(-228));
    return v;
}

TEST(InterpreterGroups, IntegerShiftAndRotate) {
    GuestRig rig("programs");
    const u32 cases[][3] = {
        {0x12345678, 0x9ABCDEF0, 4},
        {0xFFFFFFFD, 0x00000001, 0xFFFFFFF8},
        {0x7FFFFFFF, 0x7FFFFFFF, 31},
        {0x80000000, 0x80000000, 0xFFFFFFE0},
        {0x00FF00FF, 0x12FF3456, 0xFFFFFFFF},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto expected = int_ops_expected(c[0], c[1], c[2]);
        ASSERT_EQ(rig.call("int_ops", {GuestRig::kOut, c[0], c[1], c[2]}), kReachedStop);
        const auto got = rig.words(GuestRig::kOut, expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(got[i], expected[i]) << std::hex << "a=" << c[0] << " b=" << c[1]
                                           << " c=" << c[2] << " result " << std::dec << i;
    }
}

TEST(InterpreterGroups, MultiplyAccumulate) {
    GuestRig rig("programs");
    const std::vector<s16> halves = {32767, 32767, -32768, 32767, 1200, -3400, 32767, 32767,
                                     32767, 32767, 12, 13};
    const std::vector<s32> words = {0x7FFFFFFF, 0x7FFFFFFF, 0x40000000, 0x7FFFFFFF, -5, 7,
                                    0x7FFFFFFF, 0x7FFFFFFF, 3, -0x7FFFFFFF, 100000, 300000};
    const u32 pairs = 6;
    rig.put(GuestRig::kIn, halves);
    rig.put(GuestRig::kIn + 0x100, words);
    ASSERT_EQ(rig.call("mac_ops", {GuestRig::kOut, GuestRig::kIn, GuestRig::kIn + 0x100, pairs}),
              kReachedStop);
    const auto got = rig.words(GuestRig::kOut, 8);

    // mac.w: a 64-bit sum without S; with S a 32-bit sum that sticks at its limits, marking MACH.
    s64 sum = 0;
    for (u32 i = 0; i < pairs; ++i) sum += s32{halves[2 * i]} * halves[2 * i + 1];
    EXPECT_EQ(got[0], static_cast<u32>(static_cast<u64>(sum) >> 32));
    EXPECT_EQ(got[1], static_cast<u32>(sum));
    s64 sat = 0;
    u32 mach = 0;
    for (u32 i = 0; i < pairs; ++i) {
        sat += s32{halves[2 * i]} * halves[2 * i + 1];
        if (sat > 0x7FFFFFFF) { sat = 0x7FFFFFFF; mach |= 1; }
        if (sat < -0x80000000LL) { sat = -0x80000000LL; mach |= 1; }
    }
    EXPECT_EQ(got[2], mach);
    EXPECT_EQ(got[3], static_cast<u32>(sat));

    // mac.l: 64-bit sum without S; with S clamped to 48 bits after each step.
    u64 wide = 0;
    for (u32 i = 0; i < pairs; ++i) wide += static_cast<u64>(s64{words[2 * i]} * words[2 * i + 1]);
    EXPECT_EQ(got[4], static_cast<u32>(wide >> 32));
    EXPECT_EQ(got[5], static_cast<u32>(wide));
    s64 acc = 0;
    for (u32 i = 0; i < pairs; ++i) {
        acc += s64{words[2 * i]} * words[2 * i + 1];
        acc = std::clamp<s64>(acc, -(s64{1} << 47), (s64{1} << 47) - 1);
    }
    EXPECT_EQ(got[6], static_cast<u32>(static_cast<u64>(acc) >> 32));
    EXPECT_EQ(got[7], static_cast<u32>(acc));
}

TEST(InterpreterGroups, LoadsAndStoresInEveryMode) {
    GuestRig rig("programs");
    const std::vector<u8> src = {0xF0, 0x81, 0x72, 0xE3, 0x54, 0xC5, 0x36, 0xA7,
                                 0x18, 0x89, 0x7A, 0xEB, 0x5C, 0xCD, 0x3E, 0xAF};
    rig.put(GuestRig::kIn, src);
    std::memset(rig.ram(GuestRig::kOut), 0, 256);
    ASSERT_EQ(rig.call("mem_ops", {GuestRig::kOut, GuestRig::kIn}), kReachedStop);
    EXPECT_EQ(rig.ctx.r[0], GuestRig::kOut);

    auto le16 = [&](int i) { return u32{src[i]} | u32{src[i + 1]} << 8; };
    auto le32 = [&](int i) { return le16(i) | le16(i + 2) << 16; };
    const std::vector<u32> loads = {
        sx8(src[0]), sx16(le16(0)), le32(0),
        sx8(src[6]), sx16(le16(4)), le32(0), 7,    // post-increment chain, and how far it went
        le32(0),                                   // mov.l @r1+,r1 keeps the loaded value
        le32(8), sx8(src[3]), sx16(le16(6)),       // @(disp,Rm)
        sx8(src[5]), sx16(le16(6)), le32(12),      // @(R0,Rm)
        sx8(src[9]), sx16(le16(10)), le32(12),     // @(disp,GBR)
        0xFFFF8001u, 0x89ABCDEFu, 0,               // pc-relative word, long and mova
    };
    EXPECT_EQ(rig.words(GuestRig::kOut, loads.size()), loads);

    const u32 s = GuestRig::kOut + 4 * static_cast<u32>(loads.size());
    std::vector<u8> stores(60, 0);
    auto put32 = [&](int at, u32 v) { std::memcpy(&stores[at], &v, 4); };
    auto put16 = [&](int at, u16 v) { std::memcpy(&stores[at], &v, 2); };
    stores[0] = 0xFE;
    stores[1] = 0x35;
    put16(2, 0xCDEF);
    put32(4, 0x89ABCDEF);
    stores[9] = 0xEF;
    put16(10, 0xCDEF);
    put32(12, s + 16);  // mov.l r2,@-r2 stores r2 as it was before the decrement
    put32(16, 0x89ABCDEF);
    stores[20] = 0xEF;
    put16(22, 0xCDEF);
    put32(24, 0x89ABCDEF);
    stores[28] = 0x7E;
    put16(30, 0x7E);
    put32(32, 0x7E);
    put32(36, 0x89ABCDEF);             // movca.l
    stores[40] = 0xA0;                 // and.b, or.b and xor.b on 0xa5 bytes
    stores[41] = 0xAF;
    stores[42] = 0x5A;
    stores[43] = 0xA5;
    put32(44, 0);                      // tst.b #0x80 of 0xa5: T clear
    stores[48] = 0x80;                 // tas.b set bit 7 ...
    put32(52, 1);                      // ... after finding 0
    put32(56, 0);                      // the second tas.b found it set
    std::vector<u8> got(stores.size());
    std::memcpy(got.data(), rig.ram(s), got.size());
    for (size_t i = 0; i < stores.size(); ++i) EXPECT_EQ(got[i], stores[i]) << "store byte " << i;
}

TEST(InterpreterGroups, BranchesAndDelaySlots) {
    GuestRig rig("programs");
    for (u32 n : {1u, 5u, 100u}) {
        ASSERT_EQ(rig.call("branches", {n}), kReachedStop);
        EXPECT_EQ(rig.ctx.r[0], 1412 + 3 * n);
        EXPECT_EQ(rig.ctx.r[15], GuestRig::kStack);
        EXPECT_EQ(rig.ctx.pr, GuestRig::kReturn);
    }
}

TEST(InterpreterGroups, SystemRegisters) {
    GuestRig rig("programs");
    rig.ctx.sgr = 0x5A5A0000;
    rig.ctx.t = 0;
    const u32 a = 0x8C123456, b = 0x00ABCDEF;
    ASSERT_EQ(rig.call("system_ops", {GuestRig::kOut, a, b}), kReachedStop);
    const std::vector<u32> expected = {
        0x40000000, 0x40000002, 0x40000001,  // sr, with S, with T
        a, a, b, a, b, 0x5A5A0000,           // gbr, vbr, ssr, spc, dbr, sgr
        a, b, 0, 0, a,                       // mach, macl, after clrmac, pr
        b, a, b, b, 0x5A5A0000,              // gbr, macl, spc, vbr, sgr through memory
        a, a, 0x11, 0x22,                    // r1_bank; r1 seen from bank 1; both banks after
        b,                                   // r2_bank through memory
        a, 0x00040001, b, 0x00040001,        // fpul, fpscr, and both through memory
    };
    EXPECT_EQ(rig.words(GuestRig::kOut, expected.size()), expected);
    EXPECT_EQ(rig.ctx.sr & 0x20000000, 0u);  // back on bank 0
    EXPECT_EQ(rig.ctx.fpscr, 0u);
}

std::vector<u32> dr_words(double d) {
    const u64 b = std::bit_cast<u64>(d);
    return {static_cast<u32>(b >> 32), static_cast<u32>(b)};
}

TEST(InterpreterGroups, FloatingPointSingleDoubleAndPairs) {
    GuestRig rig("programs");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> in = {1.75f, -2.5f, 2.0f, 0.3f, 3e9f, nan, 0, 0,
                             1, 2, 3, 4};
    for (int i = 0; i < 16; ++i) in.push_back(0.5f * static_cast<float>(i) - 3.0f);  // matrix
    for (float f : {1.5f, -2.0f, 0.25f, 8.0f}) in.push_back(f);                      // fv8
    rig.put(GuestRig::kIn, in);
    std::memset(rig.ram(GuestRig::kOut), 0, 256);
    ASSERT_EQ(rig.call("fpu_ops", {GuestRig::kOut, GuestRig::kIn}), kReachedStop);
    const auto got = rig.words(GuestRig::kOut, 50);

    const float f0 = in[0], f1 = in[1], f2 = in[2], f3 = in[3];
    std::vector<u32> e = {
        fbits(f0 + f1), fbits(f0 - f1), fbits(f0 * f1), fbits(f0 / f1), fbits(std::sqrt(f2)),
        fbits(2.5f), fbits(2.5f), fbits(std::fma(f0, f1, f3)),
        1, 0, 1, 0,
        fbits(0.0f), fbits(1.0f), fbits(-7.0f),
        0xFFFFFFFEu, 0x7FFFFFFFu, 0x80000000u, fbits(f0),
    };
    double dot = 0;
    for (int i = 0; i < 4; ++i) dot += static_cast<double>(in[i]) * in[8 + i];
    e.push_back(fbits(static_cast<float>(dot)));
    for (int i = 0; i < 4; ++i) {
        double s = 0;
        for (int j = 0; j < 4; ++j) s += static_cast<double>(in[12 + i + 4 * j]) * in[28 + j];
        e.push_back(fbits(static_cast<float>(s)));
    }
    const auto& sc = sh4::detail::fsca_table()[0x2000];
    e.push_back(fbits(sc.sin));
    e.push_back(fbits(sc.cos));
    e.push_back(fbits(1.0f / std::sqrt(sc.sin)));  // fr2 holds the sine by now
    // 64-bit transfers: dr0 stored, a pair through xd2 and dr4 stored pre-decremented, an
    // indexed pair; the even register always at the lower address.
    for (u32 w : {fbits(f0), fbits(f1), fbits(in[0]), fbits(in[1]), 0u, 0u, fbits(in[2]),
                  fbits(in[3])})
        e.push_back(w);
    // Double precision.
    const double d0 = 2.5, d2 = -0.75;
    for (double d : {d0, std::sqrt(d0), d0 + d2, d0 / d2, -(d0 - d2), 0.75})
        for (u32 w : dr_words(d)) e.push_back(w);
    e.push_back(1);
    e.push_back(fbits(static_cast<float>(d0 / d2)));
    e.push_back(static_cast<u32>(-3));
    ASSERT_EQ(e.size(), got.size());
    for (size_t i = 0; i < e.size(); ++i) EXPECT_EQ(got[i], e[i]) << "result " << i;
}

TEST(InterpreterGroups, StoreQueueWithPref) {
    GuestRig rig("programs");
    const std::vector<u32> words = {1, 2, 3, 0xDEADBEEF, 5, 6, 7, 0x80000008};
    rig.put_words(GuestRig::kIn, words);
    ASSERT_EQ(rig.call("sq_ops", {0xE0300000, GuestRig::kIn, 0x0C}), kReachedStop);
    EXPECT_EQ(rig.mem.qacr[0], 0x0Cu);
    EXPECT_EQ(rig.words(0x8C300000, 8), words);
}

}  // namespace
}  // namespace orvex::test
