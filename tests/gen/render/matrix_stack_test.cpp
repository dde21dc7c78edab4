// Matrix stack and point transforms: push and pop bounds, the slot stores, and each composing
// operation on XMTRX and on a matrix in memory against the column-major products.
#include <gtest/gtest.h>

#include <array>

#include "gen/fpu.h"
#include "gen/records/matrix_stack.h"
#include "gen/tavun_part_00/matrix_stack.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ms = matrix_stack;
using Matrix = std::array<float, 16>;  // element (row i, column j) at 4j + i

constexpr u32 kWordCopy = 0x8c022b14;
constexpr u32 kGbr = 0x8c000000;
constexpr u32 kMatrixAt = 0x8c300000;
// Small integers keep every product and sum exact.
constexpr Matrix kM = {1, 2, 3, 0, -4, 5, 6, 0, 7, -8, 9, 0, 10, 11, -12, 1};
constexpr Matrix kDefault = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Matrix product(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) out[4 * j + i] += a[4 * k + i] * b[4 * j + k];
    return out;
}

class MatrixStack : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        ctx.gbr = kGbr;
        for (u32 k = 0; k < 16; ++k) mem.put_float(ms::kDefaultMatrix + 4 * k, kDefault[k]);
        stubs.allow(kWordCopy);
    }
    void init(u32 buffer, u32 n) {
        ctx.r[4] = buffer;
        ctx.r[5] = n;
        ASSERT_TRUE(run(fn_8c01324c));
    }
    u32 call_r0(sh4::GuestFn fn) {
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    void set_xmtrx(const Matrix& m) {
        for (u32 k = 0; k < 16; ++k) ctx.xf[k] = m[k];
    }
    Matrix xmtrx() const {
        Matrix m;
        for (u32 k = 0; k < 16; ++k) m[k] = ctx.xf[k];
        return m;
    }
    void put_matrix(u32 at, const Matrix& m) {
        for (u32 k = 0; k < 16; ++k) mem.put_float(at + 4 * k, m[k]);
    }
    Matrix get_matrix(u32 at) const {
        Matrix m;
        for (u32 k = 0; k < 16; ++k) m[k] = mem.get_float(at + 4 * k);
        return m;
    }
    // Runs `fn` on M (XMTRX or the matrix at kMatrixAt) = kM and answers the new M; on the other
    // one nothing changes, and neither do fr12-fr15.
    Matrix compose(sh4::GuestFn fn, bool in_memory) {
        const Matrix other = {9, 9, 9, 9, 8, 8, 8, 8, 7, 7, 7, 7, 6, 6, 6, 6};
        put_matrix(kMatrixAt, in_memory ? kM : other);
        set_xmtrx(in_memory ? other : kM);
        ctx.r[4] = in_memory ? kMatrixAt : 0;
        for (unsigned n = 12; n < 16; ++n) ctx.fr[n] = float(n) + 0.5f;
        const sh4::Ctx before = regs();
        mem.clear_logs();
        EXPECT_TRUE(run(fn));
        for (unsigned n = 12; n < 16; ++n) EXPECT_EQ(ctx.fr[n], before.fr[n]) << n;
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.fpscr, before.fpscr);
        EXPECT_EQ(in_memory ? xmtrx() : get_matrix(kMatrixAt), other);
        return in_memory ? get_matrix(kMatrixAt) : xmtrx();
    }
};

