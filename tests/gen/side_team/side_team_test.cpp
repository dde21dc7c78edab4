// Side team records: fill, signal collection, pending slot states, ready reports and the barrier.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/side_team.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/side_team.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace st = side_team;

constexpr u32 kSetRoutine = 0x8c079b32;
constexpr u32 kRecord = 0x8c300000;   // SideTeamRecord of side 1 (side 0's at +0x100)
constexpr u32 kTasks = 0x8c310000;    // TaskRecords, 0x40 apart
constexpr u32 kActors = 0x8c320000;   // actor records, 0x200 apart

class SideTeam : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kSetRoutine);
        for (u32 v = 0; v < 32; ++v) {
            mem.put32(st::kSlotStateEntries + 4 * v, 0x8c500000 + 0x10 * v);
            mem.put32(st::kSlotStateRoutines + 4 * v, 0x8c600000 + 0x10 * v);
            mem.put32(st::kSideStepTable + 4 * v, 0x8c700000 + 0x10 * v);
        }
    }
    u32 side_record(u32 side) const { return side == 1 ? kRecord : kRecord + 0x100; }
    // Task n with its actor record n.
    u32 task(u32 n) {
        const u32 t = kTasks + 0x40 * n;
        mem.put32(t + task::kData, kActors + 0x200 * n);
        return t;
    }
    u32 actor_of(u32 n) const { return kActors + 0x200 * n; }
    void team(u32 side, u32 size) {
        mem.put8(player::record(side) + player::kSize, u8(size));
        mem.put8(side_record(side) + st::kTeamSide, u8(side));
    }
    u8 field(u32 side, u32 offset) { return mem.get8(side_record(side) + offset); }
};

TEST_F(SideTeam, FillStartsTheFirstFighterInState1) {
    struct Case {
        u32 first_order;
        std::array<u8, 3> states;
    };
    const Case cases[] = {{0, {1, 5, 5}}, {2, {5, 5, 1}}, {0xff, {5, 5, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_order);
        for (u32 i = 0; i < 36; ++i) mem.put8(kRecord + i, 0xaa);
        mem.put8(player::record(1) + player::kOrder, u8(c.first_order));
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kRecord;
        ctx.r[5] = 1;
        ASSERT_TRUE(run(fn_8c0aa854));
        EXPECT_EQ(field(1, st::kTeamSide), 1);
        for (u32 k = 0; k < 3; ++k) {
            EXPECT_EQ(field(1, st::kSlotChangeCount + k), 0);
            EXPECT_EQ(field(1, st::kSlotState + k), c.states[k]);
            EXPECT_EQ(field(1, st::kPreviousSlotState + k), 0);
            EXPECT_EQ(field(1, st::kPendingSlotState + k), 255);
            EXPECT_EQ(field(1, st::kControlSignal + k), 255);
            EXPECT_EQ(field(1, st::kFighterSignal + k), 255);
        }
        for (u32 off : {19u, 20u, 21u, 22u, 24u, 25u, 26u, 27u, 28u, 29u}) EXPECT_EQ(field(1, off), 0);
        EXPECT_EQ(field(1, 23), 0xaa);  // not written
        EXPECT_EQ(field(1, 30), 0xaa);
        // Slot by slot: count, state, previous, pending, control, fighter.
        ASSERT_GE(mem.stores.size(), 19u);
        const u32 order[] = {st::kSlotChangeCount, st::kSlotState, st::kPreviousSlotState,
                             st::kPendingSlotState, st::kControlSignal, st::kFighterSignal};
        for (u32 k = 0; k < 3; ++k)
            for (u32 i = 0; i < 6; ++i) EXPECT_EQ(mem.stores[1 + 6 * k + i].address, kRecord + order[i] + k);
    }
}

TEST_F(SideTeam, CollectTakesSignalsUpToTheTeamSize) {
    team(1, 2);
    for (u32 k = 0; k < 3; ++k) {
        mem.put32(player::record(1) + player::kSlotTask5c + 4 * k, task(k));
        mem.put32(player::record(1) + player::kFighterContext + 4 * k, task(3 + k));
    }
    mem.put32(player::record(1) + player::kSlotTask5c + 4, 0);  // slot 1 has no control task
    const u8 signals[6] = {7, 8, 9, 255, 11, 12};                 // controls 0-2, fighters 0-2
    for (u32 n = 0; n < 6; ++n) mem.put8(actor_of(n) + actor::kSignalF6, signals[n]);
    for (u32 k = 0; k < 3; ++k) {
        mem.put8(kRecord + st::kControlSignal + k, 0x40 + k);
        mem.put8(kRecord + st::kFighterSignal + k, 0x50 + k);
    }
    fill_registers();
    ctx.r[4] = kRecord;
    ASSERT_TRUE(run(fn_8c0aa934));
    const u8 control[3] = {7, 0x41, 0x42};  // slot 1 has no task, slot 2 is past the size
    const u8 fighter[3] = {0x50, 11, 0x52};
    const u8 left[6] = {255, 8, 9, 255, 255, 12};
    for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(field(1, st::kControlSignal + k), control[k]) << k;
        EXPECT_EQ(field(1, st::kFighterSignal + k), fighter[k]) << k;
    }
    for (u32 n = 0; n < 6; ++n) EXPECT_EQ(mem.get8(actor_of(n) + actor::kSignalF6), left[n]) << n;
    // A second pass without new signals keeps what was taken.
    ctx.r[4] = kRecord;
    ASSERT_TRUE(run(fn_8c0aa934));
    EXPECT_EQ(field(1, st::kControlSignal), 7);
    EXPECT_EQ(field(1, st::kFighterSignal + 1), 11);
}

