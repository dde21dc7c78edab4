// The fight result from the teams' state: wiped-out teams, the round judgement, and the fighter
// each team's b1 names.
#include <gtest/gtest.h>

#include <array>

#include "gen/records/actor.h"
#include "gen/records/fight_scene.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/fight_result.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTasks = 0x8c300000;
constexpr u32 kActors = 0x8c310000;
constexpr int kNoTask = -1;

// A team: its size, per team slot 1 (out), 0 (in) or kNoTask, the fighting order and b1.
struct Team {
    u8 size = 3;
    std::array<int, 3> out{0, 0, 0};
    std::array<u8, 3> order{0, 1, 2};
    u8 b1 = 0;
};

class FightResult : public GuestTest {
protected:
    void set_team(u32 side, const Team& t) {
        const u32 rec = player::record(side);
        mem.put8(rec + player::kSize, t.size);
        mem.put8(rec + player::kB1, t.b1);
        for (u32 j = 0; j < 3; ++j) {
            mem.put8(rec + player::kOrder + j, t.order[j]);
            const u32 task = kTasks + 0x100 * (3 * side + j);
            const u32 actor = kActors + 0x1000 * (3 * side + j);
            mem.put32(rec + player::kFighterContext + 4 * j, t.out[j] == kNoTask ? 0 : task);
            mem.put32(task + task::kData, actor);
            mem.put8(actor + actor::kStatus4f0, t.out[j] == 1 ? 0xc1 : 0x41);
        }
    }
};

TEST_F(FightResult, DecidesFromTheTeamsAndTheJudgement) {
    struct Case {
        const char* name;
        Team first, second;
        s16 judgement;
        u32 result;
    };
    const Team fresh;
    const Team wiped{3, {1, 1, 1}};
    const Team one_out{3, {0, 1, 0}};
    const Team pair_both_out{2, {1, 1, 0}};
    const Team pair_one_out{2, {1, 0, 0}};
    const Team b1_out{3, {0, 0, 1}, {0, 1, 2}, 2};
    const Team b1_out_reordered{3, {0, 0, 1}, {2, 0, 1}, 2};  // order[0] names the out slot
    const Team other_out{3, {1, 0, 0}, {0, 1, 2}, 2};
    const Team no_tasks{3, {kNoTask, kNoTask, kNoTask}};
    const Case cases[] = {
        {"both wiped out is a draw", wiped, wiped, 5, 2},
        {"first wiped out", wiped, one_out, 5, 1},
        {"second wiped out", one_out, wiped, -5, 0},
        {"a pair with both out loses", pair_both_out, one_out, 5, 1},
        {"a pair with one out does not", pair_one_out, fresh, 0, 1},
        {"judgement for the first", one_out, fresh, 5, 0},
        {"judgement for the second", fresh, one_out, -1, 1},
        {"b1's fighter out on the first side", b1_out, fresh, 0, 1},
        {"b1's fighter out on the second side", fresh, b1_out, 0, 0},
        {"b1's fighter out on both sides", b1_out, b1_out_reordered, 0, 2},
        {"a fighter other than b1's does not count", other_out, fresh, 0, 2},
        {"missing tasks count as in", no_tasks, fresh, 0, 2},
        {"b1's fighter among two out", Team{3, {1, 1, 0}}, no_tasks, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(player::kPlayerCount, 2);
        set_team(0, c.first);
        set_team(1, c.second);
        mem.put16(fight_scene::kRoundJudgement, u16(c.judgement));
        mem.clear_logs();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cc254));
        EXPECT_EQ(ctx.r[0], c.result);
        expect_kept(before, {0, 1, 2, 3, 5, 6, 7});
        EXPECT_EQ(ctx.r[15], before.r[15]);
        // A leaf that writes only its own frame.
        for (const StoreRecord& s : mem.stores) {
            EXPECT_GE(s.address, kStackTop - 24);
            EXPECT_LT(s.address, kStackTop);
        }
    }
}

TEST_F(FightResult, FillsOnlyThePlayersInGame) {
    // Four players: the third's wiped-out team counts for nothing in the decision.
    mem.put8(player::kPlayerCount, 4);
    set_team(0, Team{});
    set_team(1, Team{});
    set_team(2, Team{3, {1, 1, 1}});
    set_team(3, Team{});
    mem.put16(fight_scene::kRoundJudgement, u16(s16(-3)));
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0cc254));
    EXPECT_EQ(ctx.r[0], 1u);
    // Per player 5 bytes cleared, 3 filled and the count; the third's b1 fighter is out.
    EXPECT_EQ(mem.stores.size(), 4u * 5 + 4u * 3 + 4u + 1u);
}

}  // namespace
}  // namespace orvex::gen::test
