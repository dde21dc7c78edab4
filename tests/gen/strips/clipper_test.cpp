// The near-plane triangle clipper.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gen/tavun_part_00/near_plane_clipper.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kA = 0x8c300000, kB = 0x8c300020, kC = 0x8c300040, kList = 0x8c310000;
constexpr u32 kView = 0x8c13d60c;
constexpr u32 kE = 0xe0000000, kF = 0xf0000000;

u32 bits(float f) {
    u32 b;
    std::memcpy(&b, &f, 4);
    return b;
}

class Clipper : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_words(kView, {bits(320), bits(-240), bits(320), bits(240), bits(1.0f / 320),
                              bits(-1.0f / 240)});
        mem.put_float(0x8c13d640, 2.0f);  // near limit
    }
    // A record at depth d (q = 1/d) whose screen position maps back to (x', y').
    void corner(u32 at, float d, u32 base, u32 offset, float u) {
        const float q = 1.0f / d;
        mem.put_words(at, {offset, base, bits(u + 1), bits(u), bits(q), bits(1.0f * -240 * q + 240),
                           bits(2.0f * 320 * q + 320)});
    }
    void clip() {
        fill_registers();
        ctx.fr[12] = 12.5f;
        ctx.fr[15] = 15.5f;
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        ctx.r[6] = kC;
        ctx.r[7] = kList;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0159f4));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.fr[12], 12.5f);
        EXPECT_EQ(ctx.fr[15], 15.5f);
        EXPECT_EQ(ctx.r[0], ctx.r[7]);
    }
    // The record words of the block at `n` as a ProjectedVertex (offset colour first).
    std::vector<u32> block_record(u32 n) const {
        std::vector<u32> out;
        for (u32 w = 7; w >= 1; --w) out.push_back(mem.get32(kList + 32 * n + 4 * w));
        return out;
    }
    std::vector<u32> record(u32 at) const {
        std::vector<u32> out;
        for (u32 w = 0; w < 7; ++w) out.push_back(mem.get32(at + 4 * w));
        return out;
    }
    bool intersection(u32 n) const { return mem.get_float(kList + 32 * n + 12) == 0.5f; }  // q = 1/near
};

TEST_F(Clipper, CornersBeyondTheNearLimit) {
    // Beyond: d > 2. Each case lists the blocks: 'A', 'B', 'C' for an input corner, 'I' for an
    // intersection.
    struct Case {
        const char* name;
        float da, db, dc;
        const char* blocks;
    };
    const Case cases[] = {
        {"A only", 4, 1, 1, "IIA"},  {"B only", 1, 4, 1, "IBI"},  {"C only", 1, 1, 4, "ICI"},
        {"A and B", 4, 4, 1, "BIAI"}, {"B and C", 1, 4, 4, "IBIC"}, {"A and C", 4, 1, 4, "IIAC"},
        {"all three", 4, 8, 16, "BCA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        corner(kA, c.da, 0x11223344, 0x01020304, 0.25f);
        corner(kB, c.db, 0x55667788, 0x05060708, 0.5f);
        corner(kC, c.dc, 0x99aabbcc, 0x090a0b0c, 0.75f);
        clip();
        const u32 n = u32(std::strlen(c.blocks));
        EXPECT_EQ(ctx.r[0], kList + 32 * n);
        for (u32 k = 0; k < n; ++k) {
            EXPECT_EQ(mem.get32(kList + 32 * k), k + 1 == n ? kF : kE) << k;
            const char who = c.blocks[k];
            if (who == 'I') {
                EXPECT_TRUE(intersection(k)) << k;
            } else {
                EXPECT_EQ(block_record(k), record(who == 'A' ? kA : who == 'B' ? kB : kC)) << k;
            }
        }
    }
}

TEST_F(Clipper, IntersectionInterpolatesChannelsAndReprojects) {
    // A beyond at d = 3, B and C in front at d = 1: both edges from A cross d = 2 halfway.
    corner(kA, 3, 0xff000000, 0x00000000, 0.0f);
    corner(kB, 1, 0x00ffffff, 0xffffffff, 1.0f);
    corner(kC, 1, 0x00ffffff, 0xffffffff, 1.0f);
    clip();
    // Blocks: I(A->B), I(C->A), A.
    EXPECT_EQ(mem.get32(kList + 24), 0x7f7f7f7fu);
    EXPECT_EQ(mem.get32(kList + 28), 0x7f7f7f7fu);
    EXPECT_EQ(mem.get_float(kList + 12), 0.5f);
    EXPECT_EQ(mem.get_float(kList + 16), 0.5f);  // U halfway
    // x' = 2, y' = 1 at every corner (up to the rounding of the way back from the screen), so
    // the intersection projects at depth 2.
    EXPECT_NEAR(mem.get_float(kList + 4), 2.0f * 320.0f * 0.5f + 320.0f, 1e-3);
    EXPECT_NEAR(mem.get_float(kList + 8), 1.0f * -240.0f * 0.5f + 240.0f, 1e-3);
}

}  // namespace
}  // namespace orvex::gen::test
