// The determinant and the keyframe track samplers: bit-exact results against references in
// the same operation order, the lookup's arguments and answers, each blend's edge cases and the
// cubic sampler's neighbours and closing segment.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/fpu.h"
#include "gen/tavun_part_03/track_samplers.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

constexpr u32 kMatrix = 0x8c200000, kTrack = 0x8c210000, kOut = 0x8c220000;
constexpr u32 kLookup32 = 0x8c025b80, kLookup16 = 0x8c025c94, kSearch = 0x8c025b4e, kQuat = 0x8c052aa8;

class Samplers : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(0x8c0fc554 + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
    }
    float determinant(const float (&m)[16], bool xf) {
        for (int i = 0; i < 16; ++i) {
            mem.put_float(kMatrix + 4 * i, m[i]);
            ctx.xf[i] = m[i];
        }
        fill_registers();
        ctx.r[4] = xf ? 0 : kMatrix;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c03fcbc));
        for (int n = 5; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        for (int i = 0; i < 16; ++i) EXPECT_EQ(ctx.xf[i], before.xf[i]);
        EXPECT_EQ(ctx.fpscr, before.fpscr);
        EXPECT_TRUE(mem.stores.empty() || mem.stores.back().address >= kStackTop - 64);
        return ctx.fr[0];
    }
    // The lookup answers entries a and b and the fraction t.
    void lookup(u32 stub, u32 entry_size, u32 a, u32 b, float t) {
        stubs.stub(stub, {.action = [=](sh4::Ctx& c, Memory& m) {
                              m.write32(c.r[7], kTrack + entry_size * a);
                              m.write32(m.read32(c.r[15]), kTrack + entry_size * b);
                              m.write32(m.read32(c.r[15] + 4), fpu::bits(t));
                          }});
    }
    void sample(sh4::GuestFn fn, u32 count = 5, float time = 7.0f) {
        fill_registers();
        ctx.r[4] = kTrack;
        ctx.r[5] = count;
        ctx.r[6] = kOut;
        ctx.fr[4] = time;
        ctx.fr[12] = 12.5f;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.fr[12], 12.5f);
        EXPECT_EQ(ctx.pr, before.pr);
    }
};

float reference_determinant(const float (&v)[16]) {
    auto m = [&](int i, int j) { return v[4 * i + j]; };
    const float a = m(2, 2) * m(3, 3) - m(2, 3) * m(3, 2);
    const float b = m(2, 1) * m(3, 2) - m(2, 2) * m(3, 1);
    const float c = m(2, 3) * m(3, 0) - m(2, 0) * m(3, 3);
    const float d = m(2, 0) * m(3, 1) - m(2, 1) * m(3, 0);
    const float ne = m(2, 1) * m(3, 3) - m(2, 3) * m(3, 1);
    const float nf = m(2, 2) * m(3, 0) - m(2, 0) * m(3, 2);
    const float c0 = (m(1, 1) * a - m(1, 2) * ne) + m(1, 3) * b;
    const float c1 = (m(1, 0) * a + m(1, 2) * c) - m(1, 3) * nf;
    const float c2 = (m(1, 1) * c + m(1, 0) * ne) + m(1, 3) * d;
    const float c3 = (m(1, 0) * b + m(1, 1) * nf) + m(1, 2) * d;
    return (m(0, 0) * c0 - m(0, 1) * c1) + (m(0, 2) * c2 - m(0, 3) * c3);
}

