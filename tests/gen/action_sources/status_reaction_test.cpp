// The status reaction step: defeat, stun start, stun countdown and guard break, with the a029
// events' stacked operands and the results stored into action_word_50c.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/player.h"
#include "gen/records/side_effect.h"
#include "gen/tavun_part_10/status_reaction.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kOpponentTask = 0x8c2f0000;
constexpr u32 kFighterTask = 0x8c2f0100;
constexpr u32 kDescriptor = 1 << 2 | 2 << 4 | 0x100;  // side 1, slot 2
constexpr u32 kSceneByte = 0x8c369e12;

constexpr u32 kTeamHealth = 0x8c0a3a60;
constexpr u32 kDefaultDescription = 0x8c0acd70;
constexpr u32 kOppositeSide = 0x8c0a3644;
constexpr u32 kOpponentContext = 0x8c0a37b8;
constexpr u32 kFighterContext = 0x8c0a377a;
constexpr u32 kEventDispatch = 0x8c0c6338;
constexpr u32 kGameEvent = 0x8c0a2060;
constexpr u32 kDescriptionDispatch = 0x8c0acd14;
constexpr u32 kReactionTable = 0x8c0ac9fc;
constexpr u32 kInputChannel = 0x8c07a3e2;
constexpr u32 kInputWord = 0x8c07a47e;
constexpr u32 kAnimFlag = 0x8c0826e4;

class StatusReaction : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        reset();
    }
    void reset() {
        for (u32 off = 0; off < actor::kRecordSize; off += 4) mem.put32(kActor + off, 0);
        mem.put32(kActor + actor::kDescriptor, kDescriptor);
        mem.put32(kActor + actor::kBytes520 + 8, 0x8c3f0000);  // the hit description names someone
        mem.put8(kSceneByte, 0);
        mem.put32(actor_context::kFightFlags, 0);
        mem.put8(player::record(1) + player::kSize, 3);
        mem.put32(player::record(1) + player::kFlags0c, 0);
        mem.put32(side_effect::record(0) + side_effect::kWord10, 0);
        stubs.stub(kTeamHealth, returns(0));
        stubs.stub(kOppositeSide, returns(0));
        stubs.stub(kOpponentContext, returns(kOpponentTask));
        stubs.stub(kFighterContext, returns(kFighterTask));
        stubs.stub(kDefaultDescription, {});
        stubs.stub(kEventDispatch, returns(0));
        stubs.stub(kGameEvent, returns(0));
        stubs.stub(kDescriptionDispatch, returns(0x0155));
        stubs.stub(kReactionTable, returns(0x0166));
        stubs.stub(kInputChannel, returns(5));
        stubs.stub(kInputWord, returns(0));
        stubs.stub(kAnimFlag, {});
    }
    void go() {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0acdec));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(ctx.r[15], before.r[15]);  // the operands removed
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    u16 word(u32 off) const { return mem.get16(kActor + off); }
};

TEST_F(StatusReaction, NothingSetReturnsMinus1) {
    go();
    EXPECT_EQ(ctx.r[0], u32(-1));
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.stores.size(), 3u);  // the frame
}

