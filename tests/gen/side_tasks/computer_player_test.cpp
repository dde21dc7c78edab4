// The computer-player task: missing team or fighter, human control, the debug switch, team states
// past the table, the run and idle entries of the state table read at run time, an unknown entry
// through the runtime, and the opponent step held by flags_49c.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/task.h"
#include "gen/records/team_state.h"
#include "gen/tavun_part_06/computer_player.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTask = 0x8c300000;
constexpr u32 kWork = 0x8c300100;
constexpr u32 kTeam = 0x8c300200;
constexpr u32 kActor = 0x8c400000;
constexpr u32 kTeamLookup = 0x8c0a374a;
constexpr u32 kActorLookup = 0x8c0a3866;
constexpr u32 kOpponent = 0x8c0e24e4;
constexpr u32 kChannel = 0x8c07a3e2;
constexpr u32 kInputStep = 0x8c07af22;
constexpr u32 kDebugFlags = 0x8c35ab38;
constexpr u32 kStateTable = 0x8c07455c;
constexpr u16 kRun = 0x0030, kIdle = 0x005e, kTaskCreateBlock = 0x53f6;

class ComputerPlayer : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0));
        mem.put_bytes(kTeam, std::vector<u8>(36, 0));
        mem.put32(kTask + task::kData, kWork);
        mem.put16(kWork, 1);
        mem.put32(kDebugFlags, 0);
        // States 0-6 run, 7-12 idle, 13 the task-create block.
        for (u32 s = 0; s < 14; ++s) mem.put16(kStateTable + 2 * s, s < 7 ? kRun : s < 13 ? kIdle : kTaskCreateBlock);
        mem.put32(kActor + actor::kDescriptor, 0x200 | (2 << 4) | 1);
        stubs.stub(kTeamLookup, returns(kTeam));
        stubs.stub(kActorLookup, returns(kActor));
        stubs.stub(kOpponent);
        stubs.stub(kChannel, returns(5));
        stubs.stub(kInputStep);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(ComputerPlayer, WhatRunsInAFrame) {
    struct Case {
        const char* name;
        u32 team, actor, descriptor, debug, flags49c;
        u8 state;
        std::vector<u32> calls;
    };
    const std::vector<u32> lookups = {kTeamLookup, kActorLookup};
    const std::vector<u32> all = {kTeamLookup, kActorLookup, kOpponent, kChannel, kInputStep};
    const std::vector<u32> held = {kTeamLookup, kActorLookup, kChannel, kInputStep};
    const Case cases[] = {
        {"run entry", kTeam, kActor, 0x221, 0, 0, 3, all},
        {"no team task", 0, kActor, 0x221, 0, 0, 3, {kTeamLookup}},
        {"no active fighter", kTeam, 0, 0x221, 0, 0, 3, lookups},
        {"human control", kTeam, kActor, 0x121, 0, 0, 3, lookups},
        {"debug switch", kTeam, kActor, 0x221, 0x8000, 0, 3, lookups},
        {"idle entry", kTeam, kActor, 0x221, 0, 0, 9, lookups},
        {"state past the table", kTeam, kActor, 0x221, 0, 0, 14, lookups},
        {"held by bit 8: input step only", kTeam, kActor, 0x221, 0, 0x100, 3, held},
        {"held by bit 27: input step only", kTeam, kActor, 0x221, 0, 0x08000000, 3, held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        stubs.stub(kTeamLookup, returns(c.team));
        stubs.stub(kActorLookup, returns(c.actor));
        mem.put32(kActor + actor::kDescriptor, c.descriptor);
        mem.put32(kDebugFlags, c.debug);
        mem.put32(kActor + actor::kActionFlags49c, c.flags49c);
        mem.put8(kTeam + team_state::kState + 2, c.state);
        mem.put8(kTeam + team_state::kState + 1, 9);  // another slot's state is not read
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0744e0));
        EXPECT_EQ(targets(), c.calls);
        for (const StubCall& call : stubs.calls) {
            if (call.target == kTeamLookup || call.target == kActorLookup) EXPECT_EQ(call.r[0], 1u);
            if (call.target == kOpponent) EXPECT_EQ(call.r[0], kActor);
            if (call.target == kChannel) EXPECT_EQ(call.r[0], c.descriptor);
            if (call.target == kInputStep) EXPECT_EQ(call.r[0], 5u);
        }
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
        for (int k = 8; k <= 14; ++k) EXPECT_EQ(ctx.r[k], before.r[k]) << k;
    }
}

TEST_F(ComputerPlayer, OtherEntriesLeaveThroughTheRuntime) {
    // An entry the routine has no block for: the guest code there (here a stand-in that releases
    // the routine's frame and returns for it) is reached through the runtime from the jump pc.
    constexpr u32 kElsewhere = 0x8c074548 + 0x0100;
    mem.put16(kStateTable + 2 * 3, 0x0100);
    mem.put8(kTeam + team_state::kState + 2, 3);
    StubResult tail;
    tail.action = [](sh4::Ctx& c, Memory& m) {
        c.r[15] += 12;
        c.pr = m.read32(c.r[15]);
        c.r[15] += 4;
    };
    stubs.stub(kElsewhere, tail);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0744e0));
    EXPECT_EQ(targets(), (std::vector<u32>{kTeamLookup, kActorLookup, kElsewhere}));
    EXPECT_EQ(stubs.calls.back().pc, 0x8c074544u);
    EXPECT_EQ(ctx.r[15], before.r[15]);
}

}  // namespace
}  // namespace orvex::gen::test