TEST_F(Samplers, Determinant) {
    struct Case {
        const char* what;
        float m[16];
        float det;
    };
    const Case cases[] = {
        {"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1.0f},
        {"diagonal", {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5}, 120.0f},
        {"two equal rows", {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 9, 1, 2, 7}, 0.0f},
        {"integers", {2, 1, 0, 3, 1, 4, 2, 0, 0, 2, 5, 1, 3, 0, 1, 6}, NAN},
        {"rows 0 and 1 swapped", {1, 4, 2, 0, 2, 1, 0, 3, 0, 2, 5, 1, 3, 0, 1, 6}, NAN},
        {"fractions", {0.1f, 0.7f, 1.3f, -2.2f, 3.3f, 0.25f, -1.75f, 0.6f, 2.9f, -0.4f, 0.35f, 1.1f, -0.8f, 2.6f, 0.05f, 4.4f}, NAN},
    };
    float integers = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float mem_det = determinant(c.m, false);
        const float xf_det = determinant(c.m, true);
        EXPECT_EQ(fpu::bits(mem_det), fpu::bits(xf_det));
        EXPECT_EQ(fpu::bits(mem_det), fpu::bits(reference_determinant(c.m)));
        if (!std::isnan(c.det)) EXPECT_EQ(mem_det, c.det);
        if (std::string(c.what) == "integers") integers = mem_det;
        if (std::string(c.what) == "rows 0 and 1 swapped") EXPECT_EQ(mem_det, -integers);
    }
}

