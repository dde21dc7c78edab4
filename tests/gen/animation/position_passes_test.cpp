// Position passes: anchored objects, the fighter limits with their records, the floor, and the
// height bits.
#include "gen/records/actor.h"
#include "gen/records/objects.h"
#include "gen/tavun_part_07/position_passes.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kLeftRecord = 0x8c217988, kRightRecord = 0x8c21798c;
constexpr u32 kTeamBytes = 0x8c0db550;

u32 actor_at(u32 n) { return 0x8c300000 + 0x1000 * n; }
u32 task_at(u32 n) { return 0x8c380000 + 0x40 * n; }

class PositionPasses : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kTeamBytes, returns(0));
        mem.put16(0x8c27ca84, 100);   // view_limit_left
        mem.put16(0x8c27ca86, 900);   // view_limit_right
        mem.put16(0x8c21799a, 600);   // stage_floor_y
    }
    // Fighter n in player `player`, slot `slot`.
    u32 fighter(u32 n, u32 player, u32 slot, s16 x, s16 y, u8 facing = 2) {
        const u32 a = actor_at(n);
        mem.record(a).half(actor::kX, u16(x)).half(actor::kY, u16(y)).byte(actor::kFacing, facing)
            .word(actor::kDescriptor, 0x100 | player << 2 | slot << 4).word(actor::kVelocityY, 1)
            .word(actor::kPushbackX, 0x77).word(actor::kPushbackY, 0x77);
        mem.put32(task_at(n) + 0x10, a);
        mem.put32(0x8c27cc0c + 0x1f8 * player + 4 * slot, task_at(n));
        return a;
    }
    s16 x(u32 a) const { return s16(mem.get16(a + actor::kX)); }
    s16 y(u32 a) const { return s16(mem.get16(a + actor::kY)); }
    void limit_pass() { ASSERT_TRUE(run(fn_8c08469c)); }
};

TEST_F(PositionPasses, AnchorPass) {
    struct Case {
        u8 mode_x, mode_y, facing;
        u32 flags270;
        s16 x, y;
    };
    const Case cases[] = {
        {4, 4, 3, 0, 300 + 2 * -5, 200 + 2 * 7},
        {4, 4, 0, 0, 300 - 2 * -5, 200 - 2 * 7},
        {4, 0, 0xc2, 0, 300 - 10, 50},      // bits 6-7 of facing play no part
        {4, 4, 3, 0x2000, 10, 50},          // motion hold: untouched
        {0, 0, 3, 0, 10, 50},
    };
    for (const Case& c : cases) {
        const u32 a = actor_at(0);
        mem.record(a).half(actor::kX, 10).half(actor::kY, 50).byte(actor::kMotionModeX, c.mode_x)
            .byte(actor::kMotionModeY, c.mode_y).half(actor::kAnchorX, 300).half(actor::kAnchorY, 200)
            .word(actor::kAnchorOffsetX, 0x1234fffb).word(actor::kAnchorOffsetY, 7)
            .byte(actor::kFacing, c.facing).word(actor::kStateFlags270, c.flags270);
        mem.put32(objects::kObjectCount, 1);
        mem.put32(objects::kObjects, a);
        ASSERT_TRUE(run(fn_8c0845aa));
        EXPECT_EQ(x(a), c.x);
        EXPECT_EQ(y(a), c.y);
        EXPECT_EQ(s16(mem.get16(a + actor::kMovedX)), c.x);
        EXPECT_EQ(s16(mem.get16(a + actor::kMovedY)), c.y);
    }
}

TEST_F(PositionPasses, SideLimitsAndTheirRecords) {
    const u32 a = fighter(0, 0, 0, 100, 0), b = fighter(1, 1, 0, 950, 0), c = fighter(2, 1, 1, 50, 0);
    mem.put32(kLeftRecord, 0);
    mem.put32(kRightRecord, 0);
    limit_pass();
    EXPECT_EQ(x(a), 100);  // exactly on the limit: held, no move
    EXPECT_EQ(mem.get32(a + actor::kPushbackX), 0u);
    EXPECT_EQ(x(b), 900);
    EXPECT_EQ(s32(mem.get32(b + actor::kPushbackX)), -50);
    EXPECT_EQ(x(c), 100);
    EXPECT_EQ(s32(mem.get32(c + actor::kPushbackX)), 50);
    EXPECT_EQ(mem.get32(kLeftRecord), 0x100u);          // a came first
    EXPECT_EQ(mem.get32(kRightRecord), 0x104u);
    // a leaves the limit: no fighter was met at the left limit before it in this pass, so the
    // record becomes 0 and c, met later, claims it.
    mem.put16(a + actor::kX, 400);
    limit_pass();
    EXPECT_EQ(mem.get32(kLeftRecord), 0x114u);
    // Nobody at the right limit: its record becomes 0 at the end.
    mem.put16(b + actor::kX, 500);
    limit_pass();
    EXPECT_EQ(mem.get32(kRightRecord), 0u);
}

TEST_F(PositionPasses, ExemptionsTeamBitAndFloor) {
    const u32 a = fighter(0, 0, 0, 20, 700, 0x22);   // side-exempt, floor applies
    const u32 b = fighter(1, 0, 1, 2000, 700, 0x10);  // floor-exempt
    const u32 c = fighter(2, 1, 0, 300, 700);
    mem.put32(c + actor::kVelocityY, 0);              // resting: keeps its y
    limit_pass();
    EXPECT_EQ(x(a), 20);
    EXPECT_EQ(y(a), 600);
    EXPECT_EQ(s32(mem.get32(a + actor::kPushbackY)), -100);
    EXPECT_EQ(x(b), 900);
    EXPECT_EQ(y(b), 700);
    EXPECT_EQ(y(c), 700);
    mem.put32(c + actor::kAccelY, 5);
    limit_pass();
    EXPECT_EQ(y(c), 600);
    // Bit 3 of the team bytes switches the side limits off for everyone.
    stubs.stub(kTeamBytes, returns(0x8));
    mem.put16(b + actor::kX, 2000);
    limit_pass();
    EXPECT_EQ(x(b), 2000);
    EXPECT_EQ(mem.get32(kLeftRecord), 0u);
    EXPECT_EQ(mem.get32(kRightRecord), 0u);
}

TEST_F(PositionPasses, HeightBits) {
    const u32 a = fighter(0, 0, 0, 0, 671), b = fighter(1, 2, 2, 0, 672);
    mem.put32(a + actor::kStateFlags490, 0x1000);
    mem.put32(b + actor::kStateFlags490, 0x2001);
    ASSERT_TRUE(run(fn_8c0848a2));
    EXPECT_EQ(mem.get32(a + actor::kStateFlags490), 0x2000u);
    EXPECT_EQ(mem.get32(b + actor::kStateFlags490), 0x1001u);
    ASSERT_TRUE(run(fn_8c0848a2));
    EXPECT_EQ(mem.get32(a + actor::kStateFlags490), 0x3000u);
    EXPECT_EQ(mem.get32(b + actor::kStateFlags490), 0x0001u);
}

}  // namespace
}  // namespace orvex::gen::test
