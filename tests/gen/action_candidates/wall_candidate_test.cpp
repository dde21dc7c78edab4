// The wall candidate: the edges of the visible area, the height limit, the required pressed word
// of every facing, edge and turn-flag combination, the turn on a proposal; its gate and turn
// test.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/wall_candidate.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_control;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kInputChannel = 0x8c07a3e2;
constexpr u32 kInputWord = 0x8c07a47e;
constexpr s16 kLeft = 100;
constexpr s16 kRight = 700;

class WallCandidate : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0));
        mem.put32(kActor + actor::kDescriptor, 0x104);
        mem.put8(kActor + kCandidateEnable4a4, 0x80);
        mem.put16(actor_context::kViewLeftX, u16(kLeft));
        mem.put16(actor_context::kViewRightX, u16(kRight));
        for (u32 a : {0x8c078700u, 0x8c0786b0u, 0x8c0a4fbcu, 0x8c0a4b16u}) stubs.allow(a);
        stubs.stub(kInputChannel, returns(2));
        pressed(5);
        fill_registers();
        ctx.r[4] = kActor;
    }
    void pressed(u32 word) {
        stubs.stub(kInputWord, returns(word));
        stubs.calls.clear();
    }
    void place(s16 x, s16 y, u8 facing, bool turn_flag) {
        mem.put16(kActor + actor::kX, u16(x));
        mem.put16(kActor + kY, u16(y));
        mem.put8(kActor + kFacing, facing);
        mem.put32(kActor + actor::kActionFlags498, turn_flag ? 1 : 0);
    }
};

TEST_F(WallCandidate, RequiredWordByFacingEdgeAndTurnFlag) {
    struct Case {
        u8 facing;
        bool left, turn_flag;
        u32 required;
        bool turns;
    };
    const Case cases[] = {
        {2, false, false, 5, true},  {2, false, true, 9, true},  {2, true, false, 9, false},
        {2, true, true, 5, false},   {0, false, false, 9, false}, {0, false, true, 5, false},
        {0, true, false, 5, true},   {0, true, true, 9, true},
    };
    for (const Case& c : cases) {
        for (u32 word : {5u, 9u}) {
            SCOPED_TRACE(std::to_string(c.facing) + (c.left ? " left " : " right ") +
                         (c.turn_flag ? "turn " : "") + std::to_string(word));
            SetUp();
            pressed(word);
            place(c.left ? kLeft + 32 : kRight - 32, 608, c.facing | 0x40, c.turn_flag);
            ASSERT_TRUE(run(fn_8c078556));
            const bool proposes = word == c.required;
            EXPECT_EQ(ctx.r[0], proposes ? 36u : 0xffffffffu);
            EXPECT_EQ(mem.get8(kActor + kFacing), (proposes && c.turns ? c.facing ^ 2 : c.facing) | 0x40);
        }
    }
}

TEST_F(WallCandidate, RefusesOffTheEdgesAndOverTheGates) {
    struct Case {
        const char* name;
        s16 x, y;
        u32 word, flags49c, flags48c, flags490, flags494;
        u8 enable;
    };
    const Case cases[] = {
        {"one past the left margin", kLeft + 33, 0, 9, 0, 0, 0, 0, 0x80},
        {"one before the right margin", kRight - 33, 0, 5, 0, 0, 0, 0, 0x80},
        {"too high", kRight - 32, 609, 5, 0, 0, 0, 0, 0x80},
        {"another bit in the pressed word", kRight - 32, 0, 0x15, 0, 0, 0, 0, 0x80},
        {"input blocked", kRight - 32, 0, 5, 0x08000000, 0, 0, 0, 0x80},
        {"bit 0 of +0x494", kRight - 32, 0, 5, 0, 0, 0, 1, 0x80},
        {"state flags 0x40", kRight - 32, 0, 5, 0, 0x40, 0, 0, 0x80},
        {"state flags +0x490", kRight - 32, 0, 5, 0, 0, 1, 0, 0x80},
        {"action flags 0x400", kRight - 32, 0, 5, 0, 0, 0, 0x400, 0x80},
        {"not enabled", kRight - 32, 0, 5, 0, 0, 0, 0, 0x7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        pressed(c.word);
        place(c.x, c.y, 2, false);
        mem.put32(kActor + actor::kActionFlags49c, c.flags49c);
        mem.put32(kActor + kStateFlags48c, c.flags48c);
        mem.put32(kActor + actor::kStateFlags490, c.flags490);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put8(kActor + kCandidateEnable4a4, c.enable);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c078556));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_EQ(mem.get8(kActor + kFacing), 2u);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        if (c.flags49c) EXPECT_TRUE(stubs.calls.empty());
    }
}

TEST_F(WallCandidate, ReadsThePressedWordOfItsChannel) {
    place(kRight - 32, 0, 2, false);
    ASSERT_TRUE(run(fn_8c078556));
    EXPECT_EQ(ctx.r[0], 36u);
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].r[0], 0x104u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c07856au);
    EXPECT_EQ(stubs.calls[1].r[0], 2u);
    EXPECT_EQ(stubs.calls[1].r[1], 1u);
    EXPECT_EQ(stubs.calls[1].pr, 0x8c078576u);
}

TEST_F(WallCandidate, TurnTest) {
    struct Case {
        u8 facing;
        u32 edge, r0;
    };
    const Case cases[] = {
        {2, 0xffff, 0}, {0, 0xffff, 0xffffffff}, {2, 0x1fffe, 0xffffffff}, {0, 0xfffe, 0},
        {0xfd, 0xffffffff, 0xffffffff},
    };
    for (const Case& c : cases) {
        mem.put8(kActor + kFacing, c.facing);
        ctx.r[5] = c.edge;
        ASSERT_TRUE(run(fn_8c0786b0));
        EXPECT_EQ(ctx.r[0], c.r0) << int(c.facing) << " " << c.edge;
    }
}

}  // namespace
}  // namespace orvex::gen::test
