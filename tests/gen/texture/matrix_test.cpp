// Matrix helpers: store, stack push, inverse, product and tangent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gen/tavun_part_01/matrix.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBlock = 0x8c300000, kOther = 0x8c300100, kGbr = 0x8c310000;
constexpr u32 kSlots = 0x8c320000;
constexpr u32 kDeterminant = 0x8c03fcbc;

u32 bits(float f) {
    u32 b;
    std::memcpy(&b, &f, 4);
    return b;
}
using M = std::array<float, 16>;
M identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

class Matrix : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        ctx.gbr = kGbr;
    }
    void put(u32 at, const M& m) {
        for (u32 k = 0; k < 16; ++k) mem.put_float(at + 4 * k, m[k]);
    }
    M get(u32 at) const {
        M m;
        for (u32 k = 0; k < 16; ++k) m[k] = mem.get_float(at + 4 * k);
        return m;
    }
    void set_xmtrx(const M& m) {
        for (u32 k = 0; k < 16; ++k) ctx.xf[k] = m[k];
    }
    M xmtrx() const {
        M m;
        for (u32 k = 0; k < 16; ++k) m[k] = ctx.xf[k];
        return m;
    }
    static void expect_bits(const M& got, const M& want) {
        for (u32 k = 0; k < 16; ++k) EXPECT_EQ(bits(got[k]), bits(want[k])) << "word " << k;
    }
    // The stack: slots from kSlots, `filled` pushed, room for `slots` in all.
    void stack(u32 filled, u32 slots) {
        mem.put32(kGbr + 384, kSlots);
        mem.put32(kGbr + 388, kSlots + 64 * filled);
        mem.put32(kGbr + 392, kSlots + 64 * (slots - 1));
    }
    // The determinant routine stands in with fr0 = `det`.
    void determinant(float det) {
        StubResult s;
        s.fr0 = det;
        stubs.stub(kDeterminant, s);
    }
};

M numbered() {
    M m;
    for (u32 k = 0; k < 16; ++k) m[k] = float(k) + 0.5f;
    m[3] = -0.0f;
    return m;
}

TEST_F(Matrix, StoreWritesXmtrxWordForWord) {
    set_xmtrx(numbered());
    ctx.r[4] = kBlock;
    ASSERT_TRUE(run(fn_8c024cdc));
    expect_bits(get(kBlock), numbered());
    EXPECT_EQ(ctx.r[4], kBlock);
    ASSERT_EQ(mem.stores.size(), 16u);
    EXPECT_EQ(mem.stores.front().address, kBlock + 60);  // XF15 first
}

