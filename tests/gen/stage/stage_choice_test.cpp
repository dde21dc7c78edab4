// The stage order of a one-player run and the stage of the coming fight, with a scripted random
// sequence: which draws are made, in which order, and what they choose.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/records/guest_main.h"
#include "gen/records/stage_globals.h"
#include "gen/tavun_part_07/stage_choice.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace stage;

constexpr u32 kRand = 0x8c0fc8b8;
constexpr u32 kSmod = 0x8c0fc374;
constexpr float kScale = 9.0f / 32768.0f;        // a random stage of 0 to 8
constexpr float kStartScale = 1.0f / 32768.0f;   // start = n × r / 32768

class StageChoice : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(kSmod);
        mem.put_float(kRandomStageScale, kScale);
        mem.put_float(kPoolStartScale, kStartScale);
    }
    void pool(u32 match, std::vector<u8> candidates) {
        mem.put8(kPoolTable + kPoolSize * match, u8(candidates.size()));
        for (u32 k = 0; k < candidates.size(); ++k) mem.put8(kPoolTable + kPoolSize * match + 1 + k, candidates[k]);
    }
    std::vector<u8> order() const { return mem.get_bytes(kOrder, 8); }
    void expect_saved(const sh4::Ctx& before) const {
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
};

TEST_F(StageChoice, OrderTakesEachPoolFromItsRandomStart) {
    struct Case {
        const char* name;
        std::vector<std::vector<u8>> pools;
        std::vector<u32> draws;
        std::vector<u8> order;
    };
    const std::vector<u32> zeros(8, 0);
    const Case cases[] = {
        {"single candidates", {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}}, zeros, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"the start picks the candidate",
         {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 0}},
         {0, 16384, 32767, 0, 0, 0, 0, 0},
         // 3 × 16384 / 32768 = 1.5 → 1; 3 × 32767 / 32768 → 2
         {0, 4, 8, 1, 2, 5, 6, 0xaa}},
        {"a used stage passes to the next candidate, wrapping",
         {{5, 6}, {5, 6}, {6, 5, 7}, {1}, {2}, {3}, {4}, {0}},
         {16384, 0, 0, 0, 0, 0, 0, 0},
         {6, 5, 7, 1, 2, 3, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 8; ++i) pool(i, c.pools[i]);
        for (u32 i = 0; i < 8; ++i) mem.put8(kOrder + i, 0xaa);
        std::vector<StubResult> results;
        for (u32 d : c.draws) results.push_back({.r0 = d});
        stubs.calls.clear();
        stubs.script(kRand, results);
        fill_registers();
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c085704));
        // A match whose candidates are all taken keeps its 0xaa; order[0] is cleared with the flags.
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(stubs.calls_to(kRand).size(), 8u);  // one draw per match, none more
        for (const StubCall& call : stubs.calls_to(kRand)) EXPECT_EQ(call.pr, 0x8c085738u);
        expect_saved(before);
        // The ten flag bytes are cleared first, in address order.
        ASSERT_GE(mem.stores.size(), 16u);
        for (u32 k = 0; k < 10; ++k) EXPECT_EQ(mem.stores[6 + k].address, kUsedFlags + k);
    }
}

TEST_F(StageChoice, TwoPoolsWithOneSameCandidate) {
    for (u32 i = 0; i < 8; ++i) pool(i, {u8(i)});
    pool(3, {1});  // match 1 took stage 1 already
    for (u32 i = 0; i < 8; ++i) mem.put8(kOrder + i, 0x40 + i);
    stubs.stub(kRand, {.r0 = 100});
    ASSERT_TRUE(run(fn_8c085704));
    EXPECT_EQ(order(), (std::vector<u8>{0, 1, 2, 0x43, 4, 5, 6, 7}));
    for (u32 s = 0; s < 8; ++s) EXPECT_EQ(mem.get8(kUsedFlags + s), s == 3 ? 0 : 1);
}

TEST_F(StageChoice, StageOfTheFight) {
    struct Case {
        const char* name;
        bool debug;
        u16 scene;
        u8 join;
        s8 match;
        u32 rand;
        u8 stage;
        bool draws;
    };
    const Case cases[] = {
        {"the debug pick wins over everything", true, 258, 3, 2, 0, 0x66, false},
        {"scene 258 draws even for one player", false, 258, 1, 2, 16384, 4, true},
        {"both players joined draw", false, 1, 3, 2, 32767, 8, true},
        {"match 2 of the run", false, 1, 1, 2, 0, 0x12, false},
        {"match 7 of the run", false, 1, 2, 7, 0, 0x17, false},
        {"match 8 goes back to the first", false, 1, 1, 8, 0, 0x10, false},
        {"a negative match reads before the order", false, 1, 1, -1, 0, 0x09, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(guest_main::kDebugFlagWords, c.debug ? 0x00100401u : 0xffefffffu);
        mem.put8(kDebugStageNumber, 0x66);
        mem.put16(guest_main::kScene, c.scene);
        mem.put8(game_state::kJoinBits, c.join);
        mem.put8(kLadderMatch, u8(c.match));
        for (u32 i = 0; i < 8; ++i) mem.put8(kOrder + i, 0x10 + i);
        mem.put8(kOrder - 1, 0x09);
        mem.put16(kLoadStep, 5);
        mem.put8(kStageNumber, 0xff);
        stubs.calls.clear();
        stubs.stub(kRand, {.r0 = c.rand});
        fill_registers();
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c0857f4));
        EXPECT_EQ(mem.get8(kStageNumber), c.stage);
        EXPECT_EQ(mem.get16(kLoadStep), 0);
        ASSERT_GE(mem.stores.size(), 2u);
        EXPECT_EQ(mem.stores[1].address, kLoadStep);  // before any test (the pushed pr first)
        const auto draws = stubs.calls_to(kRand);
        ASSERT_EQ(draws.size(), c.draws ? 1u : 0u);
        if (c.draws) EXPECT_EQ(draws[0].pr, 0x8c085884u);
        expect_saved(before);
    }
}

}  // namespace
}  // namespace orvex::gen::test
