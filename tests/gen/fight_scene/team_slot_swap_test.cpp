// The team slot replacement task, step by step: the release unless the opposing team uses the
// character, the draw, the load across frames, the rebuild (or its skip at the fight's end) and
// the task's deletion.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gen/records/actor.h"
#include "gen/records/fight_scene.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/team_slot_swap.h"
#include "tests/gen/fight_scene/call_targets.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fight_scene;

constexpr u32 kOpponent = 0x8c0a3614;
constexpr u32 kRelease = 0x8c0cc184;
constexpr u32 kDraw = 0x8c06796c;
constexpr u32 kLoad = 0x8c0cd0dc;
constexpr u32 kActorSetUp = 0x8c07961e;
constexpr u32 kPlace = 0x8c0840ac;
constexpr u32 kDepth = 0x8c08d170;
constexpr u32 kCharWord = 0x8c0bd284;
constexpr u32 kFighterSetUp = 0x8c07929a;
constexpr u32 kCharData = 0x8c0bca62;
constexpr u32 kSprite = 0x8c0939b0;
constexpr u32 kDelete = 0x8c079a54;

constexpr u32 kTask = 0x8c300000;
constexpr u32 kWork = 0x8c300100;
constexpr u32 kTaskA = 0x8c300200;
constexpr u32 kTaskB = 0x8c300300;
constexpr u32 kActorA = 0x8c310000;
constexpr u32 kActorB = 0x8c320000;

class TeamSlotSwap : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kRelease, kActorSetUp, kPlace, kFighterSetUp, kSprite, kDelete})
            stubs.stub(a, returns(0));
        stubs.stub(kDraw, returns(0x1217));
        stubs.stub(kLoad, returns(0));
        stubs.stub(kCharWord, returns(0xab34));
        stubs.stub(kCharData, returns(0x8c35b300));
        StubResult depth;
        depth.fr0 = 3.25f;
        stubs.stub(kDepth, depth);
        StubResult opponent;
        opponent.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] == 0 ? 0x101 : 0; };
        stubs.stub(kOpponent, opponent);
    }
    void place(u32 side, u32 slot, u32 step) {
        stubs.calls.clear();
        mem.put32(kTask + task::kData, kWork);
        mem.put32(kWork + 0, side);
        mem.put32(kWork + 4, slot);
        mem.put32(kWork + 8, step);
        const u32 rec = player::record(side);
        mem.put32(rec + player::kFighterContext + 4 * slot, kTaskA);
        mem.put32(rec + player::kSlotTask5c + 4 * slot, kTaskB);
        mem.put32(kTaskA + task::kData, kActorA);
        mem.put32(kTaskB + task::kData, kActorB);
        mem.put8(kActorA + actor::kStatus4f0, 0x41);
        mem.put32(kActorA + actor::kActionFlags49c, 0x10000001);
        mem.put32(kActorA + actor::kDescriptor, 0x333);
        mem.put16(kActorA + actor::kCharId, 0xff85);
        for (u32 s = 0; s < 2; ++s)
            for (u32 t = 0; t < 3; ++t) {
                mem.put8(player::team_slot(s, t) + player::kSlotCharId, u8(10 * s + t));
                mem.put8(player::team_slot(s, t) + player::kSlotFightCharId, u8(10 * s + t));
                mem.put16(player::team_slot(s, t) + player::kSlotHealth, 7);
                mem.put32(kStartXTable + 12 * s + 4 * t, 1000 + 10 * s + t);
            }
        fill_registers();
        ctx.r[4] = kTask;
    }
    std::vector<u32> targets() const { return call_targets(stubs); }
};