TEST_F(StatusReaction, DefeatFirstFrame) {
    struct Case {
        const char* what;
        u8 scene;
        u32 total;   // team health total (16 bits)
        u32 flags494;
        s16 y;
        u32 flags48c;
        u8 level;
        u16 word50c;
        u32 other;  // +0x528
        u32 r0;
        u16 word50c_after;
        bool team_down;
    };
    const Case cases[] = {
        {"y 672, bits 10-11: 301", 0, 0, 0x400, 672, 0x03, 0, 7, 1, 301, 301, true},
        {"bits 2-4 of 48c: 302", 0, 0, 0x800, 700, 0x04, 0, 7, 1, 302, 302, true},
        {"y below 672: level decides", 0, 0, 0xc00, 671, 0x1c, 111, 303, 1, 322, 322, true},
        {"level 111, 50c above 303: -1", 0, 0, 0, 0, 0, 200, 304, 1, u32(-1), 304, true},
        {"negative 50c counts as low", 0, 0, 0, 0, 0, 111, 0x8000, 1, 322, 322, true},
        {"level 110: dispatch", 0, 0, 0, 0, 0, 110, 7, 1, 0x155, 0x155, true},
        {"no other actor: default description first", 0, 0, 0, 0, 0, 110, 7, 0, 0x155, 0x155, true},
        {"scene 1, team not down", 1, 0xfffe, 0, 0, 0, 110, 7, 1, 0x155, 0x155, false},
        {"scene 1, whole team down", 1, 0xfffd, 0, 0, 0, 110, 7, 1, 0x155, 0x155, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        mem.put8(kSceneByte, c.scene);
        stubs.stub(kTeamHealth, returns(c.total));
        stubs.stub(kOppositeSide, returns(3));
        mem.put8(kActor + actor::kStatus4f0, 0x80);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put16(kActor + actor::kY, u16(c.y));
        mem.put32(kActor + actor::kStateFlags48c, c.flags48c);
        mem.put8(kActor + actor::kBytes520 + 1, c.level);
        mem.put16(kActor + actor::kActionWord50c, c.word50c);
        mem.put32(kActor + actor::kBytes520 + 8, c.other);
        mem.put32(side_effect::record(3) + side_effect::kWord10, 0);
        go();
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(word(actor::kActionWord50c), c.word50c_after);
        EXPECT_EQ(mem.get32(actor_context::kFightFlags), c.team_down ? 0x80u : 0u);
        EXPECT_EQ(mem.get32(side_effect::record(3) + side_effect::kWord10), 271u);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), c.flags494 | 0x10000);
        std::vector<u32> order;
        if (c.scene == 1) order.push_back(kTeamHealth);
        if (c.other == 0) order.push_back(kDefaultDescription);
        order.insert(order.end(), {kOppositeSide, kOpponentContext, kEventDispatch, kGameEvent});
        const bool dispatched = c.r0 == 0x155;
        if (dispatched) order.push_back(kDescriptionDispatch);
        EXPECT_EQ(targets(), order);
        const StubCall event = stubs.calls_to(kEventDispatch)[0];
        EXPECT_EQ(event.r[0], 262u);
        EXPECT_EQ(event.stack[0], kOpponentTask);
        EXPECT_EQ(event.stack[1], 0u);
        EXPECT_EQ(event.stack[2], 271u);
        EXPECT_EQ(event.pr, 0x8c0ace84u);
        const StubCall game = stubs.calls_to(kGameEvent)[0];
        EXPECT_EQ(game.r[0], 0x2ffu);
        EXPECT_EQ(game.r[1], kActor);
        if (dispatched) EXPECT_EQ(stubs.calls_to(kDescriptionDispatch)[0].r[1], kActor + 0x520);
        if (c.scene == 1) EXPECT_EQ(stubs.calls_to(kTeamHealth)[0].r[0], 1u);
    }
}

TEST_F(StatusReaction, HandledDefeatFallsThroughToTheStun) {
    mem.put8(kActor + actor::kStatus4f0, 0xc0);
    mem.put32(kActor + actor::kActionFlags494, 0x10000);
    mem.put32(kActor + actor::kBytes520 + 8, 0);
    go();
    EXPECT_EQ(ctx.r[0], 0x166u);
    EXPECT_EQ(targets(), (std::vector<u32>{kDefaultDescription, kReactionTable}));
    const u32 slot = player::team_slot(1, 2);
    EXPECT_EQ(mem.get16(slot + player::kSlotStun), 112);
    EXPECT_EQ(word(actor::kWord4ba), 240);
    EXPECT_EQ(word(actor_context::kStunAccumulator), 0);
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), 0x10100u);
    EXPECT_EQ(word(actor::kActionWord50c), 0x166);
    EXPECT_EQ(word(actor::kWord582), 300);
    EXPECT_EQ(word(actor::kContactLock39a), 600);
    EXPECT_EQ(stubs.calls_to(kReactionTable)[0].r[1], kActor + 0x520);
    EXPECT_EQ(stubs.calls_to(kReactionTable)[0].pr, 0x8c0acf6cu);
}

