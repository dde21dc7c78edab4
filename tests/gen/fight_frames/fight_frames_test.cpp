// Synthetic fighters through several routines at once, with the task system running the steps
// as tasks: a reaction that ends in an action switch whose entry routine runs; a contact resolved
// into a hit record that the hit record step and the settle step of TaskList 36 work through
// for two frames.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/actor.h"
#include "gen/records/game_state.h"
#include "gen/records/hit_record.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/contact_resolution.h"
#include "runtime/guest_calls.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

namespace hr = hit_record;

// Callees outside the translated code, answered by stubs.
constexpr u32 kActionSwitch = 0x8c06e3a8;
constexpr u32 kFighterControl = 0x8c076870;
constexpr u32 kSelector = 0x8c0a4390;
constexpr u32 kStatusStep = 0x8c075952;
constexpr u32 kFullSetter = 0x8c06ef54;
constexpr u32 kChannels = 0x8c0a5a80;
constexpr u32 kScriptReset = 0x8c095d36;
constexpr u32 kFacingStep = 0x8c0ae41e;
constexpr u32 kActionClass = 0x8c0b851e;
constexpr u32 kReactionLookup = 0x8c0ac5e8;
constexpr u32 kStatistics = 0x8c095918;
constexpr u32 kChainStep = 0x8c08d528;
constexpr u32 kSubstateClear = 0x8c079130;
constexpr u32 kInterruptionReset = 0x8c0aaf3c;

// The action switch's two guest tables: handler words and entry routines.
constexpr u32 kHandlerTable = 0x8c1294f4;
constexpr u32 kEntryTable = 0x8c12950c;

constexpr u32 kReactionCountdown = 0x8c0ac13c;
constexpr u32 kPendingStep = 0x8c0ac334;
constexpr u32 kEntryRoutine = 0x8c06fa28;
constexpr u32 kHitRecordStep = 0x8c0ab180;
constexpr u32 kSettleStep = 0x8c0ab8cc;

constexpr u32 kStruck = 0x8c400000;    // side 0, slot 0
constexpr u32 kAttacker = 0x8c401000;  // side 1, slot 0

class FightFrames : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        ASSERT_TRUE(reset());
        for (u32 a = player::kRecords; a < player::kRecordsEnd; a += 4) mem.put32(a, 0);
        for (u32 a : {kStruck, kAttacker})
            for (u32 off = 0; off < actor::kRecordSize; off += 4) mem.put32(a + off, 0);
        mem.put32(kStruck + actor::kDescriptor, 0x0100);
        mem.put32(kAttacker + actor::kDescriptor, 0x0104);
        mem.put8(hr::kCount, 0);
        mem.put8(hr::kAttachedCount, 0);
        for (u32 s = 0; s < 4; ++s) mem.put8(0x8c35bde4 + s, 0);
    }
    // A task of `list` run by `handler` whose data word is `actor` (no work record of its own).
    u32 task_for(u32 handler, u32 list, u32 actor) {
        const u32 t = create(handler, list);
        EXPECT_NE(t, 0u);
        mem.put32(t + task::kData, actor);
        return t;
    }
    void fighter(u32 side, u32 t) {
        mem.put32(player::record(side) + player::kFighterContext, t);
    }
};

