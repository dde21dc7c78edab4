// Position conditions: edges of the view and stage limits with their margins, the velocity
// tests, and the opponent conditions with the scaled distance word.
#include "gen/records/actor.h"
#include "gen/records/objects.h"
#include "gen/tavun_part_08/position_conditions.h"
#include "tests/gen/objects/objects_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000, kOpponent = 0x8c310000, kContext = 0x8c320000;
constexpr u32 kOperands = 0x8c330000;

class PositionConditions : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        put4(objects::kViewLimits, 100, 400, 200, 600);
        put4(objects::kStageLimits, 0, 672, 32, 1494);
        mem.put32(kContext + 0x10, kOpponent);
        stubs.stub(0x8c0a37b8, returns(kContext));
        mem.put_float(kActor + actor::kScaleX, 1.0f);
    }
    void put4(u32 at, s16 a, s16 b, s16 c, s16 d) {
        for (s16 v : {a, b, c, d}) {
            mem.put16(at, u16(v));
            at += 2;
        }
    }
    void place(s16 x, s16 y, s32 vy, u8 facing) {
        mem.put16(kActor + actor::kX, u16(x));
        mem.put16(kActor + actor::kY, u16(y));
        mem.put32(kActor + actor::kVelocityY, u32(vy));
        mem.put8(kActor + actor::kFacing, facing);
    }
    u32 test(sh4::GuestFn fn, u32 selector, u32 margin) {
        ctx.r[6] = margin;
        EXPECT_TRUE(call(fn, kActor, selector));
        return ctx.r[0];
    }
};

TEST_F(PositionConditions, VerticalEdges) {
    struct Case {
        s16 y;
        s32 vy;
        u32 selector, margin;
        u32 top, bottom;
    };
    const Case cases[] = {
        {110, 1, 0, 10, 1, 0},        // y = top + margin
        {111, 1, 0, 10, 0, 0},
        {110, 0, 0, 10, 0, 0},        // no velocity: neither holds
        {390, -1, 0, 10, 0, 1},       // y = bottom - margin
        {389, -1, 0, 10, 0, 0},
        {-100, -1, 0x100, 0x8000, 0, 1},  // stage limits; margin 32768, not negative
        {30, 5, 0x100, 0x8000, 1, 0},
        {50, 5, 0x10000, 0, 1, 0},     // low 16 bits 0: the view (the stage top 0 would refuse)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        place(0, c.y, c.vy, 2);
        EXPECT_EQ(test(fn_8c097b00, c.selector, c.margin), c.top);
        EXPECT_EQ(test(fn_8c097924, c.selector, c.margin), c.bottom);
    }
}

TEST_F(PositionConditions, HorizontalEdgesBehindAndInFront) {
    struct Case {
        s16 x;
        u8 facing;
        u32 selector;
        u32 behind, front;
    };
    const Case cases[] = {
        {210, 2, 0, 1, 0},   // facing +x: behind is the left limit
        {211, 2, 0, 0, 0},
        {590, 2, 0, 0, 1},
        {590, 0, 0, 1, 0},   // facing -x: behind is the right limit
        {210, 0, 0, 0, 1},
        {42, 0x82, 1, 1, 0},  // stage limits; only bit 1 of facing counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        place(c.x, 0, 0, c.facing);
        EXPECT_EQ(test(fn_8c09798e, c.selector, 10), c.behind);
        EXPECT_EQ(test(fn_8c097a48, c.selector, 10), c.front);
    }
}

TEST_F(PositionConditions, OpponentConditions) {
    struct Case {
        s16 x, opponent;
        u8 facing;
        u16 word;
        float scale;
        u32 between, beyond;
    };
    const Case cases[] = {
        {500, 500, 2, 0, 1.0f, 1, 1},        // d = 0: level
        {500, 501, 2, 0, 1.0f, 0, 1},        // in front
        {500, 499, 2, 0, 1.0f, 0, 0},        // behind
        {500, 564, 2, 64, 1.0f, 1, 1},       // at the point d ahead
        {500, 565, 2, 64, 1.0f, 0, 1},
        {500, 436, 0, 64, 1.0f, 1, 1},       // facing -x
        {500, 436, 2, 0xffc0, 1.0f, 1, 1},   // d = -64: the point behind; 64 behind holds
        {500, 437, 2, 0xffc0, 1.0f, 1, 0},
        {500, 532, 2, 64, 0.5f, 1, 1},       // scaled: d = 32
        {500, 533, 2, 64, 0.5f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opponent << " word " << c.word);
        place(c.x, 0, 0, c.facing);
        mem.put_float(kActor + actor::kScaleX, c.scale);
        mem.put16(kOpponent + actor::kX, u16(c.opponent));
        mem.put16(kOperands, 0x7777);  // word 0 has no influence
        mem.put16(kOperands + 2, c.word);
        mem.put32(kActor + actor::kDescriptor, 0x104);
        const sh4::Ctx before = regs();
        EXPECT_EQ(test(fn_8c097b6a, kOperands, 0), c.between);
        EXPECT_EQ(test(fn_8c097c3e, kOperands, 0), c.beyond);
        EXPECT_EQ(stubs.calls.back().r[0], 0x104u);
        for (int n : {8, 9, 15}) EXPECT_EQ(ctx.r[n], before.r[n]);
    }
}

}  // namespace
}  // namespace orvex::gen::test
