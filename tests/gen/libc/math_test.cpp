// The single-precision mathematics with coefficients placed by the test: Taylor coefficients
// for the sine, cosine and arctangent polynomials and the atanh series for the logarithm, so
// that the formulas must reproduce the library functions; special cases exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gen/records/libc.h"
#include "gen/records/libm.h"
#include "gen/tavun_part_15/libc_math.h"
#include "tests/gen/libc/libc_fixture.h"
#include "tests/gen/switch_at_poll.h"

namespace orvex::gen::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr u32 kNanPattern = 0x7fc00001;  // the library's not-a-number result, recognisable
constexpr u32 kNotSet = 0x5eed;

double factorial(int n) { return n <= 1 ? 1.0 : n * factorial(n - 1); }

class Math : public LibcTest {
protected:
    void SetUp() override {
        LibcTest::SetUp();
        const float pi = 3.14159265358979f;
        mem.put32(libm::kNan, kNanPattern);
        mem.put_float(libm::kZero, 0.0f);
        mem.put_float(libm::kNegZero, -0.0f);
        mem.put_float(libm::kInfinity, kInf);
        mem.put_float(libm::kNegInfinity, -kInf);
        mem.put_float(libm::kOne, 1.0f);
        mem.put_float(libm::kMinusOne, -1.0f);
        mem.put_float(libm::kPiOver4, pi / 4);
        mem.put_float(libm::kMinusPiOver4, -pi / 4);
        mem.put_float(libm::kPiOver2, pi / 2);
        mem.put_float(libm::kMinusHalf, -0.5f);
        mem.put_float(libm::kMinusQuarter, -0.25f);
        mem.put_float(libm::kAtanQuarter, std::atan(0.25f));
        mem.put_float(libm::kAtanHalf, std::atan(0.5f));
        mem.put_float(libm::kAtanThreeQuarters, std::atan(0.75f));
        mem.put_float(libm::kThreeQuarters, 0.75f);
        mem.put_float(libm::kMinusThreeQuarters, -0.75f);
        mem.put_float(libm::kAtanStep, 0.125f);
        // cos: sum (-1)^k y^2k / (2k)!, k = 6 .. 0; sin: sum (-1)^k y^2k / (2k+1)!; atan:
        // sum (-1)^k u^2k / (2k+1), k = 5 .. 0. Highest power first.
        for (int i = 0; i < 7; ++i) {
            const int k = 6 - i;
            const double sign = (k % 2) ? -1.0 : 1.0;
            mem.put_float(libm::kCosPoly + 4 * i, float(sign / factorial(2 * k)));
            mem.put_float(libm::kSinPoly + 4 * i, float(sign / factorial(2 * k + 1)));
        }
        for (int i = 0; i < 6; ++i) {
            const int k = 5 - i;
            mem.put_float(libm::kAtanPoly + 4 * i, float(((k % 2) ? -1.0 : 1.0) / (2 * k + 1)));
        }
        // ln x = e ln 2 + 2 atanh((m - 1) / (m + 1)).
        mem.put_float(libm::kLogExponentOffset, 0.0f);
        mem.put_float(libm::kLogExponentScale, 0.69314718f);
        mem.put_float(libm::kLogNumeratorOffset, -1.0f);
        mem.put_float(libm::kLogDenominatorOffset, 1.0f);
        for (int i = 0; i < 8; ++i) mem.put_float(libm::kLogSeries + 4 * i, 2.0f / float(2 * (7 - i) + 1));
        mem.put_float(libm::kLogScale, 0.43429448f);
        mem.put_float(libm::kQuotientThreshold, 1e30f);
        mem.put_float(libm::kQuotientAdjustment, 0.0f);
        mem.put32(libc::kErrno, kNotSet);
    }
    float call(GuestFn fn, float x) {
        ctx.fr[4] = x;
        EXPECT_TRUE(run(fn));
        return ctx.fr[0];
    }
    static bool is_lib_nan(float v) { return bits(v) == kNanPattern; }
};