// The reaction countdown step of a fighter's task picks action 5; the action switch (a stub
// doing what the switch does around the call) runs the entry routine that its entry table
// names, which sees the action being left and resets the fighter's hit bookkeeping.
TEST_F(FightFrames, EntryRoutineRunsThroughTheActionSwitch) {
    plain_only("the stubbed action switch runs the entry routine from its own native frame, which "
               "a forced thread switch would unwind");
    const u32 t = task_for(kReactionCountdown, 10, kStruck);
    fighter(0, t);
    mem.put16(kStruck + actor::kActionId, 0x20);
    mem.put8(kStruck + actor::kReactionCountdown57d, 10);
    mem.put8(kStruck + actor::kLatchMode57e, 0xff);
    mem.put32(kStruck + actor::kStateFlags48c, 0xffffffff);
    mem.put16(kStruck + actor::kFacing, 0x00c3);
    mem.put32(kStruck + actor::kObjectFlags538, 0xffffffff);
    mem.put8(kStruck + actor::kRoutineList540, 3);
    mem.put8(game_state::player_record(1) + game_state::kComboFlag, 4);
    mem.put32(kHandlerTable + 4 * 1, kPendingStep);
    mem.put32(kEntryTable + 4 * 2, kEntryRoutine);

    for (u32 callee : {kFighterControl, kStatusStep, kChannels, kScriptReset}) stubs.stub(callee, {});
    stubs.stub(kSelector, returns(5));
    u32 seen_action = 0, setter_actor = 0;
    StubResult setter;
    setter.action = [&](sh4::Ctx& c, Memory& m) {
        setter_actor = c.r[4];
        seen_action = m.read16(kStruck + actor::kActionId);
    };
    stubs.stub(kFullSetter, setter);
    // Action 5: handler index 1, entry index 2.
    u32 switches = 0;
    StubResult action_switch;
    action_switch.action = [&](sh4::Ctx& c, Memory& m) {
        ++switches;
        const u32 f = c.r[4];
        const u16 next = m.read16(f + actor::kRequestedActionF0);
        m.write32(t + task::kCallback, m.read32(kHandlerTable + 4 * 1));
        m.write8(f + actor::kBoxRefresh39f, m.read8(f + actor::kBoxRefresh39f) | 0x3f);
        c.r[4] = t;
        sh4::call_indirect(c, m, m.read32(kEntryTable + 4 * 2));
        m.write16(f + actor::kPreviousActionId, m.read16(f + actor::kActionId));
        m.write16(f + actor::kActionId, next);
        for (u32 off : {0xf0u, 0xf2u, 0xf4u}) m.write16(f + off, 0xffff);
    };
    stubs.stub(kActionSwitch, action_switch);

    run_frame();
    EXPECT_EQ(switches, 1u);
    EXPECT_EQ(setter_actor, kStruck);
    EXPECT_EQ(seen_action, 0x20u);  // the entry routine ran before the switch moved the numbers
    EXPECT_EQ(mem.get16(kStruck + actor::kActionId), 5);
    EXPECT_EQ(mem.get16(kStruck + actor::kPreviousActionId), 0x20);
    EXPECT_EQ(mem.get32(t + task::kCallback), kPendingStep);
    EXPECT_EQ(mem.get8(kStruck + actor::kReactionCountdown57d), 9);
    // The entry routine's own steps: the state mask and bits, the opposing side's combo clear,
    // the common entry step (routine lists, hit bookkeeping, facing bits 6-7).
    EXPECT_EQ(mem.get32(kStruck + actor::kStateFlags48c), 0x80800100u);
    EXPECT_EQ(mem.get8(game_state::player_record(1) + game_state::kComboFlag), 0);
    EXPECT_EQ(mem.get8(kStruck + actor::kRoutineList540), 0);
    EXPECT_EQ(mem.get32(kStruck + actor::kObjectFlags538), actor::kKindBits538);
    EXPECT_EQ(mem.get8(kStruck + actor::kFacing), 0x03);
    EXPECT_EQ(stubs.calls_to(kScriptReset).size(), 1u);
    // The step went on after the switch: the status-bit step last.
    EXPECT_EQ(stubs.calls.back().target, kStatusStep);
}

