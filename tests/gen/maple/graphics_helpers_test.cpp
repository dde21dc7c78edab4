// Graphics helpers: the quaternion blend against a reference built from fmaf, its sign choice
// and degenerate input, the version record, and both bank-pair allocations (sizes, the two
// views, failures that leave the outputs alone).
#include <bit>
#include <cmath>

#include "gen/tavun_part_04/graphics_helpers.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kA = 0x8c300000, kB = 0x8c300010, kOut = 0x8c300020;
constexpr u32 kOut0 = 0x8c300100, kOut1 = 0x8c300104;
constexpr u32 kAllocate = 0x8c040960, kAllocatePositioned = 0x8c058ac0, kTo32BitView = 0x8c058b00;

using Quat = std::array<float, 4>;

// The blend as the routine computes it, in single precision with fused multiply-adds.
Quat reference_blend(const Quat& a, const Quat& b, float t) {
    const float s = 1.0f - t;
    float d = a[1] * b[1];
    d = fmaf(a[0], b[0], d);
    d = fmaf(a[2], b[2], d);
    d = fmaf(a[3], b[3], d);
    Quat q;
    for (int k = 0; k < 4; ++k) q[k] = d > 0.0f ? s * a[k] + t * b[k] : s * a[k] - t * b[k];
    float m = q[1] * q[1];
    m = fmaf(q[0], q[0], m);
    m = fmaf(q[2], q[2], m);
    m = fmaf(q[3], q[3], m);
    const float r = 1.0f / sqrtf(m);
    for (float& v : q) v *= r;
    return q;
}

// 64-bit-view texture offset to 32-bit-view offset.
u32 to_32bit_view(u32 a) {
    u32 v = ((a >> 3) << 2) | (a & 3);
    if (a & 4) v += 0x400000;
    if (a >= 0x800000) v += 0x400000;
    return v;
}

class GraphicsHelpers : public MapleTest {
protected:
    Quat blend(const Quat& a, const Quat& b, float t, u32 out = kOut) {
        for (int k = 0; k < 4; ++k) {
            mem.put_float(kA + 4 * k, a[k]);
            mem.put_float(kB + 4 * k, b[k]);
        }
        ctx.fr[4] = t;
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        ctx.r[6] = out;
        EXPECT_TRUE(run(fn_8c052aa8));
        return {mem.get_float(out), mem.get_float(out + 4), mem.get_float(out + 8),
                mem.get_float(out + 12)};
    }
    void allocator(u32 target, u32 result, u32 offset) {
        stubs.stub(target, {.action = [=](sh4::Ctx& c, Memory& m) {
                       if (result == 0) m.write32(c.r[6], offset);
                       c.r[0] = result;
                   }});
        stubs.stub(kTo32BitView,
                   {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = to_32bit_view(c.r[4]); }});
        stubs.install();
    }
};

