// Team gauges: the gauge step's drain order and dropped gains, the clamp's ceilings by members
// lost, and the accumulator add's join-bit gate.
#include <gtest/gtest.h>

#include <array>

#include "gen/records/actor.h"
#include "gen/records/fight_display.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_09/team_gauges.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {
namespace fd = fight_display;

constexpr u32 kActor = 0x8c300000;
constexpr u32 kMembers = 0x8c0a3bbe;
constexpr u32 kClamp = 0x8c0a5d6c;

class TeamGauges : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(kClamp);
    }
    void members(u32 alive) { stubs.stub(kMembers, returns(alive)); }
    void gauges(u32 side, s32 power, s32 second) {
        mem.put32(fd::gauge(side, 0), u32(power));
        mem.put32(fd::gauge(side, 1), u32(second));
    }
    s32 gauge(u32 side, u32 i) const { return s32(mem.get32(fd::gauge(side, i))); }
};

TEST_F(TeamGauges, ClampCeilingsFollowMembersLost) {
    struct Case {
        const char* name;
        u32 gauge, alive;
        s32 before, after;
        u32 stores;  // gauge words written
    };
    const Case cases[] = {
        {"whole team cuts 400 to 336", 0, 3, 400, 336, 1},
        {"one out keeps 400", 0, 2, 400, 400, 0},
        {"two out cut 700 to 560", 0, 1, 700, 560, 2},
        {"none left cuts 700 to 560", 0, 0, 700, 560, 2},
        {"more than three members: no bonus", 0, 5, 400, 336, 1},
        {"at the ceiling it is written back", 0, 3, 336, 336, 1},
        {"negative power becomes 0", 0, 3, -50, 0, 1},
        {"zero is written back", 0, 3, 0, 0, 1},
        {"second gauge above 224", 1, 3, 300, 224, 1},
        {"second gauge inside", 1, 1, 100, 100, 0},
        {"second gauge negative", 1, 1, -1, 0, 1},
        {"gauge 2 changes nothing", 2, 3, 999, 999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 side : {0u, 1u}) {
            members(c.alive);
            gauges(side, c.gauge == 1 ? 0 : c.before, c.gauge == 1 ? c.before : 0);
            if (c.gauge == 2) gauges(side, c.before, c.before);
            mem.clear_logs();
            stubs.calls.clear();
            fill_registers();
            ctx.r[4] = c.gauge;
            ctx.r[5] = 0x55;
            ctx.r[6] = 0xffffff00 | side;  // only the byte counts
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(fn_8c0a5d6c));
            EXPECT_EQ(gauge(side, c.gauge == 2 ? 0 : c.gauge), c.after);
            u32 written = 0;
            for (const StoreRecord& s : mem.stores)
                if (s.address >= player::kRecords && s.address < player::kRecordsEnd) ++written;
            EXPECT_EQ(written, c.stores);
            ASSERT_EQ(stubs.calls.size(), 1u);
            EXPECT_EQ(stubs.calls[0].r[0], side);
            EXPECT_EQ(stubs.calls[0].stack[0], 0x55u);  // r5 is kept in the frame
            for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
            EXPECT_EQ(ctx.pr, before.pr);
        }
    }
}

TEST_F(TeamGauges, StepDrainsEachDeltaAndClampsAfterIt) {
    struct Case {
        const char* name;
        u32 side;
        bool no_gain;
        std::array<s16, 6> pending;  // [gauge][entry]
        s32 power, second;
        s32 power_after, second_after;
    };
    const Case cases[] = {
        {"gains added", 0, false, {10, 20, 30, 5, 6, 7}, 100, 50, 160, 68},
        {"clamp after each entry", 1, false, {300, -200, 0, 0, 0, 0}, 300, 0, 136, 0},
        {"no-gain flag drops power gains only", 0, true, {50, -30, 0, 40, 0, 0}, 100, 10, 70, 50},
        {"second-gauge overflow is clamped", 1, true, {0, 0, 0, 200, 100, -10}, 0, 0, 0, 214},
        {"large loss ends at 0", 0, false, {-1000, 0, 0, 0, 0, 0}, 200, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        members(3);
        gauges(c.side, c.power, c.second);
        mem.put32(kActor + actor::kDescriptor, 0xfffffff3 | (c.side << 2));
        mem.put32(kActor + actor::kActionFlags49c, c.no_gain ? 0xffffffff : ~fd::kNoPowerGain);
        for (u32 k = 0; k < 6; ++k) mem.put16(kActor + fd::pending(k / 3, k % 3), u16(c.pending[k]));
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a5bf0));
        EXPECT_EQ(gauge(c.side, 0), c.power_after);
        EXPECT_EQ(gauge(c.side, 1), c.second_after);
        for (u32 k = 0; k < 6; ++k) EXPECT_EQ(mem.get16(kActor + fd::pending(k / 3, k % 3)), 0);
        // The clamp runs after every entry: six member counts, each for the actor's side.
        const std::vector<StubCall> counts = stubs.calls_to(kMembers);
        ASSERT_EQ(counts.size(), 6u);
        for (const StubCall& call : counts) EXPECT_EQ(call.r[0], c.side);
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(TeamGauges, AccumulatorAddIsGatedByBothJoinBits) {
    struct Case {
        const char* name;
        u8 joins;
        u32 player, start, amount, after;
    };
    const Case cases[] = {
        {"no join bits adds", 0, 0, 100, 250, 350},
        {"one join bit adds", 1, 2, 7, 3, 10},
        {"the other join bit adds", 0xfe, 3, 0, 0xffffffff, 0xffffffff},
        {"wraps at 32 bits", 0, 1, 0xfffffff0, 0x20, 0x10},
        {"both join bits: nothing", 3, 1, 100, 250, 100},
        {"both among others: nothing", 0xff, 0, 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(game_state::kJoinBits, c.joins);
        const u32 word = player::record(c.player) + player::kAccumulator44;
        mem.put32(word, c.start);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = c.player;
        ctx.r[5] = c.amount;
        ASSERT_TRUE(run(fn_8c0a5e94));
        EXPECT_EQ(mem.get32(word), c.after);
        EXPECT_EQ(mem.stores.size(), c.after == c.start ? 0u : 1u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
