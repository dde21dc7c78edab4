// Animation queries, the no-op channel operation, the motion block helpers, the 16.16
// multiply (result, exit registers, frame and cycles) and the shake countdown.
#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kShake = kActor + actor::kShake;

class MotionHelpers : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
    }
    u32 call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(MotionHelpers, AnimationQueriesAndTheNoOpOperation) {
    constexpr u32 kState = kActor + actor::kAnimationState;
    for (auto [mode, ended] : {std::pair{0xff7fu, 0u}, {0x0080u, 1u}}) {
        mem.put16(kState + animation::kFrameMode, u16(mode));
        EXPECT_EQ(call(fn_8c083904, kState), ended);
    }
    for (auto [flags, decoded] : {std::pair{0xffffffdfu, 0u}, {0x20u, 1u}}) {
        mem.put32(kState + animation::kStateFlags, flags);
        EXPECT_EQ(call(fn_8c08392a, kState), decoded);
    }
    mem.clear_logs();
    for (u32 channel : {0u, 1u, 2u, 7u}) EXPECT_EQ(call(fn_8c08394c, 0x8c400000, kActor, channel), 0u);
    // Only its 12-byte frame: the operand pointer, the block and the selector byte.
    ASSERT_EQ(mem.stores.size(), 4u * 3);
    for (const StoreRecord& s : mem.stores) EXPECT_LT(s.address, kStackTop);
}

TEST_F(MotionHelpers, MotionBlockClearAndPlacement) {
    for (u32 i = 0; i < 0x100; ++i) mem.put8(kActor + i, 0x5a);
    EXPECT_EQ(call(fn_8c08408c, kActor), 0u);
    for (u32 i = 0; i < 0x100; ++i) ASSERT_EQ(mem.get8(kActor + i), i < 140 ? 0 : 0x5a) << i;
    for (u32 i = 0; i < 0x100; ++i) mem.put8(kActor + i, 0x5a);
    call(fn_8c0840ac, kActor, 0x00010140, 0xffff0020);
    EXPECT_EQ(mem.get16(kActor + actor::kX), 0x140);
    EXPECT_EQ(mem.get16(kActor + actor::kAnchorX), 0x140);
    EXPECT_EQ(mem.get16(kActor + actor::kY), 0x20);
    EXPECT_EQ(mem.get16(kActor + actor::kAnchorY), 0x20);
    EXPECT_EQ(mem.get32(kActor + actor::kFractionX), 0u);
    EXPECT_EQ(mem.get32(kActor + actor::kFractionY), 0u);
}

TEST_F(MotionHelpers, FixedPointMultiply) {
    struct Case {
        u32 v, f;
        s32 product;
    };
    const Case cases[] = {
        {0x00018000, 10, 15},      {0xffff8000, 10, -5},     {0x00005558, 3, 0},
        {25600, 65536, 25600},     {25600, 32768, 12800},    {25600, 131070, 51199},
        {u32(-25600), 32768, -12800}, {0xffffff00, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        const u32 s = ctx.r[15];
        ctx.r[4] = c.v;
        ctx.r[5] = c.f;
        EXPECT_EQ(run_cycles(fn_8c0840fa), 33u);
        EXPECT_EQ(s32(ctx.r[0]), c.product);
        const u32 low = c.f * (c.v & 0xff), middle = c.f * ((c.v >> 8) & 0xff);
        const u32 high = c.f * u32(s32(c.v) >> 16);
        EXPECT_EQ(ctx.macl, low);
        EXPECT_EQ(ctx.r[1], low >> 16);
        EXPECT_EQ(ctx.r[2], middle >> 8);
        EXPECT_EQ(ctx.r[3], high);
        EXPECT_EQ(ctx.r[15], s);
        EXPECT_EQ(mem.get32(s - 4), c.v);
        EXPECT_EQ(mem.get32(s - 8), c.f);
        EXPECT_EQ(mem.get32(s - 12), high);
        EXPECT_EQ(mem.get32(s - 16), middle);
        EXPECT_EQ(mem.get32(s - 20), low);
    }
}

TEST_F(MotionHelpers, ShakeStartAndSteps) {
    call(fn_8c0849c8, kShake, 1);
    std::vector<s32> offsets;
    for (int i = 0; i < 22; ++i) {
        EXPECT_EQ(s32(call(fn_8c084a34, kShake)), s32(mem.get32(kShake + 12)));
        offsets.push_back(s32(mem.get32(kShake + 8)));
    }
    std::vector<s32> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(i % 2 ? -1 : 0);
    expected.insert(expected.end(), {0, 0});
    EXPECT_EQ(offsets, expected);
    EXPECT_EQ(mem.get16(kShake), 0);
}

TEST_F(MotionHelpers, ShakeModes) {
    struct Case {
        u32 mode;
        u16 count;
        s16 amplitude_x;
    };
    for (const Case& c : {Case{0, 20, -1}, Case{1, 20, -1}, Case{2, 20, -2}, Case{3, 7, -2},
                          Case{0x100, 7, -2}}) {
        SCOPED_TRACE(c.mode);
        mem.record(kShake).half(0, 7).half(2, u16(-2)).half(4, 5).word(8, 9).word(12, 9);
        call(fn_8c0849c8, kShake, c.mode);
        EXPECT_EQ(mem.get16(kShake), c.count);
        EXPECT_EQ(s16(mem.get16(kShake + 2)), c.amplitude_x);
        EXPECT_EQ(mem.get16(kShake + 4), c.count == 7 ? 5 : 0);
        EXPECT_EQ(mem.get32(kShake + 8), 0u);
        EXPECT_EQ(mem.get32(kShake + 12), 0u);
    }
    // Mode 3 left count 7: the next step shows the amplitudes.
    EXPECT_EQ(call(fn_8c084a34, kShake), 5u);
    EXPECT_EQ(s32(mem.get32(kShake + 8)), -2);
    EXPECT_EQ(mem.get16(kShake), 6);
    mem.record(kShake).word(8, 9).word(12, 9);
    call(fn_8c0849a0, kShake);
    for (u32 off : {0u, 2u, 4u}) EXPECT_EQ(mem.get16(kShake + off), 0);
    for (u32 off : {8u, 12u}) EXPECT_EQ(mem.get32(kShake + off), 0u);
    call(fn_8c084a34, kShake);
    EXPECT_EQ(mem.get16(kShake), 0);
}

}  // namespace
}  // namespace orvex::gen::test
