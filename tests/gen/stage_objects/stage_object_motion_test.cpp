// The stage object's motion step: senses, steps, 16.16 velocities with the signed remainder,
// acceleration and multiplier, the hold bits and wrap-around.
#include <gtest/gtest.h>

#include "gen/records/layer_script_state.h"
#include "gen/records/stage_object.h"
#include "gen/tavun_part_07/stage_object_motion.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace so = stage_object;

constexpr u32 kObject = 0x8c500000;
constexpr u32 kMultiply = 0x8c0840fa;

struct AxisState {
    s16 pos;
    s32 step, vel, accel, factor, frac;
    u8 mode;
};

class MotionStep : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(kMultiply);
    }
    void put(u32 axis, const AxisState& a) {
        const u32 w = axis * 4;
        mem.record(kObject).half(so::kPosX + 2 * axis, u16(a.pos)).word(so::kStepX + w, u32(a.step))
            .word(so::kVelX + w, u32(a.vel)).word(so::kAccelX + w, u32(a.accel))
            .word(so::kVelFactorX + w, u32(a.factor)).word(so::kFracX + w, u32(a.frac))
            .byte(so::kMotionModeX + axis, a.mode);
    }
    AxisState get(u32 axis) const {
        const u32 w = axis * 4;
        return {s16(mem.get16(kObject + so::kPosX + 2 * axis)), s32(mem.get32(kObject + so::kStepX + w)),
                s32(mem.get32(kObject + so::kVelX + w)), s32(mem.get32(kObject + so::kAccelX + w)),
                s32(mem.get32(kObject + so::kVelFactorX + w)), s32(mem.get32(kObject + so::kFracX + w)),
                mem.get8(kObject + so::kMotionModeX + axis)};
    }
    bool step(u32 direction, u16 layer_flags = 0) {
        mem.put16(kObject + so::kLayer + layer_script_state::kLayerFlags, layer_flags);
        ctx.r[4] = kObject;
        ctx.r[5] = kObject + so::kLayer;
        ctx.r[6] = u32(s32(s8(direction)));
        return run(fn_8c08ad16);
    }
};

TEST_F(MotionStep, OneAxis) {
    struct Case {
        const char* name;
        u32 direction;
        u16 layer_flags;
        AxisState before, after;
    };
    const Case cases[] = {
        {"half speed forward", 0x02, 0, {10, 0, 0x8000, 0, 0, 0, 1}, {11, 0, 0x8000, 0, 0, 0, 1}},
        {"half speed backward", 0x00, 0, {10, 0, 0x8000, 0, 0, 0, 1}, {9, 0, 0x8000, 0, 0, 0, 1}},
        {"negative: signed remainder", 0x02, 0, {0, 0, -0xc000, 0, 0, 0, 0}, {-1, 0, -0xc000, 0, 0, -0x8000, 0}},
        {"negative, next step from the remainder", 0x02, 0, {-1, 0, 0, 0, 0, -0x8000, 0}, {-1, 0, 0, 0, 0, -0x8000, 0}},
        {"step doubled and consumed", 0x02, 0, {5, 3, 0, 0, 0, 0, 0}, {11, 0, 0, 0, 0, 0, 0}},
        {"held by bit 13", 0x02, 0x2000, {5, 3, 0x10000, 0, 0, 0, 1}, {5, 3, 0x10000, 0, 0, 0, 1}},
        {"held by bit 10", 0x02, 0x0400, {5, 3, 0x10000, 0, 0, 0, 1}, {5, 3, 0x10000, 0, 0, 0, 1}},
        {"acceleration after the move", 0x02, 0, {0, 0, 0x10000, 0x8000, 0, 0, 1}, {2, 0, 0x18000, 0x8000, 0, 0, 1}},
        {"multiplier only in mode 3", 0x02, 0, {0, 0, 0x10000, 0x8000, 0x8000, 0, 3}, {2, 0, 0x8000, 0x8000, 0x8000, 0, 3}},
        {"no change in mode 0x10", 0x02, 0, {0, 0, 0x10000, 0x8000, 0x8000, 0, 0x10}, {2, 0, 0x10000, 0x8000, 0x8000, 0, 0x10}},
        {"bit 7 inverts the x sense", 0x80, 0, {10, 0, 0x8000, 0, 0, 0, 0}, {11, 0, 0x8000, 0, 0, 0, 0}},
        {"bits 1 and 7 cancel", 0x82, 0, {10, 0, 0x8000, 0, 0, 0, 0}, {9, 0, 0x8000, 0, 0, 0, 0}},
        {"wraps past 16 bits", 0x02, 0, {0x7fff, 1, 0, 0, 0, 0, 0}, {-0x7fff, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(0, c.before);
        put(1, {});
        ASSERT_TRUE(step(c.direction, c.layer_flags));
        const AxisState a = get(0);
        EXPECT_EQ(a.pos, c.after.pos);
        EXPECT_EQ(a.step, c.after.step);
        EXPECT_EQ(a.vel, c.after.vel);
        EXPECT_EQ(a.frac, c.after.frac);
        EXPECT_EQ(get(1).pos, 0);
    }
}

TEST_F(MotionStep, YAxisBySenseBitZero) {
    put(0, {0, 0, 0x10000, 0, 0, 0, 0});
    put(1, {20, 1, 0x10000, 0, 0x8000, 0, 2});
    ASSERT_TRUE(step(0x01));  // y sense set, x sense clear
    EXPECT_EQ(get(0).pos, -2);
    EXPECT_EQ(get(1).pos, 24);
    EXPECT_EQ(get(1).vel, 0x8000);
    ASSERT_TRUE(step(0x40));  // bit 6 alone sets the y sense
    EXPECT_EQ(get(1).pos, 25);
}

}  // namespace
}  // namespace orvex::gen::test
