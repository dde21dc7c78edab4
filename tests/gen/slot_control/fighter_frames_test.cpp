// Two sides over several frames with the translated chain of one fighter's frame: the slot-control
// routine given at creation, the main selector over a synthetic candidate table, the fighter
// action switch over a synthetic ActionTable, the entry routine of the new state with the common
// action-state step, the hit bookkeeping and script resets, the animation choice and the status
// step. Only routines with no translation (the per-frame fighter control, the classification,
// the side accumulator, the status bits, the candidates) are stubbed.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "gen/records/actor.h"
#include "gen/records/fighter_control.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/slot_control.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace fc = fighter_control;

constexpr u32 kCandidate = 0x8c0e2000;      // every entry of the main selector's table
constexpr u32 kCandidateTable = 0x8c12b3dc;  // 21 entries while no state bit narrows it
constexpr u32 kHandlerTable = 0x8c1294f4;
constexpr u32 kEntryTable = 0x8c12950c;
constexpr u32 kStandHandler = 0x8c0e3000;
constexpr u32 kGuardHandler = 0x8c0e3004;

constexpr u32 kDataRowIndex = 0x8c35b058;
constexpr u32 kCharData = 0x8c35b1d8;
constexpr u32 kCharDataSize = 152;
constexpr u32 kActionTables = 0x8c2e0000;
constexpr u32 kCharacter = 5;

constexpr u32 kControl = 0x8c076870;
constexpr u32 kClassification = 0x8c0b6388;
constexpr u32 kSideAccumulator = 0x8c0a5e94;
constexpr u32 kStatusBits = 0x8c0dc6b4;
constexpr u32 kSideByte = 0x8c0db530;

// Side s: slot-control task, its record, fighter task and fighter (team slot 0).
constexpr u32 slot_task(u32 s) { return 0x8c2f0000 + 0x100 * s; }
constexpr u32 slot_record(u32 s) { return 0x8c2f1000 + 0x1000 * s; }
constexpr u32 fighter_task(u32 s) { return 0x8c2f4000 + 0x100 * s; }
constexpr u32 fighter(u32 s) { return 0x8c300000 + 0x1000 * s; }
constexpr u32 descriptor(u32 s) { return 0x100 | s << 2; }

class FighterFrames : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.set_strict(false);  // everything translated runs; the rest is stubbed below
        for (u32 i = 0; i < 21; ++i) mem.put32(kCandidateTable + 4 * i, kCandidate);
        // The main selector's literal pool: field offsets, mask, tables, the index byte.
        mem.put16(0x8c0a442c, 0x494);
        mem.put32(0x8c0a4430, 0x8c12b450);
        mem.put16(0x8c0a449a, 0x48c);
        mem.put32(0x8c0a449c, 0x20000);
        mem.put32(0x8c0a44a0, 0x8c12b430);
        mem.put32(0x8c0a44a4, kCandidateTable);
        mem.put32(0x8c0a44a8, 0x8c3599c0);
        StubResult candidate;  // the proposal scripted for the fighter's side in this frame
        candidate.action = [this](sh4::Ctx& c, Memory&) {
            const u32 side = (mem.get32(c.r[4] + actor::kDescriptor) >> 2) & 3;
            c.r[0] = proposals[side];
        };
        stubs.stub(kCandidate, candidate);
        StubResult control;  // the per-frame control as far as these frames need it
        control.action = [this](sh4::Ctx& c, Memory&) {
            mem.put32(c.r[4] + actor::kActionFlags498, mem.get32(c.r[4] + actor::kActionFlags498) & ~0x20u);
        };
        stubs.stub(kControl, control);
        stubs.stub(kClassification, returns(32));
        stubs.stub(kSideAccumulator);
        stubs.stub(kStatusBits);
        stubs.stub(kSideByte);

        // Character 5: row 2, its ActionTable for variant 0 at kActionTables + 4 with four
        // actions; action 2 takes handler 1 and the entry routine with the team clears, action 3
        // handler 1 and the one that loads countdown_4fe.
        mem.put8(kDataRowIndex + kCharacter, 2);
        mem.put32(kCharData + 2 * kCharDataSize + 0x2c, kActionTables);
        mem.put16(kActionTables, 4);
        mem.put32(kActionTables + 4, 4);
        mem.put_bytes(kActionTables + 8, {0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 2, 0, 0});
        mem.put32(kHandlerTable, kStandHandler);
        mem.put32(kHandlerTable + 4, kGuardHandler);
        mem.put32(kEntryTable, 0x8c06f288);
        mem.put32(kEntryTable + 4, 0x8c06f170);
        mem.put32(kEntryTable + 8, 0x8c06f3b8);

        for (u32 s = 0; s < 2; ++s) {
            mem.put32(slot_task(s) + task::kData, slot_record(s));
            mem.put32(slot_record(s) + actor::kDescriptor, descriptor(s));
            mem.put32(fighter_task(s) + task::kData, fighter(s));
            mem.put32(fighter_task(s) + task::kCallback, kStandHandler);
            mem.put32(player::record(s) + player::kFighterContext, fighter_task(s));
            mem.put32(player::record(s) + player::kActiveContext, fighter_task(s));
            const u32 f = fighter(s);
            mem.put32(f + actor::kDescriptor, descriptor(s));
            mem.put16(f + actor::kCharId, kCharacter);
            mem.put16(f + actor::kX, u16(200 + 300 * s));
            mem.put16(f + actor::kNextActionId, 0xffff);
            mem.put16(f + actor::kSignalF2, 0xffff);
            mem.put16(f + fc::kSignalF4, 0xffff);
            mem.put32(f + actor::kStateFlags48c, 0x1);  // a pending facing flip
            mem.put8(player::record(s) + player::kComboFlag, 5);
        }
        stubs.calls.clear();
        fill_registers();
    }

    // One frame: the slot-control task of side 0, then of side 1, as the task runner calls them.
    void frame(u32 proposal0, u32 proposal1) {
        proposals[0] = proposal0;
        proposals[1] = proposal1;
        for (u32 s = 0; s < 2; ++s) {
            ctx.r[4] = slot_task(s);
            ASSERT_TRUE(run(fn_8c075a2c));
        }
    }

    u32 proposals[2] = {0xffffffff, 0xffffffff};
};