TEST_F(SideTeam, ApplySwitchesTheControlTaskAndRunsTheEntry) {
    team(1, 2);
    for (u32 k = 0; k < 3; ++k) {
        mem.put32(player::record(1) + player::kSlotTask5c + 4 * k, task(k));
        mem.put32(player::record(1) + player::kFighterContext + 4 * k, task(3 + k));
        mem.put8(kRecord + st::kSlotState + k, 5);
        mem.put8(kRecord + st::kPreviousSlotState + k, 0);
        mem.put8(kRecord + st::kSlotChangeCount + k, 255);
    }
    mem.put8(kRecord + st::kPendingSlotState, 3);
    mem.put8(kRecord + st::kPendingSlotState + 1, 4);
    mem.put8(kRecord + st::kPendingSlotState + 2, 6);   // past the team size
    mem.put32(player::record(1) + player::kSlotTask5c + 4, 0);  // stays pending
    stubs.stub(0x8c500030);
    fill_registers();
    ctx.r[4] = kRecord;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0aaa50));
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].target, kSetRoutine);
    EXPECT_EQ(stubs.calls[0].r[0], 0x8c600030u);
    EXPECT_EQ(stubs.calls[0].r[1], task(0));
    EXPECT_EQ(stubs.calls[1].target, 0x8c500030u);
    EXPECT_EQ(stubs.calls[1].r[0], actor_of(3));
    EXPECT_EQ(field(1, st::kSlotState), 3);
    EXPECT_EQ(field(1, st::kPreviousSlotState), 5);
    EXPECT_EQ(field(1, st::kPendingSlotState), 255);
    EXPECT_EQ(field(1, st::kSlotChangeCount), 0);  // wraps
    EXPECT_EQ(field(1, st::kPendingSlotState + 1), 4);
    EXPECT_EQ(field(1, st::kSlotState + 1), 5);
    EXPECT_EQ(field(1, st::kPendingSlotState + 2), 6);
    for (int n : {12, 13, 14}) EXPECT_EQ(ctx.r[n], before.r[n]);
    EXPECT_EQ(words_below_stack(4), (std::vector<u32>{before.r[14], before.r[13], before.r[12], before.pr}));

    // Once the control task exists, a later pass applies the waiting state.
    mem.put32(player::record(1) + player::kSlotTask5c + 4, task(1));
    stubs.stub(0x8c500040);
    ctx.r[4] = kRecord;
    ASSERT_TRUE(run(fn_8c0aaa50));
    EXPECT_EQ(field(1, st::kSlotState + 1), 4);
    EXPECT_EQ(field(1, st::kSlotChangeCount + 1), 0);
    EXPECT_EQ(field(1, st::kPendingSlotState + 1), 255);
}

TEST_F(SideTeam, BarrierMovesBothSidesOnlyWhenBothReported) {
    for (u32 side = 0; side < 2; ++side) {
        const u32 t = kTasks + 0x40 * side;
        mem.put32(t + task::kData, side_record(side));
        mem.put32(t + task::kCallback, 0x8c700000);
        mem.put32(player::record(side) + player::kContext58, t);
        team(side, 3);
        for (u32 k = 0; k < 3; ++k) mem.put8(side_record(side) + st::kSlotChangeCount + k, 2);
    }
    mem.put8(st::kSideStepBytes, 0);
    mem.put8(st::kSideStepBytes + 1, 0);
    const auto report = [&](u32 side) {
        fill_registers();
        ctx.r[4] = kTasks + 0x40 * side;
        ASSERT_TRUE(run(fn_8c0aab68));
    };
    const auto barrier = [&] {
        fill_registers();
        ASSERT_TRUE(run(fn_8c0aabe0));
    };
    report(0);
    report(0);  // a second report changes nothing
    EXPECT_EQ(mem.get8(st::kSideStepBytes), 0x81);
    barrier();
    barrier();
    EXPECT_EQ(mem.get8(st::kSideStepBytes), 0x81);
    EXPECT_EQ(mem.get8(st::kSideStepBytes + 1), 0);
    EXPECT_EQ(mem.get32(kTasks + task::kCallback), 0x8c700000u);
    report(1);
    mem.clear_logs();
    barrier();
    for (u32 side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        EXPECT_EQ(mem.get8(st::kSideStepBytes + side), 1);
        EXPECT_EQ(mem.get32(kTasks + 0x40 * side + task::kCallback), 0x8c700010u);
        for (u32 k = 0; k < 3; ++k) EXPECT_EQ(mem.get8(side_record(side) + st::kSlotChangeCount + k), 0);
    }
    // Side 0's stores come first: step byte, routine word, three counts.
    ASSERT_EQ(mem.stores.size(), 10u);
    EXPECT_EQ(mem.stores[0].address, st::kSideStepBytes);
    EXPECT_EQ(mem.stores[1].address, kTasks + task::kCallback);
    EXPECT_EQ(mem.stores[5].address, st::kSideStepBytes + 1);
    // The report's two stores: the advanced index, then bit 7.
    mem.clear_logs();
    report(1);
    ASSERT_EQ(mem.stores.size(), 2u);
    EXPECT_EQ(mem.stores[0].value, 2u);
    EXPECT_EQ(mem.stores[1].value, 0x82u);
}

}  // namespace
}  // namespace orvex::gen::test