// A hit taken by the struck fighter is resolved into a hit record (bits 2, 4 and 13 of the
// attribute word); then two frames of the task runner run the hit record step and the settle
// step from TaskList 36. Frame 1 places the struck fighter on the attacker with its offsets,
// then on the attacker (its linked actor) without them, pushes the attacker and keeps the
// record one more frame without bit 13; frame 2 follows again and drops the record.
TEST_F(FightFrames, ResolvedContactGoesThroughTwoFramesOfTheHitRecordTasks) {
    for (u32 callee : {kStatistics, kChainStep, kSubstateClear, kInterruptionReset, kFacingStep})
        stubs.stub(callee, {});
    stubs.stub(kActionClass, returns(5));
    StubResult reaction;
    reaction.r0 = 0x0150;
    reaction.action = [](sh4::Ctx& c, Memory& m) { m.write16(c.r[7], 0x2054); };
    stubs.stub(kReactionLookup, reaction);

    // The attacker's fighter context: a TaskRecord in no list.
    constexpr u32 kAttackerTask = 0x8c402000;
    mem.put32(kAttackerTask + task::kData, kAttacker);
    fighter(1, kAttackerTask);
    mem.put8(kStruck + 0x36c, 2);
    mem.put32(kStruck + 0x374, kAttacker);
    mem.put16(kAttacker + actor::kX, 100);
    mem.put16(kAttacker + actor::kY, 200);
    mem.put32(kStruck + actor::kStepX, 5);
    mem.put32(kStruck + actor::kStepY, u32(-7));
    mem.put32(kStruck + actor::kPushbackX, 6);

    ctx.r[4] = kStruck;
    ASSERT_TRUE(run(fn_8c0ad5a8));
    EXPECT_EQ(ctx.r[0], 0x0150u);
    ASSERT_EQ(mem.get8(hr::kCount), 1);
    EXPECT_EQ(mem.get32(hr::record(0) + hr::kActor518), kAttacker);
    EXPECT_EQ(mem.get32(hr::record(0) + hr::kActor), kStruck);
    EXPECT_EQ(mem.get32(hr::record(0) + hr::kActor51c), kAttacker);
    EXPECT_EQ(mem.get16(hr::record(0) + hr::kBits), 0x2014);

    task_for(kHitRecordStep, 36, 0);
    task_for(kSettleStep, 36, 0);

    run_frame();
    // Placed with its offsets first, then on its linked actor without them: the second
    // placement's eight halfwords are the ones left.
    for (u32 off : {0x00u, 0x0au, 0x12u, 0x3cu}) EXPECT_EQ(s16(mem.get16(kStruck + off)), 100) << off;
    for (u32 off : {0x02u, 0x0cu, 0x14u, 0x3eu}) EXPECT_EQ(s16(mem.get16(kStruck + off)), 200) << off;
    u32 placements = 0;
    for (const StoreRecord& s : mem.stores) placements += s.address == kStruck + actor::kAnchorX;
    EXPECT_EQ(placements, 2u);
    EXPECT_EQ(mem.get8(kStruck + actor::kActionCategory), 0xa0);
    EXPECT_EQ(s16(mem.get16(kAttacker + actor::kX)), 106);  // pushed by the struck one's push
    EXPECT_EQ(mem.get32(kStruck + actor::kPushbackX), 0u);
    EXPECT_EQ(mem.get8(hr::kCount), 1);
    EXPECT_EQ(mem.get16(hr::record(0) + hr::kBits), 0x0004);
    EXPECT_EQ(stubs.calls_to(kFacingStep).size(), 1u);  // the attacker, the only fighter
    EXPECT_EQ(stubs.calls_to(kFacingStep)[0].r[0], kAttacker);

    mem.put16(kStruck + actor::kX, 0);
    run_frame();
    EXPECT_EQ(s16(mem.get16(kStruck + actor::kX)), 106);  // followed the attacker again
    EXPECT_EQ(s16(mem.get16(kStruck + actor::kStartX)), 106);
    EXPECT_EQ(mem.get8(hr::kCount), 0);
    EXPECT_EQ(mem.get16(hr::record(0) + hr::kBits), 0);
}

}  // namespace
}  // namespace orvex::gen::test
