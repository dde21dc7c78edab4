// Angle helpers with chosen constants: the vector angle per quadrant around a stubbed arc
// tangent, the wrap with its 32-bit period count, the quadrant and reference intervals.
#include <cmath>
#include <cstdint>
#include <limits>

#include "gen/tavun_part_08/angles.h"
#include "tests/gen/objects/objects_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kArcTangent = 0x8c0fc6a0;

class Angles : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        const std::pair<u32, float> constants[] = {
            {0x8c096ea4, 2.0f},   {0x8c096ea8, 0.3f},   {0x8c096eac, 180.0f}, {0x8c096f34, 4.0f},
            {0x8c096f38, 180.0f}, {0x8c096f3c, 0.1f},   {0x8c096f40, 360.0f}, {0x8c0970bc, 360.0f},
            {0x8c097010, 90.0f},  {0x8c097014, 180.0f}, {0x8c097048, 270.0f}, {0x8c09704c, 360.0f},
            {0x8c096fa0, 90.0f},  {0x8c096fa4, 180.0f}, {0x8c096fa8, 270.0f}, {0x8c097008, 360.0f},
            {0x8c09700c, 360.0f}, {0x8c096fac, -180.0f}};
        for (const auto& [at, v] : constants) mem.put_float(at, v);
    }
    float unary(sh4::GuestFn fn, float x) {
        ctx.fr[4] = x;
        EXPECT_TRUE(run(fn));
        return ctx.fr[0];
    }
};

TEST_F(Angles, VectorAngleByQuadrant) {
    constexpr float a = 1.2345f;
    StubResult atan_result;
    atan_result.fr0 = a;
    stubs.stub(kArcTangent, atan_result);
    const float t01 = float(std::trunc(a * 2.0f)), t23 = float(std::trunc(a * 4.0f));
    struct Case {
        float x, y, expected, argument;
    };
    const Case cases[] = {
        {3.0f, 4.0f, t01 * 0.3f, 4.0f / 3.0f},
        {-0.0f, 4.0f, t01 * 0.3f, INFINITY},  // negative zero is not negative
        {-5.0f, 0.0f, 180.0f - t01 * 0.3f, 0.0f},
        {-3.0f, -4.0f, std::fmaf(0.1f, t23, 180.0f), 4.0f / 3.0f},
        {3.0f, -4.0f, 360.0f - t23 * 0.1f, 4.0f / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        stubs.calls.clear();
        ctx.fr[4] = c.x;
        ctx.fr[5] = c.y;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c096dc2));
        EXPECT_EQ(ctx.fr[0], c.expected);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].fr[0], c.argument);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(Angles, VectorAngleOfTheOriginTruncatesANaN) {
    StubResult atan_result;
    atan_result.fr0 = std::numeric_limits<float>::quiet_NaN();
    stubs.stub(kArcTangent, atan_result);
    ctx.fr[4] = ctx.fr[5] = 0.0f;
    ASSERT_TRUE(run(fn_8c096dc2));
    EXPECT_TRUE(std::isnan(stubs.calls[0].fr[0]));
    EXPECT_EQ(ctx.fr[0], float(INT32_MIN) * 0.3f);
}

TEST_F(Angles, WrapBringsAnglesIntoOnePeriod) {
    const float huge = 1e12f, large = 1e10f;
    const u32 periods = u32(s32(large / 360.0f));
    struct Case {
        float x, expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f},     {359.5f, 359.5f}, {360.0f, 0.0f},  {725.0f, 5.0f},
        {-10.0f, 350.0f}, {-360.0f, 360.0f}, {-725.0f, 355.0f},
        {large, large - float(s32(periods * 360u))},         // product modulo 2^32
        {huge, huge - float(s32(u32(0x7fffffff) * 360u))},   // saturated count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(unary(fn_8c097050, c.x), c.expected);
    }
    EXPECT_TRUE(std::isnan(unary(fn_8c097050, std::nanf(""))));
}

TEST_F(Angles, QuadrantAndReferenceIntervals) {
    struct Case {
        float x;
        u32 quadrant;
        float reference;
    };
    const Case cases[] = {
        {-5.0f, 0, -5.0f},    {90.0f, 0, 90.0f},   {100.0f, 1, 80.0f},  {180.0f, 1, 0.0f},
        {200.0f, 2, 20.0f},   {270.0f, 2, 90.0f},  {300.0f, 3, 60.0f},  {360.0f, 3, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ctx.fr[4] = c.x;
        ASSERT_TRUE(run(fn_8c096fd6));
        EXPECT_EQ(ctx.r[0], c.quadrant);
        EXPECT_EQ(unary(fn_8c096f44, c.x), c.reference);
    }
    ctx.fr[4] = 361.0f;
    ASSERT_TRUE(run(fn_8c096fd6));
    EXPECT_EQ(ctx.r[0], 0u);
    ctx.fr[4] = std::nanf("");
    ASSERT_TRUE(run(fn_8c096fd6));
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(Angles, ReferenceAboveTheLastBoundReturnsTheFramesResultWord) {
    mem.put_float(ctx.r[15] - 8, 77.0f);  // what the result slot held before the call
    EXPECT_EQ(unary(fn_8c096f44, 400.0f), 77.0f);
}

}  // namespace
}  // namespace orvex::gen::test