TEST_F(Matrix, PushSavesAndLoads) {
    struct Case {
        const char* name;
        u32 filled, slots;
        bool load;
        u32 r0;
    };
    const Case cases[] = {
        {"push only", 1, 4, false, 1},
        {"push and load", 0, 4, true, 1},
        {"full", 3, 4, true, 0},
        {"single slot", 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack(c.filled, c.slots);
        for (u32 i = 0; i < 64 * 4; i += 4) mem.put32(kSlots + i, 0xeeeeeeee);
        set_xmtrx(numbered());
        put(kBlock, identity());
        mem.clear_logs();
        ctx.r[4] = c.load ? kBlock : 0;
        ASSERT_TRUE(run(fn_8c025600));
        EXPECT_EQ(ctx.r[0], c.r0);
        const u32 slot = kSlots + 64 * (c.filled + 1);
        if (c.r0 == 0) {
            EXPECT_TRUE(mem.stores.empty());
            expect_bits(xmtrx(), numbered());
            EXPECT_EQ(ctx.r[4], c.load ? kBlock : 0u);
            continue;
        }
        EXPECT_EQ(mem.get32(kGbr + 388), slot);
        expect_bits(get(slot), numbered());
        ASSERT_GE(mem.stores.size(), 3u);
        EXPECT_EQ(mem.stores[1], (StoreRecord{slot, 4, slot, 0x8c025600}));  // the claimed lines
        EXPECT_EQ(mem.stores[2], (StoreRecord{slot + 32, 4, slot + 32, 0x8c025600}));
        expect_bits(xmtrx(), c.load ? identity() : numbered());
        EXPECT_EQ(ctx.r[4], c.load ? kBlock + 64 : 0u);
    }
}

TEST_F(Matrix, Inverse) {
    M translation = identity();
    translation[12] = 3;
    translation[13] = -5;
    translation[14] = 0.5f;
    M translation_inverse = identity();
    translation_inverse[12] = -3;
    translation_inverse[13] = 5;
    translation_inverse[14] = -0.5f;
    M identity_inverse = identity();
    for (u32 k : {1, 3, 4, 6, 9, 11, 12, 14}) identity_inverse[k] = -0.0f;
    translation_inverse[1] = translation_inverse[3] = translation_inverse[4] = -0.0f;
    translation_inverse[6] = translation_inverse[9] = translation_inverse[11] = -0.0f;
    const M diag = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 0, 0, 0, 1};
    M diag_inverse = {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, 0, 0, 0, 1};
    for (u32 k : {1, 3, 4, 6, 9, 11, 12, 14}) diag_inverse[k] = -0.0f;
    struct Case {
        const char* name;
        M m;
        float det;
        M want;
    };
    const Case cases[] = {
        {"identity", identity(), 1, identity_inverse},
        {"diagonal", diag, 64, diag_inverse},
        {"translation", translation, 1, translation_inverse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        determinant(c.det);
        // As a block: XMTRX stays.
        put(kBlock, c.m);
        set_xmtrx(numbered());
        ctx.r[4] = kBlock;
        ASSERT_TRUE(run(fn_8c024d08));
        EXPECT_EQ(ctx.r[0], 1u);
        expect_bits(get(kBlock), c.want);
        expect_bits(xmtrx(), numbered());
        EXPECT_EQ(stubs.calls.back().r[0], kBlock);
        // As XMTRX: the same bits, memory untouched.
        set_xmtrx(c.m);
        mem.clear_logs();
        ctx.r[4] = 0;
        ASSERT_TRUE(run(fn_8c024d08));
        expect_bits(xmtrx(), c.want);
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
    }
}

TEST_F(Matrix, ZeroDeterminantFills) {
    mem.put_float(0x8c024d40, 123.0f);
    for (float det : {0.0f, -0.0f}) {
        determinant(det);
        put(kBlock, numbered());
        ctx.r[4] = kBlock;
        ASSERT_TRUE(run(fn_8c024d08));
        EXPECT_EQ(ctx.r[0], 0u);
        for (u32 k = 0; k < 16; ++k) EXPECT_EQ(mem.get_float(kBlock + 4 * k), 123.0f);
        set_xmtrx(numbered());
        ctx.r[4] = 0;
        ASSERT_TRUE(run(fn_8c024d08));
        for (u32 k = 0; k < 16; ++k) EXPECT_EQ(ctx.xf[k], 123.0f);
    }
}

TEST_F(Matrix, Product) {
    M s = identity();
    s[0] = 1;
    s[4] = std::ldexp(1.0f, -15);
    s[8] = -1;
    M v = identity();
    v[0] = 1;
    v[1] = std::ldexp(1.0f, -15);
    v[2] = 1;
    v[3] = 0;
    // Block mode: word 0 is formed in double, 2^-30, not 0.
    put(kBlock, v);
    put(kOther, s);
    set_xmtrx(numbered());
    ctx.fr[12] = 12.5f;
    ctx.r[4] = kBlock;
    ctx.r[5] = kOther;
    ASSERT_TRUE(run(fn_8c025510));
    EXPECT_EQ(mem.get_float(kBlock), std::ldexp(1.0f, -30));
    expect_bits(xmtrx(), numbered());
    EXPECT_EQ(ctx.fr[12], 12.5f);
    EXPECT_EQ(ctx.r[5], kOther + 64);
    // Identity leaves a target of finite nonzero elements; the target as its own S squares it.
    M nonzero = numbered();
    nonzero[3] = -7.25f;
    put(kBlock, nonzero);
    put(kOther, identity());
    ctx.r[4] = kBlock;
    ctx.r[5] = kOther;
    ASSERT_TRUE(run(fn_8c025510));
    expect_bits(get(kBlock), nonzero);
    const M a = {1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    put(kBlock, a);
    ctx.r[4] = kBlock;
    ctx.r[5] = kBlock;
    ASSERT_TRUE(run(fn_8c025510));
    EXPECT_EQ(mem.get_float(kBlock + 4), 4.0f);  // (A x A) word 1
    // XMTRX mode: XMTRX := S x XMTRX, fr0-fr11 = s0-s11.
    set_xmtrx(v);
    put(kOther, s);
    mem.clear_logs();
    ctx.r[4] = 0;
    ctx.r[5] = kOther;
    ASSERT_TRUE(run(fn_8c025510));
    EXPECT_EQ(ctx.xf[0], std::ldexp(1.0f, -30));
    for (u32 k = 0; k < 12; ++k) EXPECT_EQ(bits(ctx.fr[k]), bits(s[k])) << k;
    EXPECT_TRUE(mem.stores.empty());
}

TEST_F(Matrix, Tangent) {
    struct Case {
        u32 angle;
        float tangent;
        u32 r4;
    };
    const float inf = INFINITY;
    const Case cases[] = {
        {0, 0.0f, 0},           {0x8000, 0.0f, 0x8000},  {0x2000, 1.0f, 0x2000},
        {0xe000, -1.0f, 0xe000}, {0x4000, -inf, 0x4000}, {0xc000, -inf, 0xc000},
        {0x14000, -inf, 0x4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ctx.r[4] = c.angle;
        ASSERT_TRUE(run(fn_8c025664));
        EXPECT_EQ(bits(ctx.fr[0]), bits(c.tangent));
        EXPECT_EQ(ctx.r[4], c.r4);
        EXPECT_EQ(ctx.fpul, c.r4);
    }
    ctx.r[4] = 0x4000;
    ASSERT_TRUE(run(fn_8c025664));
    EXPECT_EQ(bits(ctx.fr[1]), bits(-0.0f));
}

}  // namespace
}  // namespace orvex::gen::test