TEST_F(Samplers, TheLookupGetsItsArguments) {
    for (u32 i = 0; i < 5; ++i) mem.record(kTrack + 16 * i).word(0, 10 * i);
    lookup(kLookup32, 16, 1, 2, 0.25f);
    sample(fn_8c03fe52, 5, 17.5f);
    const StubCall call = stubs.calls_to(kLookup32)[0];
    EXPECT_EQ(call.r[0], kTrack);
    EXPECT_EQ(call.r[1], 16u);
    EXPECT_EQ(call.r[2], 5u);
    EXPECT_EQ(call.fr[0], 17.5f);
    EXPECT_EQ(call.stack[0], call.r[3] + 4) << "B's local above A's";
    EXPECT_EQ(call.stack[1], call.r[3] + 8);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Samplers, LinearBlend) {
    struct Case {
        float t;
        float a[3], b[3];
    };
    const Case cases[] = {{0.5f, {1, 2, 3}, {3, 2, -1}}, {0.0f, {1.1f, -7.25f, 3e-3f}, {9, 9, 9}},
                          {0.3f, {0.1f, 0.2f, 1e7f}, {0.7f, -0.9f, 1e7f + 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        for (u32 v = 0; v < 3; ++v) {
            mem.put_float(kTrack + 16 * 1 + 4 + 4 * v, c.a[v]);
            mem.put_float(kTrack + 16 * 2 + 4 + 4 * v, c.b[v]);
        }
        lookup(kLookup32, 16, 1, 2, c.t);
        mem.put32(kOut + 12, 0xdddddddd);
        sample(fn_8c03fe52);
        for (u32 v = 0; v < 3; ++v)
            EXPECT_EQ(fpu::bits(mem.get_float(kOut + 4 * v)), fpu::bits(std::fmaf(c.t, c.b[v] - c.a[v], c.a[v]))) << v;
        EXPECT_EQ(mem.get32(kOut + 12), 0xddddddddu);
    }
    lookup(kLookup32, 16, 1, 2, 0.5f);
    for (u32 v = 0; v < 3; ++v) {
        mem.put_float(kTrack + 16 + 4 + 4 * v, std::array{1.0f, 2.0f, 3.0f}[v]);
        mem.put_float(kTrack + 32 + 4 + 4 * v, std::array{3.0f, 2.0f, -1.0f}[v]);
    }
    sample(fn_8c03fe52);
    EXPECT_EQ(mem.get_float(kOut), 2.0f);
    EXPECT_EQ(mem.get_float(kOut + 4), 2.0f);
    EXPECT_EQ(mem.get_float(kOut + 8), 1.0f);
    // The two-float member.
    for (u32 v = 0; v < 2; ++v) {
        mem.put_float(kTrack + 12 * 0 + 4 + 4 * v, 1.0f + v);
        mem.put_float(kTrack + 12 * 3 + 4 + 4 * v, 3.0f + v);
    }
    lookup(kLookup32, 12, 0, 3, 0.5f);
    mem.put32(kOut + 8, 0xdddddddd);
    sample(fn_8c03fec8);
    EXPECT_EQ(mem.get_float(kOut), 2.0f);
    EXPECT_EQ(mem.get_float(kOut + 4), 3.0f);
    EXPECT_EQ(mem.get32(kOut + 8), 0xddddddddu);
}

TEST_F(Samplers, AngleBlend) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 lookup, size, stride;
        u32 a, b;
        float t;
        u32 out;
    };
    const Case cases[] = {
        {"s32 across the half-turn", fn_8c03ff26, kLookup32, 8, 4, 28672, u32(-28672), 0.5f, 32768},
        {"s32, t 0.75 of -3", fn_8c03ff26, kLookup32, 8, 4, 0, u32(-3), 0.75f, u32(-2)},
        {"s32x3", fn_8c03ff70, kLookup32, 16, 4, 100, 300, 0.25f, 150},
        {"s16 across the half-turn", fn_8c040090, kLookup16, 4, 2, 0x7000, 0x9000, 0.5f, 0x8000},
        {"s16x3", fn_8c03fffa, kLookup16, 8, 2, 0xfff0, 0x0010, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 key = c.lookup == kLookup32 ? 4 : 2;
        const u32 values = c.fn == fn_8c03ff70 || c.fn == fn_8c03fffa ? 3 : 1;
        for (u32 v = 0; v < values; ++v) {
            if (c.stride == 4) {
                mem.put32(kTrack + c.size * 1 + key + 4 * v, c.a);
                mem.put32(kTrack + c.size * 2 + key + 4 * v, c.b);
            } else {
                mem.put16(kTrack + c.size * 1 + key + 2 * v, u16(c.a));
                mem.put16(kTrack + c.size * 2 + key + 2 * v, u16(c.b));
            }
        }
        lookup(c.lookup, c.size, 1, 2, c.t);
        mem.put32(kOut + 12, 0xdddddddd);
        sample(c.fn);
        for (u32 v = 0; v < values; ++v) {
            if (c.stride == 4) EXPECT_EQ(mem.get32(kOut + 4 * v), c.out) << v;
            else EXPECT_EQ(mem.get16(kOut + 2 * v), u16(c.out)) << v;
        }
        EXPECT_EQ(mem.get32(kOut + 12), 0xddddddddu);
    }
}

TEST_F(Samplers, StepAndQuaternion) {
    mem.put16(kTrack + 4 * 3 + 2, 0x1111);
    mem.put16(kTrack + 4 * 0 + 2, 0x2222);
    for (const auto& [t, out] : {std::pair{1.0f, 0x1111}, std::pair{1.5f, 0x2222}, std::pair{0.2f, 0x1111}}) {
        lookup(kLookup16, 4, 3, 0, t);
        sample(fn_8c0400de);
        EXPECT_EQ(mem.get16(kOut), out) << t;
    }
    lookup(kLookup32, 20, 2, 3, 0.25f);
    stubs.stub(kQuat, returns(0x4242));
    sample(fn_8c03fe18);
    const StubCall blend = stubs.calls_to(kQuat)[0];
    EXPECT_EQ(blend.r[0], kTrack + 40 + 4);
    EXPECT_EQ(blend.r[1], kTrack + 60 + 4);
    EXPECT_EQ(blend.r[2], kOut);
    EXPECT_EQ(blend.fr[0], 0.25f);
    EXPECT_EQ(ctx.r[0], 0x4242u);
}

// The cubic sampler against a reference in the same operation order.
std::array<float, 3> cubic_reference(const std::vector<u32>& keys, const std::vector<std::array<float, 3>>& values,
                                     float time, float closing, float c0, float c1, float c2) {
    const u32 n = u32(keys.size());
    const u32 key = time < 2147483648.0f ? u32(s32(time)) : u32(s32(time - 4294967296.0f));
    u32 i1 = 0;
    for (u32 i = 0; i < n; ++i)
        if (keys[i] <= key) i1 = i;
    const u32 i0 = (i1 + n - 1) % n, i2 = (i1 + 1) % n, i3 = (i1 + 2) % n;
    const s32 dk = s32(keys[i2] - keys[i1]);
    const float length = dk >= 1 ? float(dk) : closing;
    float k1 = float(s32(keys[i1]));
    if (keys[i1] & 0x80000000u) k1 = k1 + 4294967296.0f;
    const float u = (time - k1) / length;
    const float u2 = u * u, a = u2 * 2.0f, u3 = u * u2;
    const float w0 = c0 * ((a - u) - u3), w1 = (u3 * c1 - u2 * c2) + 1.0f, w2 = (u * c0 - u3 * c1) + a,
                w3 = (u3 - u2) * c0;
    std::array<float, 3> out;
    for (int c = 0; c < 3; ++c) {
        float r = values[i1][c] * w1;
        r = std::fmaf(w0, values[i0][c], r);
        r = std::fmaf(w2, values[i2][c], r);
        out[c] = std::fmaf(w3, values[i3][c], r);
    }
    return out;
}

class Cubic : public Samplers {
protected:
    void SetUp() override {
        Samplers::SetUp();
        mem.put_float(0x8c10bb3c, 12.0f);
        mem.put_float(0x8c10bb40, 99.0f);
        mem.put_float(0x8c0402c8, -0.5f);
        mem.put_float(0x8c0402cc, 1.5f);
        mem.put_float(0x8c0402d0, 2.5f);
        // The binary search of the lookup routines: the last key not above r7, unsigned.
        stubs.stub(kSearch, {.action = [](sh4::Ctx& c, Memory& m) {
                                 u32 lo = 0, hi = c.r[6];
                                 while (hi - lo > 1) {
                                     const u32 mid = (lo + hi) / 2;
                                     if (c.r[7] < m.read32(c.r[4] + c.r[5] * mid)) hi = mid;
                                     else lo = mid;
                                 }
                                 c.r[0] = lo;
                             }});
    }
    void track(const std::vector<u32>& keys) {
        keys_ = keys;
        values_.clear();
        for (u32 i = 0; i < keys.size(); ++i) {
            values_.push_back({1.0f + i, 0.5f * i - 3.0f, 10.0f / (i + 1)});
            mem.put32(kTrack + 16 * i, keys[i]);
            for (int c = 0; c < 3; ++c) mem.put_float(kTrack + 16 * i + 4 + 4 * c, values_[i][c]);
        }
    }
    std::vector<u32> keys_;
    std::vector<std::array<float, 3>> values_;
};

TEST_F(Cubic, MatchesTheReference) {
    struct Case {
        std::vector<u32> keys;
        float time;
        u32 search_key;
    };
    const Case cases[] = {
        {{0, 10, 20, 30, 40}, 25.0f, 25},  {{0, 10, 20, 30, 40}, 45.0f, 45}, {{0, 10, 20, 30, 40}, 20.0f, 20},
        {{0, 10, 20, 30, 40}, 3.7f, 3},    {{5}, 8.0f, 8},                   {{0, 100, 3000000000u}, 3000000001.0f, 3000000000u},
        {{0, 10, 20}, -1.0f, 0xffffffffu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        track(c.keys);
        stubs.calls.clear();
        mem.put32(kOut + 12, 0xdddddddd);
        sample(fn_8c040130, u32(c.keys.size()), c.time);
        EXPECT_EQ(stubs.calls_to(kSearch)[0].r[3], c.search_key);
        EXPECT_EQ(stubs.calls_to(kSearch)[0].r[1], 16u);
        const auto expected = cubic_reference(c.keys, values_, c.time, 12.0f, -0.5f, 1.5f, 2.5f);
        for (int v = 0; v < 3; ++v) EXPECT_EQ(fpu::bits(mem.get_float(kOut + 4 * v)), fpu::bits(expected[v])) << v;
        EXPECT_EQ(mem.get32(kOut + 12), 0xddddddddu);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(Cubic, OnAKeyTheOutputIsThatEntry) {
    track({0, 10, 20, 30, 40});
    sample(fn_8c040130, 5, 20.0f);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(mem.get_float(kOut + 4 * v), values_[2][v]);
}

}  // namespace
}  // namespace orvex::gen::test
