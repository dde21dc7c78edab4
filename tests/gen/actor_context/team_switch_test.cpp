// Team availability, the partner choice and its frame, the team-switch, plain and height
// conditions and the distance query, on a side whose team is laid out by hand.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/tavun_part_09/team_switch.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace actor_context;
namespace gs = game_state;

constexpr u32 kSide = 1;
constexpr u32 task(u32 slot) { return 0x8c310000 + 0x100 * slot; }
constexpr u32 member(u32 slot) { return 0x8c400000 + 0x1000 * slot; }
constexpr u32 kActor = member(0);  // the asking fighter, slot 0 of side 1

class TeamSwitch : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {0x8c0a3bbeu, 0x8c0a3cacu, 0x8c0a377au, 0x8c0a37b8u, 0x8c0a3644u,
                           0x8c0a3614u})
            stubs.allow(callee);
        team(3, {false, false, false});
        mem.put8(player_word(kSide, kOrder1), 2);
        mem.put8(player_word(kSide, kOrder2), 1);
        mem.put32(kActor + actor::kDescriptor, kSide << 2);
    }
    void team(u8 size, std::initializer_list<bool> out) {
        mem.put8(player_word(kSide, gs::kSize), size);
        u32 slot = 0;
        for (bool o : out) {
            mem.put32(player_word(kSide, gs::kFighterContext) + 4 * slot, task(slot));
            mem.put32(task(slot) + kTaskData, member(slot));
            mem.put8(member(slot) + kFlags4f0, o ? 0x80 : 0x00);
            ++slot;
        }
    }
    u32 call(sh4::GuestFn fn, u32 r4, u32 r5 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(TeamSwitch, AvailableMembersAndPartner) {
    struct Case {
        const char* what;
        u8 size;
        bool out[3];
        u32 count;
        u32 choice0, choice1;
    };
    // Order position 1 is slot 2, position 2 is slot 1.
    const Case cases[] = {
        {"all available", 3, {false, false, false}, 3, 0, 1},
        {"size 1", 1, {false, false, false}, 1, 255, 255},
        {"others out", 3, {false, true, true}, 1, 255, 255},
        {"position 2 out falls back", 3, {false, true, false}, 2, 0, 0},
        {"position 1 out", 3, {false, false, true}, 2, 255, 1},
        {"size 0", 0, {false, false, false}, 0, 255, 255},
        {"out bit alone counts", 2, {true, false, false}, 1, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        team(c.size, {c.out[0], c.out[1], c.out[2]});
        EXPECT_EQ(call(fn_8c0a3bbe, 0x100 | kSide), c.count);
        EXPECT_EQ(call(fn_8c0a3cac, kSide, 0), c.choice0);
        EXPECT_EQ(call(fn_8c0a3cac, kSide, 0x101), c.choice1);  // low byte only
        EXPECT_EQ(call(fn_8c0a3cac, kSide, 2), 255u);
        EXPECT_EQ(call(fn_8c0a3cac, kSide, 255), 255u);
    }
    // A slot without a fighter context is not counted.
    team(3, {false, false, false});
    mem.put32(player_word(kSide, gs::kFighterContext) + 4, 0);
    EXPECT_EQ(call(fn_8c0a3bbe, kSide), 2u);
}

TEST_F(TeamSwitch, PartnerChoiceFrame) {
    mem.put8(member(1) + kFlags4f0, 0x80);  // position 2 out: choice 1 falls back to slot 2
    EXPECT_EQ(call(fn_8c0a3cac, kSide, 1), 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    const u32 sp = kStackTop - 4 - 16;
    EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
    EXPECT_EQ(mem.get8(sp + 15), kSide);
    EXPECT_EQ(mem.get8(sp + 14), 1);
    EXPECT_EQ(mem.get32(sp), 2u);
    EXPECT_EQ(mem.get8(sp + 13), 2);
    EXPECT_EQ(mem.get32(sp + 8), task(2));
    EXPECT_EQ(mem.get32(sp + 4), member(2));
}

// One flag per test of the conditions; each case sets one and names the conditions it refuses.
TEST_F(TeamSwitch, ConditionsRefuseInTheirOrder) {
    struct Case {
        const char* what;
        u32 offset;  // 0 for fight_flags
        u32 value;
        int size;    // bytes
        bool a, b, c, d, plain;  // refused by A, B, C, D; plain condition fails
    };
    const Case cases[] = {
        {"nothing", kActionFlags49c, 0, 4, false, false, false, false, false},
        {"49c bit 22", kActionFlags49c, 0x400000, 4, true, false, false, false, false},
        {"49c bit 24", kActionFlags49c, 0x1000000, 4, false, true, false, false, false},
        {"49c bit 28", kActionFlags49c, 0x10000000, 4, false, true, false, false, false},
        {"49c bit 25", kActionFlags49c, 0x2000000, 4, false, false, true, false, false},
        {"49c bit 29", kActionFlags49c, 0x20000000, 4, false, false, true, false, false},
        {"49c bit 23", kActionFlags49c, 0x800000, 4, false, false, false, true, false},
        {"fight bit 8", 0, 0x100, 4, true, true, true, true, true},
        {"fight bit 16", 0, 0x10000, 4, true, true, true, true, true},
        {"fight bit 18", 0, 0x40000, 4, false, false, false, false, false},
        {"490 bit 13", kStateFlags490, 0x2000, 4, true, true, true, true, true},
        {"48c 0x2000", kStateFlags48c, 0x2000, 4, true, true, true, true, true},
        {"48c 0x8000", kStateFlags48c, 0x8000, 4, false, false, false, false, false},
        {"4f0 64", kFlags4f0, 64, 1, false, false, true, false, false},
        {"4f0 63", kFlags4f0, 63, 1, false, false, false, false, false},
        {"4a0 0x01", kWord4a0, 0x01, 4, false, false, false, true, true},
        {"4a0 0x20", kWord4a0, 0x20, 4, false, false, false, false, false},
    };
    const sh4::GuestFn conditions[] = {fn_8c0a3d98, fn_8c0a3e64, fn_8c0a3f50, fn_8c0a4070};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 at = c.offset == 0 ? kFightFlags : kActor + c.offset;
        if (c.size == 4) mem.put32(at, c.value); else mem.put8(at, u8(c.value));
        mem.put8(kActor + kFlags287, 0x08);
        const bool refused[] = {c.a, c.b, c.c, c.d};
        for (int i = 0; i < 4; ++i) {
            stubs.calls.clear();
            EXPECT_EQ(call(conditions[i], kActor, 1), refused[i] ? 255u : 1u) << "ABCD"[i];
        }
        EXPECT_EQ(call(fn_8c0a41a2, kActor, 0x1234), c.plain ? 0u : 1u);
        if (c.size == 4) mem.put32(at, 0); else mem.put8(at, 0);
    }
    // Condition C needs bit 3 of flags_287; a team of one refuses every switch.
    mem.put8(kActor + kFlags287, 0x07);
    EXPECT_EQ(call(fn_8c0a3f50, kActor, 0), 255u);
    mem.put8(kActor + kFlags287, 0x08);
    EXPECT_EQ(call(fn_8c0a3f50, kActor, 0), 0u);
    EXPECT_EQ(call(fn_8c0a3d98, kActor, 2), 255u);  // a choice other than 0 and 1
    team(1, {false});
    for (sh4::GuestFn fn : conditions) EXPECT_EQ(call(fn, kActor, 0), 255u);
}

TEST_F(TeamSwitch, HeightCondition) {
    struct Case {
        u32 f498, f490, word1c;
        u16 y;
        u32 r0;
    };
    const Case cases[] = {
        {0x2000, 0x2000, 0xffffffff, 544, 1}, {0x2000, 0x2000, 0x80000000, 700, 1},
        {0x2000, 0x2000, 0xffffffff, 543, 0}, {0x2000, 0x2000, 0, 544, 0},
        {0x2000, 0x2000, 0xffffffff, 0xffff, 0}, {0x0000, 0x2000, 0xffffffff, 600, 0},
        {0x2000, 0x1000, 0xffffffff, 600, 0},
    };
    for (const Case& c : cases) {
        mem.put32(kActor + kActionFlags498, c.f498);
        mem.put32(kActor + kStateFlags490, c.f490);
        mem.put32(kActor + kWord1c, c.word1c);
        mem.put16(kActor + actor::kY, c.y);
        EXPECT_EQ(call(fn_8c0a4158, kActor), c.r0) << c.y;
    }
}

TEST_F(TeamSwitch, DistanceToTheOpponent) {
    struct Case {
        u16 own, other;
        u32 r0;
    };
    const Case cases[] = {{u16(-10), 20, 30}, {100, 100, 0}, {300, 20, 280},
                          {0x8000, 0x7fff, 65535}};
    // Side 1 slot 0 against side 0's active fighter.
    mem.put32(player_word(0, gs::kActiveContext), task(2) + 0x1000);
    mem.put32(task(2) + 0x1000 + kTaskData, 0x8c420000);
    for (const Case& c : cases) {
        mem.put16(kActor + actor::kX, c.own);
        mem.put16(0x8c420000 + actor::kX, c.other);
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(call(fn_8c0a422e, kSide << 2), c.r0);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
