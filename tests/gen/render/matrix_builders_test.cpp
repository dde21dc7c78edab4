// Matrix builders: each factor multiplied in front of XMTRX, the matrix stack left as it was
// (or one entry deeper when it was empty), the camera placement and position, the look-at and
// the Euler orders.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "gen/records/matrix_stack.h"
#include "gen/tavun_part_00/matrix_builders.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ms = matrix_stack;
using Matrix = std::array<float, 16>;  // element (row i, column j) at 4j + i

constexpr u32 kGbr = 0x8c000000;
constexpr u32 kStackBuffer = 0x8c200000;
constexpr u32 kDeterminant = 0x8c03fcbc;  // graphics library, not translated here
constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr Matrix kM = {1, 2, 3, 0, -4, 5, 6, 0, 7, -8, 9, 0, 10, 11, -12, 1};

Matrix product(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += double(a[4 * k + i]) * b[4 * j + k];
            out[4 * j + i] = float(sum);
        }
    return out;
}
// The factor of a rotation, by rows as the builders' table gives them.
Matrix factor(char axis, u32 angle) {
    const double t = 2 * M_PI * double(angle & 0xffff) / 65536.0;
    const float s = float(std::sin(t)), c = float(std::cos(t));
    const float rows[3][16] = {
        {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1},
        {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1},
        {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
    };
    Matrix m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[4 * j + i] = rows[axis - 'x'][4 * i + j];
    return m;
}

class MatrixBuilders : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        ctx.gbr = kGbr;
        for (u32 a : {0x8c024cdcu, 0x8c013188u, 0x8c022b14u, 0x8c025600u, 0x8c024d08u, 0x8c025510u,
                      0x8c014068u, 0x8c014194u, 0x8c0142b8u})
            stubs.allow(a);
        StubResult det;
        det.fr0 = 1.0f;
        stubs.stub(kDeterminant, det);
        stack_depth(1);
        fill_registers();
    }
    // A stack holding `depth` entries (slot 0 is the bottom).
    void stack_depth(u32 depth) {
        mem.put32(kGbr + ms::kBottom, kStackBuffer);
        mem.put32(kGbr + ms::kTop, kStackBuffer + 64 * depth);
        mem.put32(kGbr + ms::kLimit, kStackBuffer + 64 * 31);
    }
    u32 top() const { return mem.get32(kGbr + ms::kTop); }
    void set_xmtrx(const Matrix& m) {
        for (u32 k = 0; k < 16; ++k) ctx.xf[k] = m[k];
    }
    Matrix xmtrx() const {
        Matrix m;
        for (u32 k = 0; k < 16; ++k) m[k] = ctx.xf[k];
        return m;
    }
    Matrix slot(u32 n) const {
        Matrix m;
        for (u32 k = 0; k < 16; ++k) m[k] = mem.get_float(kStackBuffer + 64 * n + 4 * k);
        return m;
    }
    void put_vec(u32 at, float x, float y, float z) {
        mem.put_float(at, x), mem.put_float(at + 4, y), mem.put_float(at + 8, z);
    }
    // Runs a builder and checks the frame is gone and the callee-saved registers kept.
    void build(sh4::GuestFn fn) {
        const sh4::Ctx before = ctx;
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
    static void expect_near(const Matrix& got, const Matrix& expected, float tolerance = 2e-5f) {
        for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(got[k], expected[k], tolerance) << k;
    }
};

TEST_F(MatrixBuilders, RotationsMultiplyTheirFactorInFront) {
    struct Case {
        sh4::GuestFn fn;
        char axis;
        u32 angle;
    };
    const Case cases[] = {
        {fn_8c014068, 'x', 0x1234}, {fn_8c014194, 'y', 0x1234}, {fn_8c0142b8, 'z', 0x1234},
        {fn_8c014068, 'x', 0xc000}, {fn_8c014194, 'y', 0x4000}, {fn_8c0142b8, 'z', 0x2000},
        {fn_8c0142b8, 'z', 0x00011234},  // only the low 16 bits count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.axis) + " " + std::to_string(c.angle));
        set_xmtrx(kM);
        ctx.r[4] = c.angle;
        const u32 old_top = top();
        const Matrix below = slot(1);
        build(c.fn);
        expect_near(xmtrx(), product(factor(c.axis, c.angle), kM), 1e-4f);
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(top(), old_top);
        EXPECT_EQ(slot(1), below);
    }
}

