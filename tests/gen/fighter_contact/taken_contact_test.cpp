// A taken contact on synthetic fighters: the per-frame object step runs the real contact result
// step, which picks the reaction action and registers the fighter in the hit record table; the
// next frame finds nothing pending. Only the damage, the statistics, the reaction table look-up
// and the code not translated yet are stubbed.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/game_state.h"
#include "gen/records/hit_record.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/fighter_contact.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kFighter = 0x8c530000, kAttacker = 0x8c540000;
constexpr u32 kFighterTask = 0x8c550000, kAttackerTask = 0x8c551000;
constexpr u32 kFighterD = 0x100 | 0 << 2, kAttackerD = 0x100 | 1 << 2;

class TakenContact : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        stubs.stub(0x8c0acd14, returns(0x44));  // the reaction table look-up
        stubs.stub(0x8c0a55a4);                 // the damage
        stubs.stub(0x8c095918);                 // the attacker's statistics
        stubs.stub(0x8c0af75a);                 // the sequence step
        stubs.stub(0x8c076f10);                 // the gauge step
        // Code not translated yet, and the shake start.
        for (u32 a : {0x8c0c6338u, 0x8c0cf610u, 0x8c0b6e26u, 0x8c0db530u, 0x8c0849c8u}) stubs.stub(a);
        for (u32 a : {kFighter, kAttacker}) mem.put_bytes(a, std::vector<u8>(0x608, 0));
        mem.put32(kFighter + actor::kDescriptor, kFighterD);
        mem.put32(kAttacker + actor::kDescriptor, kAttackerD);
        mem.put32(kFighterTask + task::kData, kFighter);
        mem.put32(kAttackerTask + task::kData, kAttacker);
        mem.put32(game_state::player_record(0) + game_state::kFighterContext, kFighterTask);
        mem.put32(game_state::player_record(1) + game_state::kFighterContext, kAttackerTask);
        mem.put8(hit_record::kCount, 0);
        mem.put16(kFighter + actor::kSignalF2, 0xffff);
        mem.put8(kAttacker + 0x27f, 0x20);
        // The contact the collision pass recorded: kind 20 from the attacker.
        mem.put8(kFighter + 0x36c, 1);
        mem.put8(kFighter + 0x36d, 20);
        mem.put32(kFighter + 0x374, kAttacker);
        mem.put8(kFighter + 0x381, 0);
    }
};

TEST_F(TakenContact, ReachesAReactionActionAndAHitRecord) {
    ctx.r[4] = kFighter;
    ASSERT_TRUE(run(fn_8c0ae4ee));
    EXPECT_EQ(ctx.r[0], 0x44u);
    EXPECT_EQ(mem.get16(kFighter + 0x50c), 0x44u);
    EXPECT_EQ(mem.get32(kFighter + actor::kWord518), kAttacker);
    EXPECT_EQ(mem.get8(kFighter + 0x36c), 0u);  // the contact is spent
    EXPECT_EQ(mem.get8(game_state::player_record(1) + 7), 1u);  // the attacker's combo count
    ASSERT_EQ(mem.get8(hit_record::kCount), 1u);
    EXPECT_EQ(mem.get32(hit_record::record(0) + hit_record::kActor), kFighter);
    EXPECT_EQ(mem.get32(hit_record::record(0) + hit_record::kActor518), kAttacker);
    EXPECT_EQ(stubs.calls_to(0x8c0a55a4).size(), 1u);

    // Nothing pending in the next frame: no action.
    stubs.calls.clear();
    ctx.r[4] = kFighter;
    ASSERT_TRUE(run(fn_8c0ae4ee));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_TRUE(stubs.calls_to(0x8c0a55a4).empty());
}

}  // namespace
}  // namespace orvex::gen::test
