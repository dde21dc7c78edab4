// The interpreter on C functions compiled by the SH-4 compiler (fixtures/cfuncs.c and
// fixtures/cpairs_fmovd.c); the same C compiled for the host gives the expected results.

#include <gtest/gtest.h>

#include <bit>

#include "tests/runtime/sh4/guest_rig.h"

namespace host {
#include "tests/runtime/sh4/fixtures/cfuncs.c"
}

namespace orvex::test {
namespace {

using devinterp::kReachedStop;

constexpr u32 kPr = 0x00080000;    // FPSCR.PR: the compiler's convention at function entry
constexpr u32 kPrSz = 0x00180000;  // and with 64-bit transfers

class InterpreterC : public ::testing::Test {
protected:
    GuestRig rig{"programs"};

    u32 call(const char* name, std::initializer_list<u32> args, u32 fpscr = kPr) {
        EXPECT_EQ(rig.call(name, args, fpscr), kReachedStop) << name;
        EXPECT_EQ(rig.ctx.r[15], GuestRig::kStack) << name;
        return rig.ctx.r[0];
    }
};

TEST_F(InterpreterC, IntegerFunctions) {
    for (auto [a, b] : {std::pair<u32, u32>{1, 2}, {0xDEADBEEF, 0x12345678}, {0, 0xFFFFFFFF}}) {
        EXPECT_EQ(call("mix", {a, b}), host::mix(a, b));
        EXPECT_EQ(call("udiv_soft", {a, b | 1}), host::udiv_soft(a, b | 1));
        call("mul64", {a, b});
        EXPECT_EQ(u64{rig.ctx.r[1]} << 32 | rig.ctx.r[0], host::mul64(a, b));
        call("smul64", {a, b});
        EXPECT_EQ(static_cast<long long>(u64{rig.ctx.r[1]} << 32 | rig.ctx.r[0]),
                  host::smul64(static_cast<int>(a), static_cast<int>(b)));
        EXPECT_EQ(static_cast<u16>(call("halves", {a & 0xFFFF, b & 0xFFFF})),
                  host::halves(static_cast<unsigned short>(a), static_cast<short>(b)));
    }
    for (int x = -1; x <= 8; ++x)
        EXPECT_EQ(static_cast<int>(call("classify", {static_cast<u32>(x)})), host::classify(x));
    EXPECT_EQ(call("fib", {15}), static_cast<u32>(host::fib(15)));
    for (int which : {0, 1}) EXPECT_EQ(call("apply", {static_cast<u32>(which), 9}), static_cast<u32>(host::apply(which, 9)));
}

TEST_F(InterpreterC, MemoryFunctions) {
    const std::vector<signed char> bytes = {5, -7, 127, -128, 33, 0, -1, 90};
    const std::vector<short> shorts = {-300, 12000, -32768, 7, 0, 1, -1, 32767};
    rig.put(GuestRig::kIn, bytes);
    rig.put(GuestRig::kIn + 0x40, shorts);
    EXPECT_EQ(static_cast<int>(call("sum_signed", {GuestRig::kIn, GuestRig::kIn + 0x40, 8})),
              host::sum_signed(bytes.data(), shorts.data(), 8));

    std::vector<int> values = {42, -5, 17, 0, 99, -100, 3, 3, 250000, -7};
    rig.put(GuestRig::kIn, values);
    call("insertion_sort", {GuestRig::kIn, static_cast<u32>(values.size())});
    host::insertion_sort(values.data(), static_cast<int>(values.size()));
    std::vector<int> sorted(values.size());
    std::memcpy(sorted.data(), rig.ram(GuestRig::kIn), 4 * sorted.size());
    EXPECT_EQ(sorted, values);

    const std::string text = "The quick brown fox jumps over the lazy dog";
    std::memcpy(rig.ram(GuestRig::kIn), text.data(), text.size());
    EXPECT_EQ(call("crc32", {GuestRig::kIn, static_cast<u32>(text.size())}),
              host::crc32(reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<u32>(text.size())));
}

TEST_F(InterpreterC, SingleAndDoublePrecision) {
    for (float x : {0.0f, 1.0f, -2.75f, 3.1415926f, 1000.5f, 1e-3f}) {
        rig.put(GuestRig::kIn, std::vector<float>{x});
        float expected;
        call("horner", {GuestRig::kOut, GuestRig::kIn});
        host::horner(&expected, &x);
        EXPECT_EQ(rig.get<u32>(GuestRig::kOut), fbits(expected)) << x;
        call("fabs_neg", {GuestRig::kOut, GuestRig::kIn});
        host::fabs_neg(&expected, &x);
        EXPECT_EQ(rig.get<u32>(GuestRig::kOut), fbits(expected)) << x;
        if (x > 0) {
            call("newton_sqrt", {GuestRig::kOut, GuestRig::kIn});
            host::newton_sqrt(&expected, &x);
            EXPECT_EQ(rig.get<u32>(GuestRig::kOut), fbits(expected)) << x;
        }
    }
    for (auto pair : {std::vector<float>{1.5f, 2.0f}, {-4.25f, 0.5f}, {7.0f, 7.0f}, {100.0f, -2.5f}}) {
        rig.put(GuestRig::kIn, pair);
        EXPECT_EQ(static_cast<int>(call("float_mix", {GuestRig::kIn})), host::float_mix(pair.data()));
    }
    const std::vector<float> a = {1.5f, -2.25f, 3.0f, 0.125f}, b = {4.0f, 0.5f, -1.75f, 8.0f};
    rig.put(GuestRig::kIn, a);
    rig.put(GuestRig::kIn + 0x20, b);
    float dot;
    call("dot4", {GuestRig::kOut, GuestRig::kIn, GuestRig::kIn + 0x20});
    host::dot4(&dot, a.data(), b.data());
    EXPECT_EQ(rig.get<u32>(GuestRig::kOut), fbits(dot));

    const std::vector<double> xs = {0.0, 1.0, -2.5, 3.75, 1e10, -1e-5};
    rig.put(GuestRig::kIn, xs);
    std::vector<double> poly(xs.size());
    call("dpoly", {GuestRig::kOut, GuestRig::kIn, static_cast<u32>(xs.size())});
    host::dpoly(poly.data(), xs.data(), static_cast<int>(xs.size()));
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ(rig.get<u64>(GuestRig::kOut + 8 * static_cast<u32>(i)), std::bit_cast<u64>(poly[i]));

    std::vector<float> narrowed(xs.size());
    call("to_float", {GuestRig::kOut, GuestRig::kIn, static_cast<u32>(xs.size())});
    host::to_float(narrowed.data(), xs.data(), static_cast<int>(xs.size()));
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ(rig.get<u32>(GuestRig::kOut + 4 * static_cast<u32>(i)), fbits(narrowed[i]));

    const std::vector<float> singles = {0.1f, -3.5f, 1e20f};
    rig.put(GuestRig::kIn, singles);
    std::vector<double> widened(singles.size());
    call("to_double", {GuestRig::kOut, GuestRig::kIn, 3});
    host::to_double(widened.data(), singles.data(), 3);
    for (size_t i = 0; i < widened.size(); ++i)
        EXPECT_EQ(rig.get<u64>(GuestRig::kOut + 8 * static_cast<u32>(i)), std::bit_cast<u64>(widened[i]));

    for (auto [x, y] : {std::pair{1.0, 2.0}, {2.0, 2.0}, {-3.5, -7.25}}) {
        rig.put(GuestRig::kIn, std::vector<double>{x, y});
        EXPECT_EQ(static_cast<int>(call("dcompare", {GuestRig::kIn, GuestRig::kIn + 8})),
                  host::dcompare(&x, &y));
    }
}

TEST_F(InterpreterC, PairTransfersKeepMemoryOrder) {
    const std::vector<u32> words = {1, 2, 3, 4, 5, 6, 7, 8};
    rig.put_words(GuestRig::kIn, words);
    call("dcopy", {GuestRig::kOut, GuestRig::kIn, 4}, kPrSz);
    EXPECT_EQ(rig.words(GuestRig::kOut, 8), words);
    call("dswap", {GuestRig::kIn, GuestRig::kIn + 8}, kPrSz);
    EXPECT_EQ(rig.words(GuestRig::kIn, 4), (std::vector<u32>{3, 4, 1, 2}));
    call("drotate3", {GuestRig::kOut}, kPrSz);
    EXPECT_EQ(rig.words(GuestRig::kOut, 6), (std::vector<u32>{3, 4, 5, 6, 1, 2}));
}

}  // namespace
}  // namespace orvex::test