TEST_F(Math, FunctionsFollowTheirFormulas) {
    struct Fn1 {
        const char* name;
        GuestFn fn;
        double (*ref)(double);
    };
    const Fn1 fns[] = {
        {"cos", fn_8c0fc740, [](double x) { return std::cos(x); }},
        {"sin", fn_8c0fc8e4, [](double x) { return std::sin(x); }},
        {"atan", fn_8c0fc6a0, [](double x) { return std::atan(x); }},
        {"log10", fn_8c0fc790, [](double x) { return std::log10(x); }},
    };
    for (const Fn1& f : fns) {
        for (float x : {0.1f, 0.5f, 0.7f, 0.9f, 1.3f, 2.0f, 2.5f, 3.0f, 4.0f, 5.5f, 6.0f, 10.0f,
                        100.0f, 0.01f, 1234.5f}) {
            for (float sx : {x, -x}) {
                if (std::string(f.name) == "log10" && sx < 0) continue;
                // The reduction by a single-precision pi/4 drifts for large arguments.
                if (std::string(f.name).size() == 3 && f.name[0] != 'a' && x > 200) continue;
                SCOPED_TRACE(std::string(f.name) + " " + std::to_string(sx));
                const float got = call(f.fn, sx);
                const double want = f.ref(sx);
                EXPECT_NEAR(got, want, 2e-6 * std::max(1.0, std::fabs(want)));
            }
        }
    }
    EXPECT_EQ(mem.get32(libc::kErrno), kNotSet);
}

TEST_F(Math, SpecialValuesAndErrorCodes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        GuestFn fn;
        float x;
        u32 result;  // expected pattern
        u32 err;
    };
    const auto b = [](float v) { return bits(v); };
    const Case cases[] = {
        {"cos +0", fn_8c0fc740, 0.0f, b(1.0f), kNotSet},
        {"cos -0", fn_8c0fc740, -0.0f, b(1.0f), kNotSet},
        {"sin -0", fn_8c0fc8e4, -0.0f, b(-0.0f), kNotSet},
        {"sin nan", fn_8c0fc8e4, nan, kNanPattern, libc::kErrNotANumberResult},
        {"cos inf", fn_8c0fc740, kInf, kNanPattern, libc::kErrNotANumberResult},
        {"atan +inf", fn_8c0fc6a0, kInf, b(3.14159265358979f / 2), kNotSet},
        {"atan -inf", fn_8c0fc6a0, -kInf, b(-3.14159265358979f / 2), kNotSet},
        {"atan 2^32", fn_8c0fc6a0, 4294967296.0f, b(3.14159265358979f / 2), kNotSet},
        {"atan 1", fn_8c0fc6a0, 1.0f, b(3.14159265358979f / 4), kNotSet},
        {"atan -1", fn_8c0fc6a0, -1.0f, b(-3.14159265358979f / 4), kNotSet},
        {"atan -0", fn_8c0fc6a0, -0.0f, b(-0.0f), kNotSet},
        {"atan nan", fn_8c0fc6a0, nan, kNanPattern, libc::kErrNotANumberResult},
        {"log 0", fn_8c0fc790, 0.0f, b(-kInf), libc::kErrInfinite},
        {"log -0", fn_8c108900, -0.0f, b(-kInf), libc::kErrInfinite},
        {"log -1", fn_8c0fc790, -1.0f, kNanPattern, libc::kErrNotANumberResult},
        {"log -inf", fn_8c0fc790, -kInf, kNanPattern, libc::kErrNotANumberResult},
        {"log inf", fn_8c108900, kInf, b(kInf), libc::kErrInfinite},
        {"log 1", fn_8c0fc790, 1.0f, b(0.0f), kNotSet},
        {"ceil 0.5", fn_8c0fc6f0, 0.5f, b(1.0f), kNotSet},
        {"ceil 2.5", fn_8c10651c, 2.5f, b(3.0f), kNotSet},
        {"ceil -0.5", fn_8c0fc6f0, -0.5f, b(-0.0f), kNotSet},
        {"ceil -2.5", fn_8c10651c, -2.5f, b(-2.0f), kNotSet},
        {"ceil 2", fn_8c0fc6f0, 2.0f, b(2.0f), kNotSet},
        {"ceil -0", fn_8c0fc6f0, -0.0f, b(-0.0f), kNotSet},
        {"ceil 2^24+2", fn_8c0fc6f0, 16777218.0f, b(16777218.0f), kNotSet},
        {"ceil inf", fn_8c10651c, kInf, b(kInf), libc::kErrInfinite},
        {"floor 0.5", fn_8c10656c, 0.5f, b(0.0f), kNotSet},
        {"floor -0.5", fn_8c10656c, -0.5f, b(-1.0f), kNotSet},
        {"floor -2", fn_8c10656c, -2.0f, b(-2.0f), kNotSet},
        {"floor 2.5", fn_8c10656c, 2.5f, b(2.0f), kNotSet},
        {"floor -0", fn_8c10656c, -0.0f, b(-0.0f), kNotSet},
        {"floor -inf", fn_8c10656c, -kInf, b(-kInf), libc::kErrInfinite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(libc::kErrno, kNotSet);
        const float got = call(c.fn, c.x);
        EXPECT_EQ(bits(got), c.result);
        EXPECT_EQ(mem.get32(libc::kErrno), c.err);
    }
}

