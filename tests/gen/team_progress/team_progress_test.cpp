// The team progress check: the fight_flags bits that switch it and its team test on, the team
// test over the fighting order, and the two counted team states.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/records/fighter_gauges.h"
#include "gen/records/team_state.h"
#include "gen/tavun_part_06/team_progress.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTask = 0x8c410000;
constexpr u32 kRecord = 0x8c410100;
constexpr u32 kSide = 1;
constexpr u32 kPlayer = game_state::kPlayerRecords + kSide * game_state::kPlayerRecordSize;
constexpr u32 kCount = 0x8c0aab68;
constexpr u8 kOrder[3] = {2, 0, 1};  // team slot per fighting-order position
constexpr u32 actor_of(u32 slot) { return 0x8c430000 + 0x1000 * slot; }

class TeamProgress : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + actor_context::kTaskData, kRecord);
        mem.put8(kRecord + team_state::kSide, kSide);
        for (u32 slot = 0; slot < 3; ++slot) {
            const u32 task = 0x8c420000 + 0x40 * slot;
            mem.put32(kPlayer + game_state::kFighterContext + 4 * slot, task);
            mem.put32(task + actor_context::kTaskData, actor_of(slot));
            mem.put8(kPlayer + game_state::kOrder + slot, kOrder[slot]);
            mem.put8(kRecord + team_state::kState + slot, 5);
        }
        mem.put8(kPlayer + game_state::kSize, 3);
        mem.put8(kPlayer + game_state::kPoint, 0);
        stubs.stub(kCount);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
    }
    // Knocked-out flags per fighting-order position.
    void knocked_out(std::array<bool, 3> out) {
        for (u32 k = 0; k < 3; ++k)
            mem.put8(actor_of(kOrder[k]) + fighter_gauges::kGaugeState, out[k] ? 0x80 : 0x40);
    }
};

TEST_F(TeamProgress, CountsTheTwoStates) {
    struct Case {
        const char* name;
        u32 fight_flags;
        u8 state;
        std::array<bool, 3> out;
        u8 size;
        u16 action, char_id;
        u8 slot_char;
        bool counted;
    };
    const Case cases[] = {
        {"check off", 0x0, 9, {0, 0, 0}, 3, 0, 7, 7, false},
        {"state 9, member 0 standing", 0x20000, 9, {0, 1, 1}, 3, 0, 7, 7, true},
        {"state 9, member 0 out, others standing", 0x20000, 9, {1, 0, 1}, 3, 0, 7, 7, false},
        {"state 9, all out", 0x20000, 9, {1, 1, 1}, 3, 0, 7, 7, true},
        {"state 9, one member out", 0x20000, 9, {1, 0, 0}, 1, 0, 7, 7, true},
        {"state 2, action 0, own character", 0x20000, 2, {1, 0, 0}, 3, 0, 7, 7, true},
        {"state 2 with bit 16: the team test fails", 0x10000, 2, {1, 0, 0}, 3, 0, 7, 7, false},
        {"state 2 with bit 16: the team test passes", 0x10000, 2, {0, 0, 0}, 3, 0, 7, 7, true},
        {"state 2, in action 1", 0x20000, 2, {0, 0, 0}, 3, 1, 7, 7, false},
        {"state 2, high byte of the character", 0x20000, 2, {0, 0, 0}, 3, 0, 0x107, 7, false},
        {"state 2, another character", 0x20000, 2, {0, 0, 0}, 3, 0, 8, 7, false},
        {"another state", 0x30000, 5, {0, 0, 0}, 3, 0, 7, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put32(fighter_gauges::kFightFlags, c.fight_flags);
        mem.put8(kRecord + team_state::kState + 0, c.state);  // point is slot 0
        knocked_out(c.out);
        mem.put8(kPlayer + game_state::kSize, c.size);
        mem.put16(actor_of(0) + actor::kActionId, c.action);
        mem.put16(actor_of(0) + actor::kCharId, c.char_id);
        mem.put8(kPlayer + game_state::kTeamSlots + actor_context::kSlotCharId, c.slot_char);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c074824));
        EXPECT_EQ(ctx.r[0], c.counted ? 1u : 0u);
        ASSERT_EQ(stubs.calls.size(), c.counted ? 1u : 0u);
        if (c.counted) {
            EXPECT_EQ(stubs.calls[0].r[0], kTask);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c074a40u);
        }
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

}  // namespace
}  // namespace orvex::gen::test
