// Side task phases: member placement, fight-start wait, intro with skip and hand-over, round end
// with its poses, skip check; the scripted member step and the empty routines.
#include <gtest/gtest.h>

#include <array>

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/side_team.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/side_phases.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace st = side_team;
constexpr u32 kAsk = 0x8c0aab68, kApply = 0x8c0aaa50, kCollect = 0x8c0aa934, kScriptByte = 0x8c0db530,
              kVariant = 0x8c0bd39e, kChannelOf = 0x8c07a3e2, kInputWord = 0x8c07a47e,
              kMotionClear = 0x8c08408c, kRowMove = 0x8c08d528;
constexpr u32 kSideDone = 0x8c35a498, kFightStart = 0x8c36897c, kTeamStartX = 0x8c12968c,
              kFightFlags = 0x8c35bf24, kGameWord = 0x8c27cb9c, kJoinBits = 0x8c27cb5d;
constexpr u32 kTask = 0x8c520000, kRecord = 0x8c520100;
constexpr u32 context_of(u32 slot) { return 0x8c530000 + 0x100 * slot; }
constexpr u32 actor_of(u32 slot) { return 0x8c540000 + 0x1000 * slot; }

class SidePhases : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kAsk, kApply, kCollect, kScriptByte, kMotionClear, kRowMove}) stubs.stub(a);
        stubs.stub(kVariant, returns(0x2ab));
        mem.put32(kTask + task::kData, kRecord);
        for (u32 i = 0; i < 6; ++i) mem.put32(kTeamStartX + 4 * i, 0xabcd0000 | (100 + 10 * i));
    }
    // Side `side` with the fighting order {2, 0, 1}; `missing` slot has no fighter.
    void side_of(u32 side, u32 missing = 9) {
        mem.put8(kRecord + st::kTeamSide, u8(side));
        const u32 p = player::record(side);
        const u8 order[3] = {2, 0, 1};
        for (u32 i = 0; i < 3; ++i) mem.put8(p + player::kOrder + i, order[i]);
        for (u32 slot = 0; slot < 3; ++slot) {
            mem.put32(p + player::kFighterContext + 4 * slot, slot == missing ? 0 : context_of(slot));
            mem.put32(context_of(slot) + task::kData, actor_of(slot));
            mem.put32(actor_of(slot) + actor::kDescriptor, 0x100 | side << 2 | slot << 4);
            mem.put8(actor_of(slot) + actor::kFacing, 0x81);
        }
    }
    void run_handler(sh4::GuestFn fn) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    std::vector<u32> targets() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls) t.push_back(c.target);
        return t;
    }
};

TEST_F(SidePhases, PlacementPutsTheTeamAtItsStartPositions) {
    for (u32 side : {0u, 1u}) {
        SCOPED_TRACE(side);
        side_of(side, 0);  // position 1 (slot 0) has no fighter
        mem.put8(kSideDone + side, 0xff);
        run_handler(fn_8c0afdb0);
        EXPECT_EQ(mem.get8(kSideDone + side), 0u);
        EXPECT_EQ(stubs.calls[0].target, kScriptByte);
        EXPECT_EQ(stubs.calls[0].r[0], side);
        EXPECT_EQ(stubs.calls[0].r[1], 3u);
        for (u32 slot = 0; slot < 3; ++slot) EXPECT_EQ(mem.get8(kRecord + st::kPendingSlotState + slot), 1u);
        // Position 0: slot 2, the leading pose plus the variant's low byte.
        EXPECT_EQ(mem.get16(actor_of(2) + actor::kSignalF2), 0x1abu);
        EXPECT_EQ(mem.get8(actor_of(2) + 0x586), 0u);
        EXPECT_EQ(stubs.calls_to(kVariant)[0].r[0], 0u);
        EXPECT_EQ(stubs.calls_to(kVariant)[0].r[1], 0x100u | side << 2 | 2 << 4);
        // Position 2: slot 1.
        EXPECT_EQ(mem.get16(actor_of(1) + actor::kSignalF2), 0x105u);
        EXPECT_EQ(mem.get8(actor_of(1) + 0x586), 1u);
        for (auto [slot, pos] : {std::pair{2u, 0u}, std::pair{1u, 2u}}) {
            const u32 a = actor_of(slot);
            EXPECT_EQ(mem.get16(a + actor::kX), 100 + 10 * (3 * side + pos));
            EXPECT_EQ(mem.get16(a + actor::kY), 672u);
            EXPECT_EQ(mem.get16(a + 0x12), 100 + 10 * (3 * side + pos));
            EXPECT_EQ(mem.get16(a + 0x14), 672u);
            EXPECT_EQ(mem.get8(a + actor::kFacing), side == 0 ? 0x83u : 0x81u);
        }
        EXPECT_EQ(mem.get16(actor_of(0) + actor::kSignalF2), 0u);  // no fighter: untouched
        EXPECT_EQ(targets(), (std::vector<u32>{kScriptByte, kVariant, kApply, kAsk}));
    }
}