TEST_F(Math, OldErrorCodeSurvivesAFiniteResult) {
    mem.put32(libc::kErrno, libc::kErrZeroDivisor);
    call(fn_8c0fc740, 1.0f);
    EXPECT_EQ(mem.get32(libc::kErrno), libc::kErrZeroDivisor);
}

TEST_F(Math, HugeArgumentsWithAFailedReduction) {
    // A remainder above pi/4 after rounding: the cosine gives one, the sine +0.
    ctx.fr[4] = 1e30f;
    ctx.fr[5] = 3.14159265358979f / 4;
    ctx.r[4] = 0x8c310000;
    ASSERT_TRUE(run(fn_8c106c50));
    if (ctx.fr[0] > 3.14159265358979f / 4) {
        EXPECT_EQ(bits(call(fn_8c106300, -1e30f)), bits(1.0f));
        EXPECT_EQ(bits(call(fn_8c106408, -1e30f)), bits(0.0f));
    }
}

TEST_F(Math, RemainderWithQuotient) {
    constexpr u32 kWord = 0x8c310000;
    struct Case {
        float x, y, result;
        u32 quotient;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{5.0f, 2.0f, 1.0f, 2}, Case{-5.0f, 2.0f, -1.0f, 2},
                          Case{-0.0f, 3.0f, -0.0f, 0}, Case{7.0f, kInf, 7.0f, 0},
                          Case{-7.0f, -kInf, -7.0f, 0}}) {
        mem.put32(kWord, 99);
        ctx.fr[4] = c.x;
        ctx.fr[5] = c.y;
        ctx.r[4] = kWord;
        ASSERT_TRUE(run(fn_8c106c50));
        EXPECT_EQ(bits(ctx.fr[0]), bits(c.result)) << c.x << " / " << c.y;
        EXPECT_EQ(mem.get32(kWord), c.quotient);
    }
    for (auto [x, y] : {std::pair{kInf, 2.0f}, {nan, 2.0f}, {1.0f, 0.0f}, {1.0f, nan}}) {
        mem.put32(kWord, 99);
        ctx.fr[4] = x;
        ctx.fr[5] = y;
        ctx.r[4] = kWord;
        ASSERT_TRUE(run(fn_8c106c50));
        EXPECT_TRUE(is_lib_nan(ctx.fr[0]));
        EXPECT_EQ(mem.get32(kWord), 0u);
    }
    // The threshold and adjustment from the literal pool apply to the stored quotient only.
    mem.put_float(libm::kQuotientThreshold, 2.5f);
    mem.put_float(libm::kQuotientAdjustment, 0.75f);
    ctx.fr[4] = 7.0f;
    ctx.fr[5] = 2.0f;
    ctx.r[4] = kWord;
    ASSERT_TRUE(run(fn_8c106c50));
    EXPECT_EQ(mem.get32(kWord), 3u);  // trunc(3 + 0.75)
    EXPECT_EQ(ctx.fr[0], 1.0f);
}