TEST_F(FighterFrames, TwoSidesOverThreeFrames) {
    // Frame 1: side 0 proposes action 2 (handler 1, the team-clear entry routine); side 1 none.
    frame(2, 0xffff);
    const u32 f0 = fighter(0), f1 = fighter(1);
    EXPECT_EQ(mem.get16(f0 + actor::kActionId), 2);
    EXPECT_EQ(mem.get16(f0 + actor::kPreviousActionId), 0);
    EXPECT_EQ(mem.get32(fighter_task(0) + task::kCallback), kGuardHandler);
    EXPECT_EQ(mem.get8(f0 + actor::kFacing), 2);  // the pending flip carried out once
    EXPECT_EQ(mem.get32(f0 + actor::kStateFlags48c), 0u);
    EXPECT_EQ(mem.get32(f0 + actor::kActionFlags498) & 0x20, 0x20u);
    EXPECT_EQ(mem.get32(f0 + actor::kStateFlags490) & 2, 2u);  // class 32
    EXPECT_EQ(mem.get8(f0 + actor::kStatClass3ec), 32);
    EXPECT_EQ(mem.get16(player::record(0) + player::kField1f0), 200);
    EXPECT_EQ(mem.get16(f1 + actor::kActionId), 0);
    EXPECT_EQ(mem.get32(fighter_task(1) + task::kCallback), kStandHandler);
    EXPECT_EQ(mem.get16(player::record(1) + player::kField1f0), 500);
    EXPECT_EQ(mem.get8(f1 + actor::kFacing), 0);

    // Frame 2: side 1 proposes action 3 (countdown 60), side 0 none: side 0 keeps its action.
    frame(0xffffffff, 3);
    EXPECT_EQ(mem.get16(f0 + actor::kActionId), 2);
    EXPECT_EQ(mem.get16(f1 + actor::kActionId), 3);
    EXPECT_EQ(mem.get16(f1 + fc::kCountdown4fe), 60);
    EXPECT_EQ(mem.get32(f1 + actor::kStateFlags48c), 0x04000000u);
    EXPECT_EQ(mem.get32(fighter_task(1) + task::kCallback), kGuardHandler);

    // Frame 3: side 0's request groups A and C active: its proposal is held, not started.
    mem.put16(player::record(0) + player::kFlags12, 0x20);
    frame(1, 0xffffffff);
    EXPECT_EQ(mem.get16(f0 + actor::kActionId), 2);
    EXPECT_EQ(mem.get16(f0 + fc::kSignalF4), 1);
    EXPECT_EQ(mem.get16(f1 + actor::kActionId), 3);

    // Each side's switch cleared the other side's combo flag; side 0's entry routine cleared its
    // side byte.
    EXPECT_EQ(mem.get8(player::record(0) + player::kComboFlag), 0);
    EXPECT_EQ(mem.get8(player::record(1) + player::kComboFlag), 0);
    ASSERT_EQ(stubs.calls_to(kSideByte).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kSideByte)[0].r[0], 0u);
    EXPECT_EQ(stubs.calls_to(kSideAccumulator).size(), 2u);
    EXPECT_EQ(stubs.calls_to(kStatusBits).size(), 6u);
}

}  // namespace
}  // namespace orvex::gen::test