TEST_F(TeamSlotSwap, ReleaseAndDraw) {
    struct Case {
        const char* name;
        u32 side, slot;
        u8 opposing_char;  // put in the opponent's slot 1
        bool released;
    };
    const Case cases[] = {
        {"own character only here", 0, 1, 99, true},
        {"opponent uses it", 0, 1, 1, false},
        {"side 1 slot 2", 1, 2, 99, true},
        {"side 1, the opponent's slot 1 has it", 1, 2, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.side, c.slot, 0);
        mem.put8(player::team_slot(c.side ^ 1, 1) + player::kSlotCharId, c.opposing_char);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cd2c8));
        const u32 k = 3 * c.side + c.slot;
        const u32 slot = player::team_slot(c.side, c.slot);
        const std::vector<u32> expected =
            c.released ? std::vector<u32>{kOpponent, kRelease, kDraw} : std::vector<u32>{kOpponent, kDraw};
        EXPECT_EQ(targets(), expected);
        EXPECT_EQ(stubs.calls[0].r[0], c.side);
        if (c.released) {
            EXPECT_EQ(stubs.calls[1].r[0], slot);
            EXPECT_EQ(stubs.calls[1].r[1], k);
        }
        EXPECT_EQ(stubs.calls.back().r[0], c.side);
        EXPECT_EQ(mem.get32(kFightSlotCurrent), k);
        EXPECT_EQ(mem.get32(kFightSlotIndex + 4 * k), k);
        EXPECT_EQ(mem.get32(kFightSlotTable + 4 * k), slot);
        EXPECT_EQ(mem.get8(slot + player::kSlotCharId), 0x17);
        EXPECT_EQ(mem.get8(slot + player::kSlotFightCharId), 0x17);
        EXPECT_EQ(mem.get8(kActorA + actor::kStatus4f0), 0x49);
        EXPECT_EQ(mem.get32(kWork + 8), 1u);
        expect_kept(before, {0, 1, 4, 5});
    }
}

TEST_F(TeamSlotSwap, LoadWaitsForTheLoader) {
    const u32 results[] = {0, 0x100, 1};
    for (u32 result : results) {
        SCOPED_TRACE(result);
        place(1, 0, 1);
        mem.put32(kFightSlotCurrent, 4);
        mem.put32(kFightSlotTable + 16, 0x8c27ceb8);
        mem.put32(kFightSlotIndex + 16, 4);
        stubs.stub(kLoad, returns(result));
        ASSERT_TRUE(run(fn_8c0cd2c8));
        EXPECT_EQ(targets(), (std::vector<u32>{kLoad}));
        EXPECT_EQ(stubs.calls[0].r[0], 0x8c27ceb8u);
        EXPECT_EQ(stubs.calls[0].r[1], 4u);
        EXPECT_EQ(mem.get32(kWork + 8), (result & 0xff) ? 2u : 1u);
    }
}

TEST_F(TeamSlotSwap, RebuildSkippedAtTheFightsEnd) {
    for (u32 flags : {0x100u, 0x10000u}) {
        place(1, 2, 2);
        mem.put8(kActorA + actor::kStatus4f0, 0x49);
        mem.put32(kFightFlags, flags | 1);
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c0cd2c8));
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(mem.get8(kActorA + actor::kStatus4f0), 0x41);
        EXPECT_EQ(mem.get16(player::team_slot(1, 2) + player::kSlotHealth), 7);
        EXPECT_EQ(mem.get32(kWork + 8), 3u);
        std::vector<u32> stored;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64) stored.push_back(s.address);
        EXPECT_EQ(stored, (std::vector<u32>{kActorA + actor::kStatus4f0, kWork + 8}));
    }
}

