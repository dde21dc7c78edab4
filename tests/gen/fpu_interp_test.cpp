// FIPR and FTRV of translated code against the interpreter, bit for bit, on operands where the
// order of accumulation decides the result: each product in double, summed in index order in
// double, rounded once to single.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/fpu.h"
#include "runtime/interpreter.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kCode = 0x8c7d0000;
constexpr u32 kReturn = 0x8c7cff00;

class VectorOpsAgainstInterpreter : public GuestTest {
protected:
    // Runs one instruction word, then RTS, through the interpreter.
    void interpret(u16 op) {
        mem.put16(kCode, op);
        mem.put16(kCode + 2, 0x000b);  // rts
        mem.put16(kCode + 4, 0x0009);  // nop
        ctx.pc = kCode;
        ctx.pr = kReturn;
        ASSERT_EQ(devinterp::run(ctx, mem, kReturn, devinterp::Options{}), devinterp::kReachedStop);
    }
    static u32 bits(float v) { return fpu::bits(v); }
};

struct Vectors {
    const char* what;
    float a[4], b[4];
    float sum;  // the products summed in double in index order, rounded once
};

// 2^-30 * 2^-30 = 2^-60 vanishes against 1 in a double sum; an exact sum would keep it.
const float kTiny = std::ldexp(1.0f, -30);
const Vectors kCases[] = {
    {"small product lost in the running sum", {1, kTiny, -1, 0}, {1, kTiny, 1, 0}, 0.0f},
    {"small product kept after the cancellation", {1, -1, kTiny, 0}, {1, 1, kTiny, 0},
     std::ldexp(1.0f, -60)},
    {"double sum rounded to single", {3, 1, kTiny, 0}, {1.0f / 3, 1, kTiny, 0},
     float(double(3) * double(1.0f / 3) + 1 + double(kTiny) * kTiny)},
};

TEST_F(VectorOpsAgainstInterpreter, FiprSumsProductsInDoubleInIndexOrder) {
    for (const Vectors& v : kCases) {
        SCOPED_TRACE(v.what);
        for (int i = 0; i < 4; ++i) ctx.fr[0 + i] = v.a[i], ctx.fr[4 + i] = v.b[i];
        fpu::fipr(ctx, 0, 4);
        const u32 translated = bits(ctx.fr[7]);
        for (int i = 0; i < 4; ++i) ctx.fr[0 + i] = v.a[i], ctx.fr[4 + i] = v.b[i];
        interpret(0xf4ed);  // fipr fv0,fv4
        EXPECT_EQ(translated, bits(ctx.fr[7]));
        EXPECT_EQ(translated, bits(v.sum));
    }
}

TEST_F(VectorOpsAgainstInterpreter, FtrvSumsEachRowInDoubleInIndexOrder) {
    for (const Vectors& v : kCases) {
        SCOPED_TRACE(v.what);
        auto load = [&] {
            // Row 2 of XMTRX (XF2, XF6, XF10, XF14) is a; the others are unit rows.
            for (int i = 0; i < 16; ++i) ctx.xf[i] = (i % 5 == 0) ? 1.0f : 0.0f;
            for (int j = 0; j < 4; ++j) ctx.xf[2 + 4 * j] = v.a[j];
            for (int i = 0; i < 4; ++i) ctx.fr[8 + i] = v.b[i];
        };
        load();
        fpu::ftrv(ctx, 8);
        u32 translated[4];
        for (int i = 0; i < 4; ++i) translated[i] = bits(ctx.fr[8 + i]);
        load();
        interpret(0xf9fd);  // ftrv xmtrx,fv8
        for (int i = 0; i < 4; ++i) EXPECT_EQ(translated[i], bits(ctx.fr[8 + i])) << "fr" << 8 + i;
        EXPECT_EQ(translated[2], bits(v.sum));
    }
}

TEST_F(VectorOpsAgainstInterpreter, FsrraIsSinglePrecisionAsInterpreted) {
    // Just above 1: a single-precision square root and divide give 1, a double-precision
    // reciprocal square root rounded once gives the float below 1.
    const float x = std::nextafter(1.0f, 2.0f);
    ctx.fr[3] = x;
    fpu::fsrra(ctx, 3);
    const u32 translated = bits(ctx.fr[3]);
    ctx.fr[3] = x;
    interpret(0xf37d);  // fsrra fr3
    EXPECT_EQ(translated, bits(ctx.fr[3]));
    EXPECT_EQ(translated, bits(1.0f));
}

}  // namespace
}  // namespace orvex::gen::test