TEST_F(MatrixBuilders, ZeroAngleAndQuarterTurn) {
    for (sh4::GuestFn fn : {fn_8c014068, fn_8c014194, fn_8c0142b8}) {
        set_xmtrx(kM);
        ctx.r[4] = 0x30000;
        build(fn);
        EXPECT_EQ(xmtrx(), kM);
    }
    set_xmtrx(kIdentity);
    ctx.r[4] = 0x4000;
    build(fn_8c0142b8);
    expect_near(xmtrx(), {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-6f);
}

TEST_F(MatrixBuilders, RotationAndItsNegationCancel) {
    set_xmtrx(kM);
    ctx.r[4] = 0x1357;
    build(fn_8c014068);
    ctx.r[4] = u32(-0x1357);
    build(fn_8c014068);
    expect_near(xmtrx(), kM, 1e-5f);
}

TEST_F(MatrixBuilders, EmptyStackEndsOneEntryDeeperWithThePreviousMatrix) {
    stack_depth(0);
    set_xmtrx(kM);
    ctx.fr[4] = 1, ctx.fr[5] = 2, ctx.fr[6] = 3;
    build(fn_8c0143c6);
    EXPECT_EQ(top(), kStackBuffer + 64);
    EXPECT_EQ(slot(1), kM);
    Matrix expected = kM;
    expected[12] -= 1, expected[13] -= 2, expected[14] -= 3;
    EXPECT_EQ(xmtrx(), expected);
}

TEST_F(MatrixBuilders, TranslationSubtractionAndCameraPlacement) {
    const u32 position = 0x8c301000;
    put_vec(position, 1, 2, 3);
    Matrix odd_row3 = kIdentity;
    odd_row3[3] = 5, odd_row3[15] = 2;
    Matrix odd_expected = odd_row3;
    odd_expected[12] = -1, odd_expected[13] = -2, odd_expected[14] = -3;
    Matrix rotated_expected = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -2, 1, -3, 1};
    Matrix rotated = rotated_expected;
    rotated[12] = 7, rotated[13] = 8, rotated[14] = 9;
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        Matrix start, expected;
    };
    const Case cases[] = {
        {"subtract on identity", fn_8c0143c6, kIdentity, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1}},
        {"subtract keeps row 3", fn_8c0143c6, odd_row3, odd_expected},
        {"place on identity", fn_8c01449c, kIdentity, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1}},
        {"place on a quarter turn", fn_8c01449c, rotated, rotated_expected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_xmtrx(c.start);
        ctx.r[4] = position;
        ctx.fr[4] = 1, ctx.fr[5] = 2, ctx.fr[6] = 3;
        build(c.fn);
        EXPECT_EQ(xmtrx(), c.expected);
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(top(), kStackBuffer + 64);
    }
}

TEST_F(MatrixBuilders, LookAtThenCameraPosition) {
    const u32 eye = 0x8c301000, target = 0x8c301010, up = 0x8c301020, out = 0x8c301030;
    put_vec(eye, 0, 0, 5);
    put_vec(target, 0, 0, 0);
    put_vec(up, 0, 1, 0);
    set_xmtrx(kIdentity);
    ctx.r[4] = eye, ctx.r[5] = target, ctx.r[6] = up;
    build(fn_8c014526);
    expect_near(xmtrx(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1}, 1e-6f);
    EXPECT_EQ(top(), kStackBuffer + 64);

    const Matrix view = xmtrx();
    mem.put32(out + 12, 0xcafef00d);
    ctx.r[4] = out;
    build(fn_8c014454);
    EXPECT_NEAR(mem.get_float(out), 0.0f, 1e-6);
    EXPECT_NEAR(mem.get_float(out + 4), 0.0f, 1e-6);
    EXPECT_NEAR(mem.get_float(out + 8), 5.0f, 1e-5);
    EXPECT_EQ(mem.get32(out + 12), 0xcafef00du);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(xmtrx(), view);
    EXPECT_EQ(top(), kStackBuffer + 64);
    ASSERT_EQ(stubs.calls_to(kDeterminant).size(), 1u);
}

TEST_F(MatrixBuilders, LookAtMultipliesInFrontOfTheCurrentMatrix) {
    const u32 eye = 0x8c301000, target = 0x8c301010, up = 0x8c301020;
    put_vec(eye, 3, 4, 5);
    put_vec(target, 1, -1, 2);
    put_vec(up, 0, 1, 0);
    set_xmtrx(kIdentity);
    ctx.r[4] = eye, ctx.r[5] = target, ctx.r[6] = up;
    build(fn_8c014526);
    const Matrix look = xmtrx();
    set_xmtrx(kM);
    ctx.r[4] = eye, ctx.r[5] = target, ctx.r[6] = up;
    build(fn_8c014526);
    expect_near(xmtrx(), product(look, kM), 1e-4f);
    // The rows are orthonormal: row 2 points from the target to the eye.
    const float d[3] = {2, 5, 3}, len = std::sqrt(38.0f);
    for (u32 i = 0; i < 3; ++i) EXPECT_NEAR(look[4 * i + 2], d[i] / len, 1e-6);
}

TEST_F(MatrixBuilders, EulerOrdersMatchTheSingleRotations) {
    const u32 angles = 0x8c301000;
    mem.put32(angles, 0x1111), mem.put32(angles + 4, 0x2222), mem.put32(angles + 8, 0x3333);
    struct Case {
        u32 order;
        sh4::GuestFn steps[3];
        u32 words[3];
    };
    const Case cases[] = {{0, {fn_8c0142b8, fn_8c014194, fn_8c014068}, {8, 4, 0}},
                          {1, {fn_8c014194, fn_8c014068, fn_8c0142b8}, {4, 0, 8}},
                          {0x80000000, {fn_8c014194, fn_8c014068, fn_8c0142b8}, {4, 0, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        set_xmtrx(kM);
        for (u32 k = 0; k < 3; ++k) {
            ctx.r[4] = mem.get32(angles + c.words[k]);
            build(c.steps[k]);
        }
        const Matrix expected = xmtrx();
        set_xmtrx(kM);
        ctx.r[4] = angles;
        ctx.r[5] = c.order;
        build(fn_8c01465c);
        EXPECT_EQ(xmtrx(), expected);
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