TEST_F(SidePhases, FightStartWaitsForItsBit) {
    side_of(1);
    mem.put16(player::record(1) + player::kFlags12, 0);
    mem.put8(kFightStart, 0xfe);
    run_handler(fn_8c0aff80);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.get16(player::record(1) + player::kFlags12), 0u);
    mem.put8(kFightStart, 1);
    run_handler(fn_8c0aff80);
    EXPECT_EQ(mem.get16(player::record(1) + player::kFlags12), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kAsk}));
    EXPECT_EQ(stubs.calls[0].r[0], kTask);
}

class Intro : public SidePhases {
protected:
    // Input word 2 of channel c is buttons[c].
    void buttons(std::array<u32, 4> words) {
        StubResult channel;
        channel.action = [](sh4::Ctx& c, Memory&) { c.r[0] = 0x8c5f0000 + 0x10 * c.r[4]; };
        stubs.stub(kChannelOf, channel);
        StubResult word;
        word.action = [words](sh4::Ctx& c, Memory&) { c.r[0] = words[(c.r[4] - 0x8c5f0000) / 0x10]; };
        stubs.stub(kInputWord, word);
    }
};

TEST_F(Intro, ASkipOnAnyChannelPlacesTheTeamAndEndsTheIntro) {
    side_of(0, 1);  // position 2 (slot 1) has no fighter
    buttons({0, 0, 0, 0x0200});
    mem.put16(player::record(0) + player::kFlags12, 0);
    mem.put8(kSideDone, 0);
    run_handler(fn_8c0affd0);
    const auto reads = stubs.calls_to(kInputWord);
    ASSERT_EQ(reads.size(), 4u);
    for (const StubCall& c : reads) EXPECT_EQ(c.r[1], 2u);
    // The leading fighter (slot 2) in front, the member (slot 0) behind.
    EXPECT_EQ(mem.get8(actor_of(2) + actor::kFacing), 0x83u);
    EXPECT_EQ(mem.get8(actor_of(0) + actor::kFacing), 0xbfu);
    EXPECT_EQ(mem.get16(actor_of(2) + actor::kSignalF2), 0u);
    EXPECT_EQ(mem.get8(actor_of(2) + actor::kSignalF6), 2u);
    EXPECT_EQ(mem.get16(actor_of(0) + actor::kSignalF2), 0x57u);
    EXPECT_EQ(mem.get8(actor_of(0) + actor::kSignalF6), 5u);
    const auto clears = stubs.calls_to(kMotionClear);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0].r[0], actor_of(2));
    EXPECT_EQ(clears[1].r[0], actor_of(0));
    EXPECT_EQ(mem.get16(actor_of(0) + actor::kX), 110u);
    EXPECT_EQ(mem.get16(player::record(0) + player::kFlags12), 2u);
    // First frame over: the side marks itself done and waits.
    EXPECT_EQ(mem.get8(kSideDone), 0xffu);
    EXPECT_TRUE(stubs.calls_to(kAsk).empty());
    EXPECT_EQ(stubs.calls.back().target, kCollect);
}

