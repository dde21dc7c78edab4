// Response action task: every phase rule by direction mode, reach and animation flag (the
// entries of the level's row, rows past 7 reading row 7, the direction table in phase 3), the
// ignored input, the action step and its flags_12 block, the phase-2 timers, the fighter walk
// and the frame's table copies.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/response_task.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kChannelOf = 0x8c07a3e2;
constexpr u32 kInputWord = 0x8c07a47e;
constexpr u32 kLevel = 0x8c0b8240;
constexpr u32 kPhase = 0x8c0b851e;
constexpr u32 kReach = 0x8c0b81e4;
constexpr u32 kAnim = 0x8c083904;
constexpr u32 kRecordAdd = 0x8c0abf18;
constexpr u32 kFlags12 = 0x8c0a42c8;
constexpr u32 kUpdate = 0x8c06e3a8;
constexpr u32 kFighter = 0x8c200000;
constexpr u32 kNone = 0xffff;

u32 e(u32 row, u32 k) { return 1000 + 10 * row + k; }

class ResponseTask : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0fc658);
        for (u32 row = 0; row < 8; ++row)
            for (u32 k = 0; k < 8; ++k) mem.put16(0x8c1116d4 + 16 * row + 2 * k, u16(e(row, k)));
        for (u32 i = 0; i < 16; ++i) {
            mem.put16(0x8c111694 + 2 * i, u16(500 + i));
            mem.put16(0x8c111694 + 32 + 2 * i, u16(600 + i));
        }
        for (u32 s = 0; s < 2; ++s)
            for (u32 k = 0; k < 3; ++k) mem.put32(player::record(s) + player::kFighterContext + 4 * k, 0);
        mem.put32(player::record(0) + player::kFighterContext + 4, 0x8c190000);
        mem.put32(0x8c190000 + task::kData, kFighter);
        mem.put32(kFighter + actor::kDescriptor, 0x110);
        stubs.stub(kChannelOf, returns(3));
        stubs.stub(kRecordAdd);
        StubResult update;  // records the request it carries out, then clears it
        update.action = [this](sh4::Ctx& c, Memory&) {
            updates.push_back(mem.get16(c.r[4] + 0xf0));
            mem.put16(c.r[4] + 0xf0, 0xffff);
        };
        stubs.stub(kUpdate, update);
    }
    struct Step {
        u32 phase, d, anim, reach, cur, level = 2, flags12 = 0;
    };
    // Runs one call; the request the update carried out, or kNone, and the request left.
    u32 step(const Step& s) {
        stubs.stub(kInputWord, returns(0xff00 | s.d));
        stubs.stub(kLevel, returns(s.level));
        stubs.stub(kPhase, returns(s.phase));
        stubs.stub(kReach, returns(s.reach));
        stubs.stub(kAnim, returns(s.anim));
        stubs.stub(kFlags12, returns(s.flags12));
        mem.put16(kFighter + actor::kActionId, u16(s.cur));
        mem.put16(kFighter + 0xf0, 0xffff);
        updates.clear();
        stubs.calls.clear();
        ctx.r[4] = 0x8c191000;
        EXPECT_TRUE(run(fn_8c0b85ce));
        EXPECT_EQ(ctx.r[15], kStackTop);
        if (updates.empty()) return mem.get16(kFighter + 0xf0);
        EXPECT_EQ(updates.size(), 1u);
        return updates[0];
    }
    std::vector<u32> updates;
};

