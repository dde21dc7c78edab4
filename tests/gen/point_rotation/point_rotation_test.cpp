// Point rotation about a pivot: the calls' angles, the rotation's single-precision steps with
// their single roundings, and the output cleared first (aliasing with the point or the pivot).
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "gen/tavun_part_12/point_rotation.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kPivot = 0x8c300000, kPoint = 0x8c300010, kAngles = 0x8c300020, kOut = 0x8c300030;
constexpr u32 kScale = 0x8c0d1488, kSine = 0x8c013518, kCosine = 0x8c0134c0;

using Vec = std::array<float, 3>;

// The stubs' sine and cosine of a 16-bit angle: exact binary fractions, so expected values do
// not depend on a library.
float sine(u32 a) { return a == 0 ? 0.0f : float(a & 0xff) / 256.0f; }
float cosine(u32 a) { return a == 0 ? 1.0f : 1.0f - float(a & 0xff) / 512.0f; }

// The rotation as stated: products rounded singly, the FMAC sums rounded once.
Vec rotated(Vec p, Vec q, std::array<u32, 3> a) {
    const float s0 = sine(a[0]), c0 = cosine(a[0]), s1 = sine(a[1]), c1 = cosine(a[1]);
    const float s2 = sine(a[2]), c2 = cosine(a[2]);
    const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
    const float a1 = dy * c0, b1 = dz * s0;
    const float y1 = a1 - b1;
    const float z1 = std::fmaf(s0, dy, dz * c0);
    const float x2 = std::fmaf(s1, z1, dx * c1);
    const float a2 = z1 * c1, b2 = dx * s1;
    const float z2 = a2 - b2;
    const float a3 = x2 * c2, b3 = y1 * s2;
    const float x3 = a3 - b3;
    const float y3 = std::fmaf(s2, x2, y1 * c2);
    return {x3, y3, z2};
}

class PointRotation : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        StubResult s;
        s.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = sine(c.r[4]); };
        stubs.stub(kSine, s);
        StubResult k;
        k.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = cosine(c.r[4]); };
        stubs.stub(kCosine, k);
        mem.put_float(kScale, 2.0f);
    }
    void put(u32 at, Vec v) {
        for (u32 i = 0; i < 3; ++i) mem.put_float(at + 4 * i, v[i]);
    }
    Vec get(u32 at) const { return {mem.get_float(at), mem.get_float(at + 4), mem.get_float(at + 8)}; }
    void rotate(std::array<s32, 3> angles, u32 pivot = kPivot, u32 point = kPoint, u32 out = kOut) {
        for (u32 i = 0; i < 3; ++i) mem.put32(kAngles + 4 * i, u32(angles[i]));
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = pivot;
        ctx.r[5] = point;
        ctx.r[6] = kAngles;
        ctx.r[7] = out;
        before = regs();
        ASSERT_TRUE(run(fn_8c0d130c));
    }
    sh4::Ctx before{};
};

TEST_F(PointRotation, RotatesTheDifferenceAndAddsThePivot) {
    struct Case {
        const char* name;
        Vec p, q;
        std::array<s32, 3> angles;  // scaled by 2 for the calls
    };
    const Case cases[] = {
        {"no rotation", {1.5f, -2.25f, 3.0f}, {0.1f, 7.3f, -9.9f}, {0, 0, 0}},
        {"about x", {1, 2, 3}, {4, -5, 6.5f}, {32, 0, 0}},
        {"about y", {1, 2, 3}, {4, -5, 6.5f}, {0, 40, 0}},
        {"about z", {1, 2, 3}, {4, -5, 6.5f}, {0, 0, 50}},
        {"all three", {0.3f, -1.7f, 2.9f}, {10.1f, 3.3f, -4.4f}, {17, 33, 101}},
        {"negative angles", {0, 0, 0}, {1, 1, 1}, {-3, -64, -100}},
        {"point on the pivot", {2, 3, 4}, {2, 3, 4}, {17, 33, 101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(kPivot, c.p);
        put(kPoint, c.q);
        rotate(c.angles);
        std::array<u32, 3> a;
        for (u32 i = 0; i < 3; ++i) a[i] = u32(c.angles[i] * 2) & 0xffff;
        const Vec r = rotated(c.p, c.q, a);
        const Vec out = get(kOut);
        for (u32 i = 0; i < 3; ++i) EXPECT_EQ(out[i], r[i] + c.p[i]) << i;
        if (c.q == c.p) EXPECT_EQ(out, c.p);
        ASSERT_EQ(stubs.calls.size(), 6u);
        const u32 targets[] = {kSine, kCosine};
        for (u32 n = 0; n < 6; ++n) {
            EXPECT_EQ(stubs.calls[n].target, targets[n % 2]) << n;
            EXPECT_EQ(stubs.calls[n].r[0], a[n / 2]) << n;
        }
        // The output's three words are cleared before anything else is written there.
        ASSERT_GE(mem.stores.size(), 8u);
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(mem.stores[5 + i].address, kOut + 4 * i);
            EXPECT_EQ(mem.stores[5 + i].value, 0u);
        }
        EXPECT_EQ(ctx.r[15], before.r[15]);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

TEST_F(PointRotation, AngleWrapsToSixteenBitsAndTruncates) {
    mem.put_float(kScale, 0.75f);
    put(kPivot, {0, 0, 0});
    put(kPoint, {1, 2, 3});
    rotate({0x18003, -5, 0x7fffffff});
    ASSERT_EQ(stubs.calls.size(), 6u);
    EXPECT_EQ(stubs.calls[0].r[0], 0x2002u);  // 73730.25 -> 73730 = 0x12002
    EXPECT_EQ(stubs.calls[2].r[0], 0xfffdu);  // -3.75 -> -3
    EXPECT_EQ(stubs.calls[4].r[0], u32(s32(float(0x7fffffff) * 0.75f)) & 0xffff);
}

TEST_F(PointRotation, OutputOnThePointOrThePivot) {
    const Vec p{1, 2, 3}, q{5, -1, 2};
    const std::array<s32, 3> angles{17, 33, 101};
    std::array<u32, 3> a;
    for (u32 i = 0; i < 3; ++i) a[i] = u32(angles[i] * 2) & 0xffff;
    // On the point: the point reads as zero, so the difference is -P.
    put(kPivot, p);
    put(kPoint, q);
    rotate(angles, kPivot, kPoint, kPoint);
    Vec r = rotated(p, {0, 0, 0}, a);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(mem.get_float(kPoint + 4 * i), r[i] + p[i]) << i;
    // On the pivot: the difference is Q and each component ends doubled.
    put(kPivot, p);
    put(kPoint, q);
    rotate(angles, kPivot, kPoint, kPivot);
    r = rotated({0, 0, 0}, q, a);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(mem.get_float(kPivot + 4 * i), r[i] + r[i]) << i;
}

}  // namespace
}  // namespace orvex::gen::test
