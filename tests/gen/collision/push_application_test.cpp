// Push application: moves by the largest pending push, hand-over when pushed from both sides or
// asked to, the clamp to the view limits, and the loop over the fighters.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_10/push_application.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;

constexpr u32 task(u32 player, u32 slot) { return 0x8c300000 + 0x100 * (3 * player + slot); }
constexpr u32 fighter(u32 player, u32 slot) { return 0x8c400000 + 0x1000 * (3 * player + slot); }
constexpr u32 entry(u32 a, u32 k, u32 t) { return a + actor::kPushTable382 + 6 * k + 2 * t; }

class PushApplication : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put16(gs::kViewXMin, 32);
        mem.put16(gs::kViewXMax, 600);
    }
    void add_fighter(u32 player, u32 slot, s16 x, u16 flags = 0) {
        mem.put32(gs::player_record(player) + gs::kFighterContext + 4 * slot, task(player, slot));
        mem.put32(task(player, slot) + actor_context::kTaskData, fighter(player, slot));
        const u32 a = fighter(player, slot);
        mem.put8(a + actor::kDescriptor, u8(player << 2 | slot << 4));
        mem.put16(a + actor::kX, u16(x));
        mem.put16(a + actor::kContactFlags3a4, flags);
        for (u32 i = 0; i < 12; ++i) mem.put16(entry(a, i / 3, i % 3), 0);
    }
    void apply(u32 player, u32 slot) {
        ctx.r[4] = fighter(player, slot);
        ctx.r[5] = player;
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c0b5a10));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    s16 x(u32 player, u32 slot) const { return s16(mem.get16(fighter(player, slot) + actor::kX)); }
    s16 push(u32 player, u32 slot, u32 k, u32 t) const {
        return s16(mem.get16(entry(fighter(player, slot), k, t)));
    }
    bool table_empty(u32 player, u32 slot) const {
        for (u32 i = 0; i < 12; ++i)
            if (push(player, slot, i / 3, i % 3) != 0) return false;
        return true;
    }
};

TEST_F(PushApplication, MovesByTheLargestPush) {
    struct Case {
        const char* what;
        s16 x;
        std::vector<std::pair<u32, s16>> entries;  // index k * 3 + t, value
        s16 x_after;
    };
    const Case cases[] = {
        {"-3 and -1", 300, {{1, -3}, {4, -1}}, 297},
        {"2 and 5", 300, {{2, 2}, {9, 5}}, 305},
        {"below x_min", 34, {{3, -5}}, 32},
        {"above x_max", 598, {{3, 5}}, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        add_fighter(0, 0, c.x);
        for (auto [i, v] : c.entries) mem.put16(entry(fighter(0, 0), i / 3, i % 3), u16(v));
        apply(0, 0);
        EXPECT_EQ(x(0, 0), c.x_after);
        EXPECT_TRUE(table_empty(0, 0));
        // Frame: +48 the fighter, +44 the player, +32 the largest push.
        EXPECT_EQ(mem.get32(kStackTop - 4), fighter(0, 0));
    }
}

TEST_F(PushApplication, AnEmptyTableWritesNothingOutsideTheFrame) {
    add_fighter(1, 1, 300);
    apply(1, 1);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 52);
    EXPECT_EQ(x(1, 1), 300);
}

TEST_F(PushApplication, PushedFromBothSidesHandsOver) {
    add_fighter(0, 0, 300);  // A
    add_fighter(1, 0, 280);  // B
    add_fighter(1, 1, 320);  // C
    mem.put16(entry(fighter(0, 0), 1, 0), 2);
    mem.put16(entry(fighter(0, 0), 1, 1), u16(-4));
    mem.put16(entry(fighter(1, 0), 0, 0), u16(-2));
    mem.put16(entry(fighter(1, 1), 0, 0), 4);
    mem.put16(entry(fighter(0, 0), 2, 2), 7);  // no fighter there: cleared all the same
    apply(0, 0);
    EXPECT_EQ(x(0, 0), 300);
    EXPECT_EQ(push(1, 0, 0, 0), -4);
    EXPECT_EQ(push(1, 1, 0, 0), 8);
    EXPECT_TRUE(table_empty(0, 0));
    EXPECT_EQ(mem.get8(kStackTop - 52 + 19), 3);
}

TEST_F(PushApplication, Bit6HandsOverEvenEmptyTables) {
    add_fighter(2, 0, 300, 0x40);
    apply(2, 0);
    EXPECT_EQ(x(2, 0), 300);
    EXPECT_TRUE(table_empty(2, 0));
    EXPECT_EQ(mem.get8(kStackTop - 52 + 19), 3);
}

TEST_F(PushApplication, LoopHandsEveryEligibleFighterInOrder) {
    add_fighter(0, 1, 300);
    add_fighter(3, 2, 300);
    add_fighter(2, 0, 300, 0x08);  // out of phase 3: keeps its table
    mem.put16(entry(fighter(0, 1), 3, 2), 6);
    mem.put16(entry(fighter(3, 2), 0, 1), u16(-6));
    mem.put16(entry(fighter(2, 0), 0, 1), 9);
    stubs.allow(0x8c0b5a10);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    ASSERT_TRUE(run(fn_8c0b599a));
    EXPECT_EQ(x(0, 1), 306);
    EXPECT_EQ(x(3, 2), 294);
    EXPECT_EQ(x(2, 0), 300);
    EXPECT_EQ(push(2, 0, 0, 1), 9);
    std::vector<u32> entries;
    for (u32 pc : hooks.poll_pcs())
        if (pc == 0x8c0b5a10) entries.push_back(pc);
    EXPECT_EQ(entries.size(), 2u);
}

}  // namespace
}  // namespace orvex::gen::test
