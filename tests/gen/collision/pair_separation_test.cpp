// Pair separation: directions, ties decided by the first actor's facing, the final clamp to the
// view limits, 16-bit wrap, and the frames of both routines.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_10/pair_separation.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;

constexpr u32 kA = 0x8c400000;
constexpr u32 kB = 0x8c410000;

class PairSeparation : public GuestTest {};

TEST_F(PairSeparation, PushesApartThenClamps) {
    struct Case {
        const char* what;
        s16 ax, bx, low, high;
        u8 facing;
        u32 d;
        s16 ax_after, bx_after;
    };
    const Case cases[] = {
        {"A left of B", 100, 120, 32, 600, 0, 8, 92, 128},
        {"A right of B", 120, 100, 32, 600, 2, 8, 128, 92},
        {"both past x_max: facing decides, then clamped", 700, 650, 32, 600, 2, 8, 600, 600},
        {"tie, facing 0: A by +d", 300, 300, 32, 600, 0, 8, 308, 292},
        {"tie, facing 2: A by -d", 300, 300, 32, 600, 2, 8, 292, 308},
        {"negative d moves them together", 100, 120, 32, 600, 0, 0xfffffffd, 103, 117},
        {"d = 0 only clamps", 10, 700, 32, 600, 0, 0, 32, 600},
        {"x_min above x_max: both at x_max", 100, 500, 600, 32, 0, 8, 32, 32},
        {"push below x_min", 35, 200, 32, 600, 0, 8, 32, 208},
        {"d taken on 16 bits", 100, 120, 32, 600, 0, 0x10008, 92, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kA + actor::kX, u16(c.ax));
        mem.put16(kB + actor::kX, u16(c.bx));
        mem.put8(kA + actor::kFacing, c.facing);
        mem.put16(gs::kViewXMin, u16(c.low));
        mem.put16(gs::kViewXMax, u16(c.high));
        stubs.allow(0x8c0b5ec4);
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        ctx.r[6] = c.d;
        ctx.r[7] = 0x1234;
        ASSERT_TRUE(run(fn_8c0b5ce4));
        EXPECT_EQ(s16(mem.get16(kA + actor::kX)), c.ax_after);
        EXPECT_EQ(s16(mem.get16(kB + actor::kX)), c.bx_after);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(PairSeparation, TheSameRecordTwiceIsOnlyClamped) {
    mem.put16(kA + actor::kX, 650);
    mem.put16(gs::kViewXMin, 32);
    mem.put16(gs::kViewXMax, 600);
    stubs.allow(0x8c0b5ec4);
    ctx.r[4] = kA;
    ctx.r[5] = kA;
    ctx.r[6] = 20;
    ASSERT_TRUE(run(fn_8c0b5ce4));
    EXPECT_EQ(mem.get16(kA + actor::kX), 600);
}

TEST_F(PairSeparation, AWrappedPositionIsClampedAfterTheWrap) {
    mem.put16(kA + actor::kX, 0x7ffe);
    mem.put16(kB + actor::kX, 0x7ff0);
    mem.put16(gs::kViewXMin, u16(-32000));
    mem.put16(gs::kViewXMax, 0x7fff);
    stubs.allow(0x8c0b5ec4);
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    ctx.r[6] = 4;
    ASSERT_TRUE(run(fn_8c0b5ce4));
    EXPECT_EQ(mem.get16(kA + actor::kX), u16(-32000));  // 0x8002 wrapped below x_min
    EXPECT_EQ(mem.get16(kB + actor::kX), 0x7fec);
}

TEST_F(PairSeparation, Frames) {
    mem.put16(kA + actor::kX, 300);
    mem.put16(kB + actor::kX, 300);
    mem.put8(kA + actor::kFacing, 0xff);
    mem.put16(gs::kViewXMin, 32);
    mem.put16(gs::kViewXMax, 600);
    for (u32 a = kStackTop - 32; a < kStackTop - 4; a += 4) mem.put32(a, 0xabababab);
    StubResult clamp;
    stubs.stub(0x8c0b5ec4, clamp);
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    ctx.r[6] = 8;
    ctx.r[7] = 0x5678;
    ASSERT_TRUE(run(fn_8c0b5ce4));
    const u32 frame = kStackTop - 32;
    EXPECT_EQ(mem.get32(frame + 24), kA);
    EXPECT_EQ(mem.get32(frame + 20), kB);
    EXPECT_EQ(mem.get16(frame + 18), u16(-8));
    EXPECT_EQ(mem.get16(frame + 16), 0x5678);
    EXPECT_EQ(mem.get32(frame + 12), 0u);
    EXPECT_EQ(mem.get8(frame + 11), 2);
    EXPECT_EQ(mem.get8(frame + 10), 0xab);  // not written
    EXPECT_EQ(mem.get16(frame + 8), 32);
    EXPECT_EQ(mem.get16(frame + 6), 600);
    EXPECT_EQ(mem.get16(frame + 4), 300);
    EXPECT_EQ(mem.get16(frame + 2), 300);
    EXPECT_EQ(mem.get16(frame + 0), 0xabab);  // not written
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0b5eb0u);
    EXPECT_EQ(stubs.calls[0].r[0], kA);
    EXPECT_EQ(stubs.calls[0].r[1], kB);
    EXPECT_EQ(stubs.calls[0].r[2], 32u);
    EXPECT_EQ(stubs.calls[0].r[3], 600u);
}

TEST_F(PairSeparation, ClampFrame) {
    // +8 r4, +4 r5, +2 and +0 the limits.
    mem.put16(kB + actor::kX, 300);
    mem.put16(kA + actor::kX, u16(-5));
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    ctx.r[6] = 0xffff0000;
    ctx.r[7] = 0x10;
    ASSERT_TRUE(run(fn_8c0b5ec4));
    EXPECT_EQ(mem.get16(kA + actor::kX), 0);
    EXPECT_EQ(mem.get16(kB + actor::kX), 0x10);
    EXPECT_EQ(mem.get32(kStackTop - 4), kA);
    EXPECT_EQ(mem.get32(kStackTop - 8), kB);
    EXPECT_EQ(mem.get16(kStackTop - 10), 0);
    EXPECT_EQ(mem.get16(kStackTop - 12), 0x10);
}

}  // namespace
}  // namespace orvex::gen::test