TEST_F(Math, ScaleByAPowerOfTwo) {
    struct Case {
        float x;
        s32 n;
        float result;
    };
    const float denormal = std::ldexp(1.0f, -140);
    for (const Case& c : {Case{1.5f, 3, 12.0f}, Case{1.0f, 128, kInf}, Case{1.0f, 127, std::ldexp(1.0f, 127)},
                          Case{1.0f, -127, 0.0f}, Case{-1.0f, -127, -0.0f},
                          Case{1.0f, 0x7fffffff, kInf}, Case{-1.0f, 0x7fffffff, -kInf},
                          Case{-0.0f, 5, -0.0f}, Case{denormal, 100, 0.0f}, Case{-kInf, -3, -kInf}}) {
        ctx.fr[4] = c.x;
        ctx.r[4] = u32(c.n);
        ASSERT_TRUE(run(fn_8c106d44));
        EXPECT_EQ(bits(ctx.fr[0]), bits(c.result)) << c.x << " * 2^" << c.n;
    }
}

TEST_F(Math, EvaluatorsRoundEachStepOnce) {
    // Coefficients whose products round differently with a separate multiply and add.
    for (int i = 0; i < 7; ++i) mem.put_float(libm::kCosPoly + 4 * i, 1.0f + std::ldexp(1.0f, -20) * i);
    const float x = 1.0f + std::ldexp(1.0f, -12);
    const float z = x * x;
    float acc = 1.0f;
    for (int i = 1; i < 7; ++i) acc = std::fmaf(z, acc, 1.0f + std::ldexp(1.0f, -20) * i);
    EXPECT_EQ(call(fn_8c106bac, x), acc);
    // At zero: the last coefficient, and a signed zero from the odd evaluators.
    EXPECT_EQ(call(fn_8c106bac, 0.0f), 1.0f + std::ldexp(1.0f, -20) * 6);
    EXPECT_EQ(bits(call(fn_8c106bcc, -0.0f)), bits(-0.0f));
    EXPECT_EQ(bits(call(fn_8c106b88, -0.0f)), bits(-0.0f));
}

// The Horner loops of the evaluators and of the logarithm core poll at their heads; a guest
// thread switch there resumes the sum with the next coefficient, and the result is that of the
// run without the switch.
TEST_F(Math, HornerLoopsResumeAtTheirHeads) {
    struct Evaluator {
        GuestFn fn;
        ResumeFn resume;
        u32 head;
    };
    for (const Evaluator& e : {Evaluator{fn_8c106bac, fn_8c106bac__resume, 0x8c106bba},
                               Evaluator{fn_8c106bcc, fn_8c106bcc__resume, 0x8c106bda},
                               Evaluator{fn_8c106b88, fn_8c106b88__resume, 0x8c106b96},
                               Evaluator{fn_8c106e04, fn_8c106e04__resume, 0x8c106e80}}) {
        SCOPED_TRACE(::testing::Message() << std::hex << e.head);
        const float plain = call(e.fn, 0.7f);
        ctx.fr[4] = 0.7f;
        ctx.fr[0] = 0;
        ASSERT_TRUE(run_switched_at(hooks, ctx, mem, e.fn, e.resume, e.head, 3));
        EXPECT_EQ(bits(ctx.fr[0]), bits(plain));
        EXPECT_EQ(ctx.r[4], 0u) << "the counter ends at 0";
        EXPECT_TRUE(hooks.resumed.empty());
        hooks.poll_every_check = false;
        ctx.deadline = sh4::kNoDeadline;
    }
}

TEST_F(Math, ArctangentOfTwoUsesThePointOneQuarter) {
    const float t = (-1.0f + 2.0f) / (1.0f + 2.0f);
    const float u = (-0.25f + t) / (1.0f + t * 0.25f);
    const float z = u * u;
    float acc = mem.get_float(libm::kAtanPoly);
    for (int i = 1; i < 6; ++i) acc = std::fmaf(z, acc, mem.get_float(libm::kAtanPoly + 4 * i));
    const float base = mem.get_float(libm::kPiOver4) + mem.get_float(libm::kAtanQuarter);
    EXPECT_EQ(call(fn_8c0fc6a0, 2.0f), base + u * acc);
    EXPECT_EQ(call(fn_8c0fc6a0, -2.0f), -(base + u * acc));
}

}  // namespace
}  // namespace orvex::gen::test