TEST_F(StatusReaction, StunCountdown) {
    struct Case {
        const char* what;
        u16 count;
        u32 input;
        u32 fight_flags;
        u8 status;  // status byte; bit 5 starts a guard break when the stun goes on
        u32 r0;
        u16 count_after;
        u32 flags494_after;
        u8 status_after;
        bool flagged;  // the animation flag service ran
    };
    const Case cases[] = {
        {"counts down", 300, 0, 0, 0x40, u32(-1), 299, 0x1a0, 0x40, false},
        {"input takes 4 more", 300, 1, 0, 0x40, u32(-1), 295, 0x1a0, 0x40, true},
        {"0 goes on to -1", 0, 0, 0, 0x40, u32(-1), 0xffff, 0x1a0, 0x40, false},
        {"negative ends the stun", 0xffff, 0, 0, 0x40, 0, 0xffff, 0x020, 0x00, false},
        {"0x8000 ends at once", 0x8000, 0, 0, 0x40, 0, 0xffff, 0x020, 0x00, false},
        {"held by fight_flags bit 8", 0xffff, 0, 0x100, 0x40, u32(-1), 0xffff, 0x1a0, 0x40, false},
        {"held by fight_flags bit 16", 0xfff0, 1, 0x10000, 0x40, u32(-1), 0xffff, 0x1a0, 0x40, true},
        {"guard break in the same call", 10, 0, 0, 0x60, 0x142, 9, 0x1a0, 0x40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        stubs.stub(kInputWord, returns(c.input));
        mem.put32(actor_context::kFightFlags, c.fight_flags);
        mem.put8(kActor + actor::kStatus4f0, c.status);
        mem.put32(kActor + actor::kActionFlags494, 0x1a0);  // stun running; bit 5 bars a guard break
        if (c.status & 0x20) mem.put32(kActor + actor::kActionFlags494, 0x180);
        mem.put16(kActor + actor::kWord582, c.count);
        mem.put16(kActor + actor::kActionWord50c, 7);
        go();
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(word(actor::kWord582), c.count_after);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), c.status & 0x20 ? 0x180u : c.flags494_after);
        EXPECT_EQ(mem.get8(kActor + actor::kStatus4f0), c.status_after);
        EXPECT_EQ(word(actor::kActionWord50c), c.r0 == 0x142 ? 0x142 : 7);  // the end stores no result
        const auto channel = stubs.calls_to(kInputChannel);
        ASSERT_EQ(channel.size(), 1u);
        EXPECT_EQ(channel[0].r[0], kDescriptor);
        const auto input = stubs.calls_to(kInputWord);
        EXPECT_EQ(input[0].r[0], 5u);
        EXPECT_EQ(input[0].r[1], 2u);
        const auto flagged = stubs.calls_to(kAnimFlag);
        ASSERT_EQ(flagged.size(), c.flagged ? 1u : 0u);
        if (c.flagged) {
            EXPECT_EQ(flagged[0].r[0], kActor + 0x268);
            EXPECT_EQ(flagged[0].r[1], 1u);
        }
    }
}

TEST_F(StatusReaction, GuardBreakStacksFiveOperands) {
    struct Case {
        s16 y;
        u32 r0;
        u32 flags494_after;
    };
    const Case cases[] = {{672, 292, 0x20}, {671, 322, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        reset();
        mem.put8(kActor + actor::kStatus4f0, 0x25);
        mem.put16(kActor + actor::kY, u16(c.y));
        mem.put16(kActor + 0x37c, 0xfff0);
        mem.put16(kActor + 0x37e, 0x0010);
        mem.put8(kActor + 0x381, 0x90);
        mem.put16(player::team_slot(1, 2) + player::kSlotGuard, 0xffff);
        mem.put16(kActor + actor_context::kGuardAccumulator, 0x55);
        go();
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(word(actor::kActionWord50c), c.r0);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), c.flags494_after);
        EXPECT_EQ(mem.get8(kActor + actor::kStatus4f0), 0x05);
        EXPECT_EQ(mem.get32(player::record(1) + player::kFlags0c), 1u);
        EXPECT_EQ(mem.get16(player::team_slot(1, 2) + player::kSlotGuard), 112);
        EXPECT_EQ(word(actor_context::kGuardAccumulator), 0);
        EXPECT_EQ(targets(), (std::vector<u32>{kFighterContext, kEventDispatch}));
        const StubCall event = stubs.calls_to(kEventDispatch)[0];
        EXPECT_EQ(event.r[0], 0x101u);
        EXPECT_EQ(event.pr, 0x8c0ad09cu);
        const u32 expected[] = {kFighterTask, 0xfffffff0, 0x10, 0x90};
        for (u32 i = 0; i < 4; ++i) EXPECT_EQ(event.stack[i], expected[i]) << i;
        EXPECT_EQ(mem.get32(ctx.r[15] - 12 - 4), 1u);  // the fifth operand, pushed first
    }
    // A guard break already started (bit 5 of 494) does nothing.
    reset();
    mem.put8(kActor + actor::kStatus4f0, 0x20);
    mem.put32(kActor + actor::kActionFlags494, 0x20);
    go();
    EXPECT_EQ(ctx.r[0], u32(-1));
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test
