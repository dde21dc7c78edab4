// Motion step and body: linear and swing forms, the split of the 16.16 position, directions
// from the facing byte, one-shot steps, rotation, the motion hold and the latched position.
#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/tavun_part_07/motion_step.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kState = kActor + actor::kAnimationState;

class MotionStep : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        for (u32 i = 0; i < 0x8c; ++i) mem.put8(kActor + i, 0);
    }
    void step(u8 facing, u32 hold = 0) {
        mem.put32(kState + animation::kStateFlags, hold);
        ctx.r[4] = kActor;
        ctx.r[5] = kState;
        ctx.r[6] = u32(s32(s8(facing)));
        ASSERT_TRUE(run(fn_8c0844fc));
    }
    s16 x() const { return s16(mem.get16(kActor + actor::kX)); }
    s32 fraction_x() const { return s32(mem.get32(kActor + actor::kFractionX)); }
};

TEST_F(MotionStep, LinearMoveAndSplit) {
    struct Case {
        s16 x;
        s32 fraction, velocity;
        u8 facing;
        s16 x_after;
        s32 fraction_after;
    };
    const Case cases[] = {
        {0, 0, -0x4000, 2, 0, -0x8000},                       // P = -0.5
        {0, -1, 0, 2, 0, -1},                                // P = -1
        {-1, 0, 0, 2, -1, 0},                                // P = -65536
        {-1, -1, 0, 2, -1, -1},                              // P = -65537
        {0, 0, 0xc000, 2, 1, 32768},                         // P = 1.5
        {10, 0, 0x8000, 0x82, 9, 0},                         // d = 0: toward smaller x
        {10, 0, 0x8000, 0x02, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x_after);
        mem.record(kActor).half(actor::kX, u16(c.x)).word(actor::kFractionX, u32(c.fraction))
            .word(actor::kVelocityX, u32(c.velocity)).byte(actor::kMotionModeX, 0)
            .word(actor::kPushbackX, 9);
        step(c.facing);
        EXPECT_EQ(x(), c.x_after);
        EXPECT_EQ(fraction_x(), c.fraction_after);
        EXPECT_EQ(mem.get32(kActor + actor::kPushbackX), 0u);
    }
}

TEST_F(MotionStep, VelocityChangesAfterTheMove) {
    mem.record(kActor).word(actor::kVelocityX, 0x10000).word(actor::kAccelX, 0x10000)
        .byte(actor::kMotionModeX, 3).word(actor::kVelocityScaleX, 0x8000)
        .word(actor::kVelocityY, 0x10000).word(actor::kAccelY, 0x10000).byte(actor::kMotionModeY, 1)
        .word(actor::kRotation, 100).word(actor::kRotationStep, 7);
    step(3);
    EXPECT_EQ(x(), 2);                                           // moved by the old velocity
    EXPECT_EQ(mem.get32(kActor + actor::kVelocityX), 0x8000u);   // scaled only
    EXPECT_EQ(s16(mem.get16(kActor + actor::kY)), 2);
    EXPECT_EQ(mem.get32(kActor + actor::kVelocityY), 0x20000u);  // accelerated
    EXPECT_EQ(mem.get32(kActor + actor::kRotation), 107u);
    EXPECT_EQ(mem.get16(kActor + actor::kAnchorX), 2);            // bits 0x03: anchor follows
    mem.record(kActor).byte(actor::kRotationMode, 1).word(actor::kRotationScale, 0x20000);
    step(3);
    EXPECT_EQ(mem.get32(kActor + actor::kRotation), 214u);
}

TEST_F(MotionStep, OneShotStep) {
    mem.record(kActor).half(actor::kX, 5).word(actor::kFractionX, 123).word(actor::kStepX, 3);
    step(2);
    EXPECT_EQ(x(), 11);
    EXPECT_EQ(fraction_x(), 123);
    EXPECT_EQ(mem.get32(kActor + actor::kStepX), 0u);
    step(2);
    EXPECT_EQ(x(), 11);
}

TEST_F(MotionStep, SwingReversesPastItsAmplitude) {
    struct Case {
        s16 amplitude;
        s32 offset;
        s16 amplitude_after;
    };
    for (const Case& c : {Case{10, s32(10.5 * 65536) - 0x100, 10}, Case{10, 11 * 65536 - 0x100, -10},
                          Case{0, 50 * 65536, 0}}) {
        SCOPED_TRACE(c.offset);
        mem.record(kActor).half(actor::kX, 0).word(actor::kFractionX, 0).byte(actor::kMotionModeX, 0x10)
            .word(actor::kVelocityX, 0x100).word(actor::kAccelX, 1).half(actor::kSwingAmplitudeX, u16(c.amplitude))
            .word(actor::kSwingOffsetX, u32(c.offset)).word(actor::kStepX, 4);
        step(2);
        EXPECT_EQ(s16(mem.get16(kActor + actor::kSwingAmplitudeX)), c.amplitude_after);
        EXPECT_EQ(fraction_x(), 0x200);
        EXPECT_EQ(mem.get32(kActor + actor::kVelocityX), 0x101u);
        EXPECT_EQ(mem.get32(kActor + actor::kStepX), 4u);  // not consumed in the swing form
    }
}

TEST_F(MotionStep, HoldAndLatches) {
    mem.record(kActor).half(actor::kX, 40).word(actor::kVelocityX, 0x10000).word(actor::kStepX, 2)
        .word(actor::kPushbackX, 9).half(actor::kLatchedX, 1).half(actor::kLatchedY, 1);
    mem.put8(kState + 0x1f, 0x80);  // hold latched_x
    step(2, 0x2000);
    EXPECT_EQ(x(), 40);
    EXPECT_EQ(mem.get32(kActor + actor::kStepX), 2u);
    EXPECT_EQ(mem.get32(kActor + actor::kPushbackX), 9u);
    EXPECT_EQ(mem.get16(kActor + actor::kStartX), 40);
    EXPECT_EQ(mem.get16(kActor + actor::kMovedX), 40);
    EXPECT_EQ(mem.get16(kActor + actor::kLatchedX), 1);
    EXPECT_EQ(mem.get16(kActor + actor::kLatchedY), 0);
    step(2);
    EXPECT_EQ(x(), 46);
    EXPECT_EQ(mem.get16(kActor + actor::kStartX), 40);
    EXPECT_EQ(mem.get16(kActor + actor::kLatchedX), 1);
}

}  // namespace
}  // namespace orvex::gen::test
