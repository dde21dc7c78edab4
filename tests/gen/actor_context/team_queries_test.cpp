// Player and team queries over PlayerRecords laid out by hand: team groups read signed, the
// activity and control-2 masks, the control state, team health totals, the flag word getters
// and setters, and the health read's frame, registers and cycles.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/tavun_part_09/team_queries.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace actor_context;
namespace gs = game_state;

constexpr u32 descriptor(u32 side, u32 slot, u32 bits = 0) { return bits | side << 2 | slot << 4; }

class TeamQueries : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {0x8c0a3614u, 0x8c0a3644u, 0x8c0a39c8u, 0x8c0a3af0u}) stubs.allow(callee);
    }
    // Activity bit 0 and control value per record, and the count of records in use.
    void players(std::initializer_list<std::pair<u8, u8>> records, u8 count) {
        u32 i = 0;
        for (const auto& [active, control] : records) {
            mem.put8(player_word(i, gs::kActivity), active);
            mem.put8(player_word(i, gs::kHuman), control);
            ++i;
        }
        mem.put8(kPlayerCount, count);
    }
    u32 call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(TeamQueries, TeamGroupsReadSigned) {
    for (u32 s = 0; s < 4; ++s) mem.put8(player_word(s, kTeamGroup), u8(10 + s));
    mem.put8(player_word(1, kTeamGroup), 0xff);
    EXPECT_EQ(call(fn_8c0a3940, descriptor(0, 2)), 0xffffffffu);  // opponent of side 0: side 1
    EXPECT_EQ(call(fn_8c0a3940, descriptor(3, 0)), 10u);
    EXPECT_EQ(call(fn_8c0a396a, 1), 0xffffffffu);
    EXPECT_EQ(call(fn_8c0a396a, 2), 12u);
    struct Case {
        u8 active0, active1;
        u32 r0;
    };
    const Case cases[] = {{0, 1, 0xffffffff}, {1, 1, 0xffffffff}, {1, 0, 10}, {0, 0, 10}};
    for (const Case& c : cases) {
        players({{c.active0, 0}, {c.active1, 0}}, 2);
        EXPECT_EQ(call(fn_8c0a398e), c.r0) << int(c.active0) << int(c.active1);
    }
}

TEST_F(TeamQueries, MasksAndControlState) {
    struct Case {
        const char* what;
        std::pair<u8, u8> p[4];  // activity byte, control value
        u8 count;
        u32 activity, control2, state;
    };
    const Case cases[] = {
        {"none active", {{0, 2}, {0, 2}, {1, 2}, {1, 1}}, 4, 0xc, 0x7, 2},
        {"player 1 active with 2", {{1, 2}, {0, 1}, {0, 0}, {0, 0}}, 2, 0x1, 0x1, 1},
        {"player 2 active with 2", {{0, 1}, {3, 2}, {0, 0}, {0, 0}}, 2, 0x2, 0x2, 1},
        {"inactive player 1 holds 2", {{0, 2}, {1, 1}, {0, 0}, {0, 0}}, 2, 0x2, 0x1, 0},
        {"count 0", {{1, 2}, {1, 2}, {1, 2}, {1, 2}}, 0, 0, 0xf, 2},
        {"record past the count", {{1, 1}, {1, 1}, {1, 1}, {0, 2}}, 1, 0x1, 0x8, 0},
        {"only bit 0 of activity", {{0xfe, 1}, {0x81, 1}, {0, 0}, {0, 0}}, 4, 0x2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        players({c.p[0], c.p[1], c.p[2], c.p[3]}, c.count);
        EXPECT_EQ(call(fn_8c0a3af0), c.activity);
        EXPECT_EQ(call(fn_8c0a39c8), c.control2);
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(call(fn_8c0a3b50, before.r[4], before.r[5]), c.state);
        expect_kept(before, {0, 1, 2});
    }
}

TEST_F(TeamQueries, TeamHealthTotals) {
    struct Case {
        const char* what;
        u8 size;
        u16 health[3];
        u32 total;
    };
    const Case cases[] = {
        {"full team", 3, {112, 112, 112}, 336},
        {"a negative member counts -1", 3, {112, 0, u16(-5)}, 111},
        {"empty team", 0, {112, 112, 112}, 0},
        {"only the members in the team", 2, {50, 60, 70}, 110},
        {"all out", 3, {u16(-1), u16(-100), u16(-3)}, 0xfffffffd},
        {"wraps at 16 bits", 3, {0x7fff, 0x7fff, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(player_word(2, gs::kSize), c.size);
        for (u32 i = 0; i < 3; ++i) mem.put16(team_slot(2, i) + gs::kSlotHealth, c.health[i]);
        EXPECT_EQ(call(fn_8c0a3a60, 0x1202), c.total);  // the low byte is the side
    }
}

TEST_F(TeamQueries, FlagWordGettersAndSetters) {
    struct Case {
        sh4::GuestFn set, get;
        u32 descriptor;
        u32 value, read;
        u32 side;  // the record written
    };
    const Case cases[] = {
        {fn_8c0a42f0, fn_8c0a42c8, descriptor(1, 2), 0x12345, 0x2345, 1},
        {fn_8c0a42f0, fn_8c0a42c8, descriptor(3, 0), 0x8000, 0xffff8000, 3},
        {fn_8c0a4354, fn_8c0a4324, descriptor(0, 1), 0x4321, 0x4321, 1},
        {fn_8c0a4354, fn_8c0a4324, descriptor(2, 0), 0xffff, 0xffffffff, 0},
        {fn_8c0a4354, fn_8c0a4324, descriptor(3, 0), 0x10001, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        fill_registers();
        const sh4::Ctx before = regs();
        mem.clear_logs();
        EXPECT_EQ(call(c.set, c.descriptor, c.value), 0u);
        const StoreRecord want{player_word(c.side, gs::kFlags12), 2, c.value & 0xffff,
                               c.set == fn_8c0a42f0 ? 0x8c0a42f0u : 0x8c0a4354u};
        EXPECT_EQ(mem.stores.back(), want);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(call(c.get, c.descriptor), c.read);
    }
}

TEST_F(TeamQueries, HealthReadFrameRegistersAndCycles) {
    mem.put16(team_slot(1, 2) + gs::kSlotHealth, 0xff90);
    fill_registers();
    const u32 d = descriptor(1, 2, 0x101);
    ctx.r[4] = d;
    const sh4::Ctx before = regs();
    EXPECT_EQ(run_cycles(fn_8c0a3a18), 30u);
    EXPECT_EQ(ctx.r[0], 0xffffff90u);
    EXPECT_EQ(ctx.r[1], 64u);
    EXPECT_EQ(ctx.r[2], 0x8c27cca0u);
    EXPECT_EQ(ctx.r[3], 504u);
    EXPECT_EQ(ctx.macl, 504u);
    EXPECT_EQ(ctx.t, 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    const std::vector<StoreRecord> frame = {
        {kStackTop - 4, 4, d, 0x8c0a3a18},      {kStackTop - 18, 2, 0, 0x8c0a3a18},
        {kStackTop - 8, 4, 1, 0x8c0a3a18},      {kStackTop - 12, 4, 2, 0x8c0a3a18},
        {kStackTop - 18, 2, 0xff90, 0x8c0a3a18},
    };
    EXPECT_EQ(mem.stores, frame);
    ctx.macl = before.macl;
    expect_kept(before, {0, 1, 2, 3});
}

}  // namespace
}  // namespace orvex::gen::test
