// Team groups and the named member's group over a char_group_masks table laid out by hand,
// including the results that come from the untouched byte of the frame.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/tavun_part_09/team_groups.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace actor_context;
namespace gs = game_state;

constexpr u32 kSide = 1;

class TeamGroups : public GuestTest {
protected:
    // Members with ids 1, 2, 3 whose masks are given; b1 names slot `named`.
    void team(u32 m0, u32 m1, u32 m2, u8 b1 = 0, u8 named_id = 1) {
        const u32 masks[] = {m0, m1, m2};
        for (u32 t = 0; t < 3; ++t) {
            mem.put8(team_slot(kSide, t) + kSlotCharId, u8(1 + t));
            mem.put32(kCharGroupMasks + 4 * (1 + t), masks[t]);
        }
        mem.put8(player_word(kSide, gs::kB1), b1);
        mem.put8(team_slot(kSide, b1 & 0xf) + kSlotCharId, named_id);
        if (named_id > 3) mem.put32(kCharGroupMasks + 4 * named_id, masks[b1 & 0xf]);
    }
    u32 call(sh4::GuestFn fn) {
        ctx.r[4] = kSide;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(TeamGroups, TeamGroup) {
    struct Case {
        const char* what;
        u32 m0, m1, m2;
        u8 b1, named;
        u32 group;
    };
    const Case cases[] = {
        {"named 0x24 wins", 4, 4, 4, 0, 0x24, 14},
        {"named 0x21", 1, 2, 4, 0x12, 0x21, 11},
        {"named 0x27", 1, 2, 4, 1, 0x27, 17},
        {"one shared bit", 4, 4, 4, 0, 1, 2},
        {"low bits before top byte", 0x40000004, 0x40000004, 4, 0, 1, 2},
        {"bit 10", 0x400, 0x400, 0x400, 0, 1, 10},
        {"mixed, top 0xc0", 0x40000004, 0x80000008, 4, 0, 1, 18},
        {"mixed, top 0x40", 0x40000001, 0x40000002, 0x40000004, 0, 1, 19},
        {"mixed, top 0x80", 0x80000001, 0x80000002, 4, 0, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        team(c.m0, c.m1, c.m2, c.b1, c.named);
        EXPECT_EQ(call(fn_8c0a4d6c), c.group);
        EXPECT_EQ(mem.get8(player_word(kSide, kTeamGroup)), c.group);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(TeamGroups, NoMatchUsesTheFrameByte) {
    // Low bit 11 with a top byte of 0: nothing matches; the byte at entry r15 - 10 decides.
    team(0x800, 0x800, 0x800);
    mem.put8(kStackTop - 10, 0xf3);
    EXPECT_EQ(call(fn_8c0a4d6c), 0xfffffff3u);
    EXPECT_EQ(mem.get8(player_word(kSide, kTeamGroup)), 0xf3);
    team(6, 6, 6);
    mem.put8(kStackTop - 10, 7);
    EXPECT_EQ(call(fn_8c0a4b98), 7u);
}

TEST_F(TeamGroups, NamedMemberGroup) {
    struct Case {
        u32 mask;
        u32 group;
    };
    for (const Case& c : {Case{0x20000, 17}, Case{0x01000008, 3}, Case{1, 0}, Case{0x800, 11}}) {
        team(c.mask, 0, 0);
        mem.clear_logs();
        EXPECT_EQ(call(fn_8c0a4b98), c.group) << c.mask;
        for (const StoreRecord& s : mem.stores) EXPECT_LT(s.address, kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