TEST_F(Intro, HandOverOnceBothSidesAreDone) {
    side_of(1, 1);
    buttons({0, 0, 0, 0});
    const u32 p = player::record(1);
    mem.put16(p + player::kFlags12, 2);
    mem.put8(kSideDone + 1, 0xff);
    mem.put8(kSideDone, 0);
    run_handler(fn_8c0affd0);
    EXPECT_TRUE(stubs.calls_to(kAsk).empty());  // the other side is not done
    mem.put8(kSideDone, 0xff);
    for (u32 i = 0; i < 3; ++i) {
        mem.put8(player::team_slot(1, i) + 0x18, 7);
        mem.put8(player::team_slot(1, i) + 0x19, 7);
        mem.put8(kRecord + st::kPendingSlotState + i, 0xee);
    }
    mem.put32(kFightFlags, 0x100);
    run_handler(fn_8c0affd0);
    EXPECT_EQ(mem.get8(kRecord + st::kPendingSlotState + 2), 2u);  // position 0
    EXPECT_EQ(mem.get8(kRecord + st::kPendingSlotState + 0), 5u);  // position 1
    EXPECT_EQ(mem.get8(kRecord + st::kPendingSlotState + 1), 0xeeu);  // position 2: no fighter
    EXPECT_EQ(mem.get8(kRecord + st::kFighterSignal + 2), 0xffu);
    // TeamSlot bytes by position: positions 0 and 1 cleared, position 2 kept.
    EXPECT_EQ(mem.get8(player::team_slot(1, 0) + 0x18), 0u);
    EXPECT_EQ(mem.get8(player::team_slot(1, 1) + 0x19), 0u);
    EXPECT_EQ(mem.get8(player::team_slot(1, 2) + 0x18), 7u);
    const auto all = targets();
    ASSERT_EQ(all.size(), 12u);  // four channels, two calls each, then the hand-over
    EXPECT_EQ(std::vector<u32>(all.end() - 4, all.end()), (std::vector<u32>{kCollect, kApply, kAsk, kScriptByte}));
    EXPECT_EQ(stubs.calls.back().r[0], 1u);
    EXPECT_EQ(stubs.calls.back().r[1], 0u);
    EXPECT_EQ(mem.get16(p + player::kFlags12), 0u);
    EXPECT_EQ(mem.get32(kFightFlags), 0x102u);
}

class RoundEnd : public SidePhases {
protected:
    void active(u32 slot, u8 status, u16 action) {
        mem.put32(player::record(0) + player::kActiveContext, context_of(slot));
        mem.put8(actor_of(slot) + actor::kStatus4f0, status);
        mem.put16(actor_of(slot) + actor::kActionId, action);
        mem.put32(actor_of(slot) + actor::kActionFlags494, 0xffffffff);
        mem.put32(actor_of(slot) + actor::kStateFlags270, 0xffffffff);
    }
};