TEST_F(MatrixStack, InitialiseLaysOutWholeAlignedSlots) {
    struct Case {
        u32 buffer, n;
        u32 bottom, limit;
    };
    const Case cases[] = {
        {0x8c200000, 32, 0x8c200000, 0x8c200000 + 31 * 64},
        {0x8c200004, 32, 0x8c200020, 0x8c200020 + 30 * 64},  // one slot fewer
        {0x8c200020, 1, 0x8c200020, 0x8c200020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buffer);
        fill_registers();
        const sh4::Ctx before = regs();
        set_xmtrx(kM);
        init(c.buffer, c.n);
        EXPECT_EQ(mem.get32(kGbr + ms::kBottom), c.bottom);
        EXPECT_EQ(mem.get32(kGbr + ms::kTop), c.bottom);
        EXPECT_EQ(mem.get32(kGbr + ms::kLimit), c.limit);
        EXPECT_EQ(get_matrix(c.bottom), kDefault);
        EXPECT_EQ(xmtrx(), kDefault);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(MatrixStack, PushAndPopStopAtTheBufferEnds) {
    struct Case {
        u32 buffer, n, pushes;
    };
    for (const Case& c : {Case{0x8c200000, 4, 3}, Case{0x8c200010, 4, 2}, Case{0x8c200000, 1, 0}}) {
        SCOPED_TRACE(c.buffer + c.n);
        init(c.buffer, c.n);
        mem.clear_logs();
        EXPECT_EQ(call_r0(fn_8c013188), 0u);
        EXPECT_EQ(xmtrx(), kDefault);
        for (u32 k = 0; k < c.pushes; ++k) {
            Matrix m = kM;
            m[12] = float(k);
            set_xmtrx(m);
            EXPECT_EQ(call_r0(fn_8c0131b8), 1u) << k;
        }
        const u32 top = mem.get32(kGbr + ms::kTop);
        EXPECT_EQ(call_r0(fn_8c0131b8), 0u);
        EXPECT_EQ(mem.get32(kGbr + ms::kTop), top);
        for (const StoreRecord& s : mem.stores) {
            if (s.address == kGbr + ms::kTop) continue;
            EXPECT_LT(s.address, c.buffer + 64 * c.n);
            EXPECT_GE(s.address, c.buffer);
        }
        for (u32 k = c.pushes; k-- > 0;) {
            set_xmtrx(kDefault);
            EXPECT_EQ(call_r0(fn_8c013188), 1u) << k;
            EXPECT_EQ(xmtrx()[12], float(k));
        }
        set_xmtrx(kM);
        EXPECT_EQ(call_r0(fn_8c013188), 0u);
        EXPECT_EQ(xmtrx(), kM);
    }
}

TEST_F(MatrixStack, PushAllocatesTheLinesThenStoresPairsFromTheEnd) {
    init(0x8c200000, 4);
    set_xmtrx(kM);
    mem.clear_logs();
    EXPECT_EQ(run_cycles(fn_8c0131b8), 1u + 2 + 1 + 2 + 16 + 2);
    const u32 slot = 0x8c200040;
    std::vector<StoreRecord> expected = {{kGbr + ms::kTop, 4, slot, 0x8c0131b8},
                                         {slot, 4, slot, 0x8c0131b8},
                                         {slot + 32, 4, slot + 32, 0x8c0131b8}};
    for (int p = 7; p >= 0; --p)
        for (u32 k : {u32(2 * p), u32(2 * p + 1)})
            expected.push_back({slot + 4 * k, 4, fpu::bits(kM[k]), 0x8c0131b8});
    EXPECT_EQ(mem.stores, expected);
    EXPECT_EQ(xmtrx(), kM);
}

TEST_F(MatrixStack, PushTranslatePopRestoresXmtrx) {
    init(0x8c200000, 4);
    set_xmtrx(kM);
    EXPECT_EQ(call_r0(fn_8c0131b8), 1u);
    ctx.r[4] = 0;
    ctx.fr[4] = 3, ctx.fr[5] = -2, ctx.fr[6] = 0.25f;
    ASSERT_TRUE(run(fn_8c0133ec));
    EXPECT_NE(xmtrx(), kM);
    EXPECT_EQ(call_r0(fn_8c013188), 1u);
    EXPECT_EQ(xmtrx(), kM);
}

TEST_F(MatrixStack, ResetTouchesOnlyTheSelectedMatrix) {
    for (bool in_memory : {false, true}) {
        SCOPED_TRACE(in_memory);
        EXPECT_EQ(compose(fn_8c013454, in_memory), kDefault);
        if (in_memory) {
            ASSERT_EQ(mem.stores.size(), 16u);
            for (u32 k = 0; k < 16; ++k) EXPECT_EQ(mem.stores[k].address, kMatrixAt + 4 * k);
        } else {
            EXPECT_TRUE(mem.stores.empty());
        }
    }
}

TEST_F(MatrixStack, ComposingMultipliesOnTheRight) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        float a, b, c;  // fr4-fr6
        u32 angle;      // r5
        Matrix right;   // M is multiplied by this
    };
    const Case cases[] = {
        {"translate", fn_8c0133ec, 3, -2, 5, 0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, -2, 5, 1}},
        {"translate by 0", fn_8c0133ec, 0, 0, 0, 0, kDefault},
        {"scale", fn_8c01334c, 2, -3, 0.5f, 0, {2, 0, 0, 0, 0, -3, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1}},
        {"scale by 1", fn_8c01334c, 1, 1, 1, 0, kDefault},
        {"rotate by 0", fn_8c0132b0, 0, 0, 0, 0, kDefault},
        {"rotate by a full turn", fn_8c0132b0, 0, 0, 0, 0x10000, kDefault},
        {"rotate, upper bits ignored", fn_8c0132b0, 0, 0, 0, 0x7fff8000,
         {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        for (bool in_memory : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (in_memory ? " in memory" : " on XMTRX"));
            ctx.fr[4] = c.a, ctx.fr[5] = c.b, ctx.fr[6] = c.c;
            ctx.r[5] = c.angle;
            EXPECT_EQ(compose(c.fn, in_memory), product(kM, c.right));
        }
    }
}