TEST_F(ResponseTask, PhaseRules) {
    struct Case {
        const char* what;
        Step s;
        u32 request;
    };
    const u32 r2e3 = e(2, 3), r2e7 = e(2, 7), r2e0 = e(2, 0);
    const Case cases[] = {
        {"free, 4, reach", {4, 4, 0, 1, 9}, e(2, 0)},
        {"free, 6, reach", {4, 6, 0, 1, 9}, e(2, 4)},
        {"free, 4, no reach", {4, 4, 0, 0, 9}, kNone},
        {"free, 5 is mode 0", {4, 5, 0, 1, 9}, kNone},
        {"0, anim, reach", {0, 4, 1, 1, 9}, e(2, 1)},
        {"0, anim, no reach", {0, 4, 1, 0, 9}, e(2, 3)},
        {"0, 6, anim, reach", {0, 6, 1, 1, 9}, e(2, 5)},
        {"0, 6, anim, no reach", {0, 6, 1, 0, 9}, e(2, 7)},
        {"0, no anim", {0, 4, 0, 0, 9}, e(2, 0)},
        {"0, no anim, already e0", {0, 4, 0, 1, r2e0}, kNone},
        {"0, mode 0", {0, 10, 1, 1, 9}, 0},
        {"1, reach", {1, 4, 0, 1, 9}, e(2, 1)},
        {"1, reach, already e1", {1, 4, 0, 1, e(2, 1)}, kNone},
        {"1, 6, no reach", {1, 6, 0, 0, 9}, e(2, 7)},
        {"1, mode 0", {1, 0, 0, 1, 9}, 0},
        {"3, anim, reach", {3, 4, 1, 1, 9}, e(2, 0)},
        {"3, anim, no reach: direction table", {3, 4, 1, 0, 9}, 504},
        {"3, 6, anim, no reach", {3, 6, 1, 0, 9}, 606},
        {"3, no anim, reach, current e3", {3, 4, 0, 1, r2e3}, kNone},
        {"3, no anim, reach", {3, 4, 0, 1, r2e0}, e(2, 0)},
        {"3, 6, no anim, reach, current e7", {3, 6, 0, 1, r2e7}, kNone},
        {"3, no anim, no reach", {3, 4, 0, 0, 9}, kNone},
        {"3, mode 0, anim", {3, 0, 1, 1, 9}, 0},
        {"3, mode 0, no anim", {3, 0, 0, 1, 9}, kNone},
        {"5 outside", {5, 4, 1, 1, 9}, kNone},
        {"level 9 reads row 7", {4, 4, 0, 1, 9, 9}, e(7, 0)},
        {"level 0", {4, 6, 0, 1, 9, 0}, e(0, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(step(c.s), c.request);
        for (const StubCall& call : stubs.calls_to(kLevel)) {
            EXPECT_EQ(call.r[0], kFighter);
            EXPECT_EQ(call.r[1], 1u);
        }
        for (const StubCall& call : stubs.calls_to(kReach)) EXPECT_EQ(call.r[1], 1u);
        for (const StubCall& call : stubs.calls_to(kAnim)) EXPECT_EQ(call.r[0], kFighter + 0x268);
        EXPECT_EQ(stubs.calls_to(kChannelOf)[0].r[0], 0x110u);
        EXPECT_EQ(stubs.calls_to(kInputWord)[0].r[0], 3u);
        EXPECT_EQ(stubs.calls_to(kInputWord)[0].r[1], 1u);
    }
}

TEST_F(ResponseTask, IgnoredInputBlockedUpdateAndPendingRequest) {
    mem.put32(kFighter + actor::kActionFlags49c, 0x100);
    EXPECT_EQ(step({1, 4, 0, 1, 9}), 0u);  // mode 0 without reading the input
    EXPECT_TRUE(stubs.calls_to(kInputWord).empty());
    mem.put32(kFighter + actor::kActionFlags49c, 0);
    // flags_12 bit 5 or 13 leaves the request pending.
    for (u32 flags : {0x20u, 0x2000u}) {
        EXPECT_EQ(step({4, 4, 0, 1, 9, 2, flags}), e(2, 0));
        EXPECT_TRUE(updates.empty());
    }
    // A pending request from elsewhere is carried out whatever the phase.
    stubs.stub(kPhase, returns(5));
    stubs.stub(kFlags12, returns(0));
    mem.put16(kFighter + 0xf0, 77);
    updates.clear();
    ASSERT_TRUE(run(fn_8c0b85ce));
    EXPECT_EQ(updates, std::vector<u32>{77});
}

TEST_F(ResponseTask, PhaseTwoTimers) {
    struct Case {
        const char* what;
        u32 f270, f494;
        s8 t1, t2, t3, t4;
        s8 t1_after, t2_after, t3_after, t4_after;
        u32 f494_after;
        u32 d, request;
    };
    const Case cases[] = {
        {"all count", 0, 0xe000, 5, 5, 5, 5, 4, 4, 4, 4, 0xe000, 4, e(2, 2)},
        {"run out", 0, 0xe000, 0, 0, 0, 0, -1, -1, -1, -1, 0x0000, 4, e(2, 1)},
        {"expired stay at -1", 0, 0, -1, -1, 3, -1, -1, -1, 2, -1, 0, 6, e(2, 6)},
        {"paused by 270", 0x200, 0xe000, 0, 0, 0, 0, 0, 0, 0, -1, 0x6000, 6, e(2, 6)},
        {"4f3 paused by 494", 0, 0x8000000, 3, 3, 0, 3, 2, 2, 0, 2, 0x8000000, 0, kNone},
        {"4f3 falls and wraps", 0, 0, 3, 3, -128, 3, 2, 2, 127, 2, 0, 6, e(2, 6)},
        {"4f3 below 0, mode 0", 0, 0, 3, 3, -5, 3, 2, 2, -6, 2, 0, 0, e(2, 1)},
        {"4f3 below 0, mode 2", 0x40000, 0, 3, 3, -1, 3, 3, 3, -1, 2, 0, 6, e(2, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kFighter + actor::kStateFlags270, c.f270);
        mem.put32(kFighter + actor::kActionFlags494, c.f494);
        mem.put8(kFighter + 0x4f1, u8(c.t1));
        mem.put8(kFighter + 0x4f2, u8(c.t2));
        mem.put8(kFighter + 0x4f3, u8(c.t3));
        mem.put8(kFighter + 0x4f4, u8(c.t4));
        mem.put16(kFighter + 0x534, 0x1234);
        EXPECT_EQ(step({2, c.d, 0, 0, 9}), c.request);
        EXPECT_EQ(s8(mem.get8(kFighter + 0x4f1)), c.t1_after);
        EXPECT_EQ(s8(mem.get8(kFighter + 0x4f2)), c.t2_after);
        EXPECT_EQ(s8(mem.get8(kFighter + 0x4f3)), c.t3_after);
        EXPECT_EQ(s8(mem.get8(kFighter + 0x4f4)), c.t4_after);
        EXPECT_EQ(mem.get32(kFighter + actor::kActionFlags494), c.f494_after);
        EXPECT_EQ(mem.get16(kFighter + 0x534), 0);
        ASSERT_EQ(stubs.calls_to(kRecordAdd).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kRecordAdd)[0].r[1], 0u);
    }
}

TEST_F(ResponseTask, EveryFighterOfBothSidesAgainstTheOtherSide) {
    const u32 tasks[2][3] = {{0x8c190100, 0, 0x8c190300}, {0x8c190400, 0x8c190500, 0}};
    for (u32 s = 0; s < 2; ++s)
        for (u32 k = 0; k < 3; ++k) {
            mem.put32(player::record(s) + player::kFighterContext + 4 * k, tasks[s][k]);
            if (tasks[s][k] == 0) continue;
            const u32 actor = 0x8c220000 + 0x1000 * (3 * s + k);
            mem.put32(tasks[s][k] + task::kData, actor);
            mem.put16(actor + 0xf0, 0xffff);
        }
    step({5, 0, 0, 0, 9});
    std::vector<std::pair<u32, u32>> levels;
    for (const StubCall& call : stubs.calls_to(kLevel)) levels.push_back({call.r[0], call.r[1]});
    EXPECT_EQ(levels, (std::vector<std::pair<u32, u32>>{
                          {0x8c220000, 1}, {0x8c222000, 1}, {0x8c223000, 0}, {0x8c224000, 0}}));
    // The frame's copies: the response rows at +0, the direction arrays at +128.
    const u32 frame = kStackTop - 4 - 312;
    EXPECT_EQ(mem.get16(frame + 16 * 7 + 2 * 7), e(7, 7));
    EXPECT_EQ(mem.get16(frame + 128 + 32 + 2 * 15), 615);
    EXPECT_EQ(mem.get32(frame + 308), 0x8c191000u);
}

}  // namespace
}  // namespace orvex::gen::test
