// Response reaction entry: no reaction without all trigger bits or outside phases 0-3 (nothing
// of the fighter written), the timers and flags in order by phase, the row's action chosen by
// state_flags_48c bit 3 and sign-extended, timer_4f3 by level, rows past 7, and the countdown
// and channel calls with their stack word.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/tavun_part_10/response_task.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kOpposite = 0x8c0a3644;
constexpr u32 kLevel = 0x8c0b83a8;
constexpr u32 kPhase = 0x8c0b851e;
constexpr u32 kCountdown = 0x8c0849c8;
constexpr u32 kChannel = 0x8c084038;
constexpr u32 kFighter = 0x8c200000;

class ReactionEntry : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0fc658);
        for (u32 row = 0; row < 8; ++row) {
            mem.put16(0x8c111754 + 16 * row + 4, u16(400 + row));
            mem.put16(0x8c111754 + 16 * row + 12, u16(1200 + row));
            mem.put16(0x8c1117d4 + 4 * row, u16(-10 - s32(row)));
            mem.put16(0x8c1117d4 + 4 * row + 2, u16(20 + row));
            mem.put16(0x8c1117f4 + 2 * row, u16(row % 3));
        }
        mem.put32(kFighter + actor::kDescriptor, 0x104);
        stubs.stub(kOpposite, returns(0));
        stubs.stub(kCountdown);
        stubs.stub(kChannel);
    }
    u32 react(u32 phase, u32 level, u32 f494, u32 f48c = 0) {
        stubs.stub(kPhase, returns(phase));
        stubs.stub(kLevel, returns(level));
        mem.put32(kFighter + actor::kActionFlags494, f494);
        mem.put32(kFighter + actor::kStateFlags48c, f48c);
        for (u32 t = 0x4f1; t <= 0x4f4; ++t) mem.put8(kFighter + t, 0x55);
        stubs.calls.clear();
        mem.clear_logs();
        ctx.r[4] = kFighter;
        EXPECT_TRUE(run(fn_8c0b8f4e));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
    std::vector<StoreRecord> fighter_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kFighter && s.address < kFighter + 0x60c) out.push_back(s);
        return out;
    }
};

TEST_F(ReactionEntry, NoReactionWritesNothing) {
    struct Case {
        u32 phase, f494;
    };
    for (const Case c : {Case{0, 0x0600}, Case{1, 0x1400}, Case{4, 0x1600}, Case{5, 0xffff}}) {
        EXPECT_EQ(react(c.phase, 2, c.f494), 0xffffffffu);
        EXPECT_TRUE(fighter_stores().empty());
        EXPECT_TRUE(stubs.calls_to(kCountdown).empty());
        EXPECT_TRUE(stubs.calls_to(kChannel).empty());
        EXPECT_EQ(stubs.calls_to(kLevel)[0].r[1], 0u);  // the opposite side
    }
}

TEST_F(ReactionEntry, ReactionByPhaseAndLevel) {
    struct Case {
        u32 phase, level, f48c;
        u32 result;
        u8 t1, t3;
        u32 f494_after;
        u32 row;
    };
    const Case cases[] = {
        {0, 2, 0, 402, 2, 19, 0xe600 | 0x10000, 2},
        {1, 4, 0, 404, 0, 11, 0xc600 | 0x10000, 4},
        {2, 0, 0x8, 1200, 0, 11, 0xc600 | 0x10000, 0},
        {3, 9, 0, 407, 0, 19, 0xc600 | 0x10000, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        EXPECT_EQ(react(c.phase, c.level, 0x11600 | 0x2000, c.f48c), c.result);
        EXPECT_EQ(mem.get8(kFighter + 0x4f1), c.t1);
        EXPECT_EQ(mem.get8(kFighter + 0x4f2), 3);
        EXPECT_EQ(mem.get8(kFighter + 0x4f3), c.t3);
        EXPECT_EQ(mem.get8(kFighter + 0x4f4), 7);
        EXPECT_EQ(mem.get32(kFighter + actor::kActionFlags494), c.f494_after);
        const StubCall countdown = stubs.calls_to(kCountdown)[0];
        EXPECT_EQ(countdown.r[0], kFighter + 0x5f8);
        EXPECT_EQ(countdown.r[1], c.row % 3);
        const std::vector<StubCall> channels = stubs.calls_to(kChannel);
        ASSERT_EQ(channels.size(), 2u);
        EXPECT_EQ(channels[0].r[0], 1u);
        EXPECT_EQ(channels[0].r[1], 6u);
        EXPECT_EQ(channels[0].r[2], u32(-10 - s32(c.row)));
        EXPECT_EQ(channels[0].r[3], 20 + c.row);
        EXPECT_EQ(channels[0].stack[0], kFighter);
        EXPECT_EQ(channels[1].r[0], 2u);
        EXPECT_EQ(channels[1].r[1], 1u);
        EXPECT_EQ(channels[1].r[2], 0u);
        EXPECT_EQ(channels[1].stack[0], kFighter);
        // Timers first (4f1 to 4f4), then the flag word changed one step at a time.
        const std::vector<StoreRecord> stores = fighter_stores();
        ASSERT_GE(stores.size(), 7u);
        EXPECT_EQ(stores[0].address, kFighter + 0x4f1);
        EXPECT_EQ(stores[3], (StoreRecord{kFighter + 0x4f4, 1, 7, 0x8c0b8f4e}));
        EXPECT_EQ(stores[4].value, 0x12600u);
        EXPECT_EQ(stores[5].value, 0x10600u);
        EXPECT_EQ(stores[6].value, 0x18600u);
    }
    mem.put16(0x8c111754 + 16 * 2 + 4, 0xffff);
    EXPECT_EQ(react(1, 2, 0x1600), 0xffffffffu);  // a table -1 looks like no reaction
}

}  // namespace
}  // namespace orvex::gen::test