TEST_F(GraphicsHelpers, BlendMatchesTheFusedReferenceBitForBit) {
    struct Case {
        const char* name;
        Quat a, b;
        float t;
    };
    const Case cases[] = {
        {"t = 0 gives A normalised", {1, 2, 3, 4}, {0.5f, 0.1f, -0.2f, 0.7f}, 0.0f},
        {"t = 1, positive dot: B normalised", {1, 2, 3, 4}, {0.5f, 0.1f, 0.2f, 0.7f}, 1.0f},
        {"t = 1, negative dot: -B normalised", {1, 2, 3, 4}, {-0.5f, -0.1f, 0.2f, -0.7f}, 1.0f},
        {"halfway", {0.1f, 0.7f, -0.3f, 0.64f}, {0.33f, -0.21f, 0.8f, 0.45f}, 0.5f},
        {"a small step", {0.001f, 0.999f, 0.02f, 0.03f}, {0.002f, 0.998f, 0.01f, 0.05f}, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quat got = blend(c.a, c.b, c.t);
        const Quat want = reference_blend(c.a, c.b, c.t);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(std::bit_cast<u32>(got[k]), std::bit_cast<u32>(want[k])) << k;
        EXPECT_EQ(ctx.r[0], 12u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(GraphicsHelpers, BlendTakesTheNearerSignAndKeepsItsFrame) {
    EXPECT_EQ(blend({0, 0, 0, 1}, {0, 0, 0, 1}, 0.5f), (Quat{0, 0, 0, 1}));
    EXPECT_EQ(blend({0, 0, 0, 1}, {0, 0, 0, -1}, 0.5f), (Quat{0, 0, 0, 1}));
    // The output may be A itself: every input is read before the first store.
    const Quat in_place = blend({0.1f, 0.7f, -0.3f, 0.64f}, {0.33f, -0.21f, 0.8f, 0.45f}, 0.5f, kA);
    EXPECT_EQ(in_place,
              reference_blend({0.1f, 0.7f, -0.3f, 0.64f}, {0.33f, -0.21f, 0.8f, 0.45f}, 0.5f));
    // Intermediate values live in 24 bytes below the caller's stack pointer.
    for (const StoreRecord& s : mem.stores)
        if (s.address < kA) {
            EXPECT_GE(s.address, kStackTop - 24);
            EXPECT_LT(s.address, kStackTop);
        }
}

TEST_F(GraphicsHelpers, BlendOfZeroQuaternionsIsNotFinite) {
    for (float v : blend({0, 0, 0, 0}, {0, 0, 0, 0}, 0.5f)) EXPECT_FALSE(std::isfinite(v));
}

TEST_F(GraphicsHelpers, VersionRecord) {
    ASSERT_TRUE(call(fn_8c052ba0, 0));
    EXPECT_EQ(ctx.r[0], 0xeeeeu);
    EXPECT_TRUE(mem.stores.empty());
    ASSERT_TRUE(call(fn_8c052ba0, kOut));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{kOut, 4, 16, 0x8c052ba0},
                                                    {kOut + 4, 4, 0x05030002, 0x8c052ba0},
                                                    {kOut + 8, 4, 0x08000000, 0x8c052ba0}}));
}

TEST_F(GraphicsHelpers, BankPairsAskForBothHalvesAndSplitTheViews) {
    struct Case {
        u32 size, asked, offset, bank0, bank1;
    };
    const Case cases[] = {
        {96, 192, 0x100, 0x80, 0x400080},
        {100, 256, 0x100, 0x80, 0x400080},
        {1, 64, 0x800000, 0x800000, 0xc00000},
        {31, 64, 0x8, 0x4, 0x400004},
        {0, 0, 0x0, 0x0, 0x400000},
    };
    struct Variant {
        sh4::GuestFn fn;
        u32 allocator;
    };
    for (const Variant& v :
         {Variant{fn_8c052be0, kAllocate}, Variant{fn_8c052c60, kAllocatePositioned}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.size);
            stubs.calls.clear();
            allocator(v.allocator, 0, c.offset);
            const sh4::Ctx before = regs();
            ASSERT_TRUE(call(v.fn, c.size, kOut0, kOut1));
            EXPECT_EQ(ctx.r[0], 0u);
            const auto calls = stubs.calls_to(v.allocator);
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].r[0], 2u);
            EXPECT_EQ(calls[0].r[1], c.asked);
            if (v.fn == fn_8c052c60) EXPECT_EQ(calls[0].r[2], kOut0);
            EXPECT_EQ(mem.get32(kOut0), c.bank0);
            EXPECT_EQ(mem.get32(kOut1), c.bank1);
            for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
            EXPECT_EQ(ctx.r[15], kStackTop);
        }
    }
}

TEST_F(GraphicsHelpers, AFailedAllocationLeavesTheOutputs) {
    mem.put32(kOut0, 0x1111);
    mem.put32(kOut1, 0x2222);
    allocator(kAllocate, 3, 0);
    ASSERT_TRUE(call(fn_8c052be0, 64, kOut0, kOut1));
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(mem.get32(kOut0), 0x1111u);
    EXPECT_EQ(mem.get32(kOut1), 0x2222u);
    // The positioned form clears out0 for the allocator first.
    allocator(kAllocatePositioned, 3, 0);
    ASSERT_TRUE(call(fn_8c052c60, 64, kOut0, kOut1));
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(mem.get32(kOut0), 0u);
    EXPECT_EQ(mem.get32(kOut1), 0x2222u);
    EXPECT_TRUE(stubs.calls_to(kTo32BitView).empty());
}

}  // namespace
}  // namespace orvex::gen::test