TEST_F(MatrixStack, QuarterTurnMovesColumnOneIntoColumnZero) {
    for (bool in_memory : {false, true}) {
        SCOPED_TRACE(in_memory);
        ctx.r[5] = 0x4000;
        const Matrix m = compose(fn_8c0132b0, in_memory);
        for (u32 i = 0; i < 4; ++i) {
            EXPECT_NEAR(m[i], kM[4 + i], 1e-5) << i;
            EXPECT_NEAR(m[4 + i], -kM[i], 1e-5) << i;
            EXPECT_EQ(m[8 + i], kM[8 + i]);
            EXPECT_EQ(m[12 + i], kM[12 + i]);
        }
    }
}

TEST_F(MatrixStack, RotationInMemoryStoresFromOffset28Down) {
    ctx.r[5] = 0x2000;
    compose(fn_8c0132b0, true);
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kMatrixAt && s.address < kMatrixAt + 64) order.push_back(s.address - kMatrixAt);
    EXPECT_EQ(order, (std::vector<u32>{28, 24, 20, 16, 12, 8, 4, 0}));
}

TEST_F(MatrixStack, ScaleKeepsTheTranslationOfATranslate) {
    for (bool in_memory : {false, true}) {
        SCOPED_TRACE(in_memory);
        ctx.fr[4] = 4, ctx.fr[5] = 4, ctx.fr[6] = 4;
        const Matrix translated = compose(fn_8c0133ec, in_memory);
        put_matrix(kMatrixAt, translated);
        set_xmtrx(translated);
        ctx.fr[4] = 2, ctx.fr[5] = 3, ctx.fr[6] = 5;
        ASSERT_TRUE(run(fn_8c01334c));
        const Matrix scaled = in_memory ? get_matrix(kMatrixAt) : xmtrx();
        for (u32 i = 12; i < 16; ++i) EXPECT_EQ(scaled[i], translated[i]);
    }
}

TEST_F(MatrixStack, PointTransformWritesThreeComponents) {
    const u32 point = 0x8c301000, out = 0x8c302000;
    mem.put_float(point, 2), mem.put_float(point + 4, -1), mem.put_float(point + 8, 3);
    mem.put32(out + 12, 0xcafef00d);
    for (bool in_memory : {false, true}) {
        SCOPED_TRACE(in_memory);
        ctx.r[5] = point;
        ctx.r[6] = out;
        compose(fn_8c0131f0, in_memory);
        // (2, -1, 3, 1) against the columns of kM.
        const float expected[3] = {2 * 1 + 4 + 21 + 10, 2 * 2 - 5 - 24 + 11, 2 * 3 - 6 + 27 - 12};
        std::vector<u32> written;
        for (const StoreRecord& s : mem.stores) written.push_back(s.address);
        EXPECT_EQ(written, (std::vector<u32>{out, out + 4, out + 8}));
        for (u32 i = 0; i < 3; ++i) EXPECT_EQ(mem.get_float(out + 4 * i), expected[i]) << i;
        EXPECT_EQ(mem.get32(out + 12), 0xcafef00du);
    }
}

}  // namespace
}  // namespace orvex::gen::test