TEST_F(RoundEnd, ForwardsSignalsEveryFrameAndStartsAPoseOnceShown) {
    struct Case {
        const char* what;
        u32 fight_flags;
        u8 status, activity;
        u16 action;
        s16 game_word;
        u32 pose;  // 0: none
        bool marked;
    };
    const Case cases[] = {
        {"round still shown", 0, 0, 1, 0, 0, 0, false},
        {"out of the fight in 300", 0x20, 0x80, 1, 300, 0, 0, true},
        {"out of the fight in 298", 0x20, 0x80, 1, 298, 0, 0, false},
        {"busy", 0x20, 0, 1, 5, 0, 0, false},
        {"busy, negative game word", 0x20, 0, 1, 5, -1, 2, false},
        {"winner", 0x20, 0, 1, 0, 0, 2, false},
        {"loser", 0x20, 0, 0, 0, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        side_of(0);
        active(1, c.status, c.action);
        mem.put8(player::record(0) + player::kSize, 2);
        mem.put8(player::record(0) + player::kActivity, c.activity);
        mem.put32(kFightFlags, c.fight_flags);
        mem.put16(kGameWord, u16(c.game_word));
        mem.put8(kSideDone, 0x55);
        for (u32 s = 0; s < 3; ++s) {
            mem.put8(kRecord + st::kFighterSignal + s, u8(3 + s));
            mem.put8(kRecord + st::kPendingSlotState + s, 0xee);
        }
        mem.put16(actor_of(1) + actor::kSignalF2, 0xffff);
        run_handler(fn_8c0b03f0);
        EXPECT_EQ(mem.get32(actor_of(1) + actor::kActionFlags494), ~0x08000000u);
        EXPECT_EQ(mem.get32(actor_of(1) + actor::kStateFlags270), ~0x2600u);
        // Size 2: slots 0 and 1 forwarded, slot 2 left.
        EXPECT_EQ(mem.get8(kRecord + st::kFighterSignal + 0), 0xffu);
        EXPECT_EQ(mem.get8(kRecord + st::kFighterSignal + 2), 5u);
        EXPECT_EQ(mem.get8(kRecord + st::kPendingSlotState + 0), 3u);
        EXPECT_EQ(mem.get8(kRecord + st::kPendingSlotState + 1), c.pose ? 1u : 4u);
        EXPECT_EQ(mem.get8(kSideDone), c.marked ? 0xffu : 0u);
        EXPECT_EQ(stubs.calls_to(kAsk).size(), c.marked || c.pose ? 1u : 0u);
        if (c.pose) {
            EXPECT_EQ(mem.get8(actor_of(1) + 0x586), c.pose);
            EXPECT_EQ(mem.get16(actor_of(1) + actor::kSignalF2), (c.pose == 2 ? 0x106u : 0x10au) + 0xab);
            EXPECT_EQ(stubs.calls_to(kVariant)[0].r[0], c.pose);
            EXPECT_EQ(stubs.calls_to(kRowMove).size(), c.pose == 2 ? 1u : 0u);
            EXPECT_EQ(mem.get8(actor_of(1) + actor::kSignalF6), 0xffu);
        }
    }
}

TEST_F(RoundEnd, SkipCheckReadsItsOwnChannelUnlessOut) {
    struct Case {
        const char* what;
        u8 join_bits, status;
        u32 word;
        u16 flags12;
        u8 other_done;
        bool read, skip;
        u8 done;
    };
    const Case cases[] = {
        {"skip button", 0x1, 0x80, 0x0100, 0, 0, true, true, 0},
        {"no button", 0x1, 0, 0x00ff, 0, 0, true, false, 0},
        {"two joined, out: not read", 0x3, 0x80, 0x0100, 0, 0, false, false, 0},
        {"intro bit: done", 0x3, 0x80, 0, 2, 0, false, false, 0xff},
        {"both done", 0x3, 0x80, 0, 1, 0xff, false, true, 0xff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        side_of(0);
        active(1, c.status, 0);
        mem.put8(kJoinBits, c.join_bits);
        mem.put16(player::record(0) + player::kFlags12, c.flags12);
        mem.put8(kSideDone, 0);
        mem.put8(kSideDone + 1, c.other_done);
        mem.put32(kFightFlags, 0);
        stubs.stub(kChannelOf, returns(0x8c5f0000));
        stubs.stub(kInputWord, returns(c.word));
        run_handler(fn_8c0b0680);
        EXPECT_EQ(stubs.calls_to(kInputWord).size(), c.read ? 1u : 0u);
        if (c.read) EXPECT_EQ(stubs.calls_to(kChannelOf)[0].r[0], 0u);
        EXPECT_EQ(mem.get32(kFightFlags), c.skip ? 0x40u : 0u);
        EXPECT_EQ(mem.get8(kSideDone), c.done);
        EXPECT_EQ(stubs.calls.back().target, kCollect);
    }
}

TEST_F(SidePhases, ScriptedMemberStepPrefersTheScriptsAction) {
    constexpr u32 kContextOf = 0x8c0a377a, kControl = 0x8c076870, kScript = 0x8c09df02,
                  kSwitch = 0x8c06e3a8, kStatus = 0x8c075952;
    const u32 member = 0x8c560000, fighter = actor_of(2);
    mem.put32(kTask + task::kData, member);
    mem.put32(member + actor::kDescriptor, 0x100 | 1 << 2 | 2 << 4);
    stubs.stub(kContextOf, returns(context_of(2)));
    mem.put32(context_of(2) + task::kData, fighter);
    for (u32 a : {kControl, kSwitch, kStatus}) stubs.stub(a);
    struct Case {
        const char* what;
        u32 script;
        u16 signal;
        u16 action, signal_after;
    };
    const Case cases[] = {
        {"script and signal: the script wins", 0x0123, 0x0044, 0x0123, 0x0044},
        {"signal only", 0xffffffff, 0x0044, 0x0044, 0xffff},
        {"neither", 0x0000ffff, 0xffff, 0x7777, 0xffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kScript, returns(c.script));
        mem.put16(fighter + actor::kSignalF2, c.signal);
        mem.put16(fighter + actor::kRequestedActionF0, 0x7777);
        run_handler(fn_8c0b07da);
        EXPECT_EQ(stubs.calls_to(kContextOf)[0].r[0], 0x100u | 1 << 2 | 2 << 4);
        EXPECT_EQ(mem.get16(fighter + actor::kRequestedActionF0), c.action);
        EXPECT_EQ(mem.get16(fighter + actor::kSignalF2), c.signal_after);
        EXPECT_EQ(stubs.calls_to(kSwitch).size(), c.action != 0x7777 ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(kControl)[0].r[0], fighter);
        EXPECT_EQ(stubs.calls.back().target, kStatus);
    }
}

TEST_F(SidePhases, EmptyRoutinesDoNothing) {
    for (sh4::GuestFn fn : {fn_8c0afda8, fn_8c0afdac, fn_8c0b07d0, fn_8c0b0894}) {
        mem.clear_logs();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        EXPECT_TRUE(mem.stores.empty());
        expect_kept(before, {});
    }
}

}  // namespace
}  // namespace orvex::gen::test