TEST_F(TeamSlotSwap, RebuildRecordsForTheNewcomer) {
    struct Case {
        u32 side, slot, descriptor;
        u8 facing;
    };
    const Case cases[] = {{1, 2, 0x225, 60}, {0, 1, 0x210, 62}, {0, 0, 0x200, 62}, {1, 0, 0x205, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        place(c.side, c.slot, 2);
        mem.put32(kFightFlags, 0x1);
        const u32 slot = player::team_slot(c.side, c.slot);
        mem.put8(slot + player::kSlotFightCharId, 0x85);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cd2c8));
        EXPECT_EQ(targets(), (std::vector<u32>{kActorSetUp, kPlace, kDepth, kCharWord, kFighterSetUp,
                                               kCharData, kSprite}));
        const auto& calls = stubs.calls;
        EXPECT_EQ(calls[0].r[0], c.descriptor);
        EXPECT_EQ(calls[0].r[1], 0x85u);
        EXPECT_EQ(calls[0].r[2], kActorA);
        EXPECT_EQ(calls[1].r[0], kActorA);
        EXPECT_EQ(calls[1].r[1], 1000 + 10 * c.side + c.slot);
        EXPECT_EQ(calls[1].r[2], 672u);
        EXPECT_EQ(calls[2].r[0], 0x333u);
        EXPECT_EQ(calls[2].r[1], 0u);
        EXPECT_EQ(calls[3].r[0], 0xffffff85u);  // the actor's s16 character word
        EXPECT_EQ(calls[4].r[0], c.descriptor);
        EXPECT_EQ(calls[4].r[1], 0x85u);
        EXPECT_EQ(calls[4].r[2], kActorA);
        EXPECT_EQ(calls[4].r[3], c.side);
        EXPECT_EQ(calls[4].stack[0], c.slot);
        EXPECT_EQ(calls[5].r[0], 0x85u);
        EXPECT_EQ(calls[6].r[0], kActorA + 0x9c);
        EXPECT_EQ(calls[6].r[1], kCellTextureSet);
        EXPECT_EQ(calls[6].r[2], 0x8c35b300u);

        for (u32 off : {0x08u, 0x0au, 0x0cu, 0x0eu}) EXPECT_EQ(mem.get16(slot + off), 112);
        EXPECT_EQ(mem.get32(kActorB + actor::kDescriptor), c.descriptor);
        EXPECT_EQ(mem.get16(kActorB + actor::kCharId), 0x85);
        EXPECT_EQ(mem.get8(kActorB + actor::kSignalF6), 5);
        EXPECT_EQ(mem.get16(kActorB + actor::kActionId), 5);
        EXPECT_EQ(mem.get8(kActorA + actor::kDepthSelector), 0);
        EXPECT_EQ(mem.get_float(kActorA + actor::kDepth), 3.25f);
        EXPECT_EQ(mem.get32(kActorA + actor::kScaleX), 0x40000000u);
        EXPECT_EQ(mem.get32(kActorA + actor::kScaleY), 0x40000000u);
        EXPECT_EQ(mem.get32(kActorA + actor::kActionFlags49c), 0x10000101u);
        EXPECT_EQ(mem.get8(kActorA + 0x4a4), 0xab);
        EXPECT_EQ(mem.get8(kActorA + actor::kFacing), c.facing);
        EXPECT_EQ(mem.get8(kActorA + actor::kStatus4f0), 0);
        EXPECT_EQ(mem.get16(kActorA + actor::kSignalF2), 87);
        EXPECT_EQ(mem.get16(kActorA + actor::kActionId), 87);
        EXPECT_EQ(mem.get32(kWork + 8), 3u);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        for (int i = 8; i <= 14; ++i) EXPECT_EQ(ctx.r[i], before.r[i]);
    }
}

TEST_F(TeamSlotSwap, DepthIsAPairStoreWithSzSet) {
    place(0, 0, 2);
    mem.put32(kFightFlags, 0);
    ctx.fpscr |= 0x00100000;  // SZ
    ctx.fr[1] = 9.5f;
    StubResult depth;
    depth.action = [](sh4::Ctx& c, Memory&) {
        c.fr[0] = 3.25f;
        c.fr[1] = 9.5f;
    };
    stubs.stub(kDepth, depth);
    ASSERT_TRUE(run(fn_8c0cd2c8));
    EXPECT_EQ(mem.get_float(kActorA + actor::kDepth), 3.25f);
    EXPECT_EQ(mem.get_float(kActorA + actor::kDepth + 4), 9.5f);
}

TEST_F(TeamSlotSwap, EndDeletesTheTaskAndOtherStepsDoNothing) {
    place(1, 1, 3);
    ASSERT_TRUE(run(fn_8c0cd2c8));
    EXPECT_EQ(targets(), (std::vector<u32>{kDelete}));
    EXPECT_EQ(stubs.calls[0].r[0], kTask);

    for (u32 step : {4u, 0xffffffffu}) {
        place(1, 1, step);
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c0cd2c8));
        EXPECT_TRUE(stubs.calls.empty());
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
    }
}

}  // namespace
}  // namespace orvex::gen::test
