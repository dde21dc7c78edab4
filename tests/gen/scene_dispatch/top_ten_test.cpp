// Top-ten placement of the joined players and of one player, and the player outcome code.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/player.h"
#include "gen/records/scene_dispatch.h"
#include "gen/tavun_part_12/top_ten.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;
namespace sd = scene_dispatch;

constexpr u32 kScoreClassifier = 0x8c0eb008, kRecordClassifier = 0x8c0eb054;

class Placement : public GuestTest {
protected:
    // The classifier stub answers value % 16 (10 and above: no place).
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kScoreClassifier, kRecordClassifier}) {
            StubResult place;
            place.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] & 15; };
            stubs.stub(a, place);
        }
        for (u32 i = 0; i < 4; ++i) {
            mem.put8(sd::kScorePlace + i, 0xee);
            mem.put8(sd::kRecordPlace + i, 0xee);
        }
        mem.put8(sd::kLastScorePlace, 0xee);
        mem.put8(sd::kLastRecordPlace, 0xee);
    }
    void values(std::array<u32, 4> v) {
        for (u32 i = 0; i < 4; ++i) {
            mem.put32(player::record(i) + player::kAccumulator44, v[i]);
            mem.put16(player::record(i) + player::kCount14, u16(v[i]));
        }
    }
};

TEST_F(Placement, WholeGameByJoinedPlayers) {
    struct Case {
        const char* name;
        u8 join;
        std::array<u32, 4> value;
        u16 side_bits;  // bit of the routine set or cleared, the others kept
        std::array<u8, 4> place;
        u8 last;
    };
    const Case cases[] = {
        {"nobody joined", 0x00, {1, 2, 3, 4}, 0, {0xee, 0xee, 0xee, 0xee}, 0xee},
        {"two place, the later last", 0x03, {4, 7, 3, 4}, 1, {4, 7, 0xee, 0xee}, 8},
        {"players 3 and 4", 0x0c, {1, 2, 3, 9}, 1, {0xee, 0xee, 3, 9}, 10},
        {"below the tenth", 0x0f, {10, 11, 15, 12}, 0, {0xee, 0xee, 0xee, 0xee}, 0xee},
        {"only joined bits", 0x32, {5, 10, 5, 5}, 0, {0xee, 0xee, 0xee, 0xee}, 0xee},
    };
    for (bool score : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(score);
            SetUp();
            stubs.calls.clear();
            values(c.value);
            mem.put8(gs::kJoinBits, c.join);
            mem.put16(sd::kSideBits, 0xff00 | (score ? 1 : 2) ^ 3);
            fill_registers();
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(score ? fn_8c0cecec : fn_8c0ced80));
            const u16 bit = score ? 1 : 2;
            EXPECT_EQ(mem.get16(sd::kSideBits), (0xff00 | (bit ^ 3)) | (c.side_bits ? bit : 0));
            const u32 place = score ? sd::kScorePlace : sd::kRecordPlace;
            const u32 other = score ? sd::kRecordPlace : sd::kScorePlace;
            for (u32 i = 0; i < 4; ++i) {
                EXPECT_EQ(mem.get8(place + i), c.place[i]) << i;
                EXPECT_EQ(mem.get8(other + i), 0xee) << i;
            }
            EXPECT_EQ(mem.get8(score ? sd::kLastScorePlace : sd::kLastRecordPlace), c.last);
            EXPECT_EQ(mem.get8(score ? sd::kLastRecordPlace : sd::kLastScorePlace), 0xee);
            u32 joined = 0;
            for (u32 i = 0; i < 4; ++i) joined += (c.join >> i) & 1;
            const auto calls = stubs.calls_to(score ? kScoreClassifier : kRecordClassifier);
            ASSERT_EQ(calls.size(), joined);
            EXPECT_EQ(stubs.calls.size(), joined);
            expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        }
    }
}

TEST_F(Placement, RecordValueIsPassedSignExtended) {
    mem.put16(player::record(0) + player::kCount14, 0x8003);
    mem.put8(gs::kJoinBits, 1);
    ASSERT_TRUE(run(fn_8c0ced80));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], 0xffff8003u);
    EXPECT_EQ(mem.get8(sd::kRecordPlace), 3);
}

TEST_F(Placement, OnePlayerMarksAndClearsItsEntry) {
    for (bool score : {true, false}) {
        for (u32 p = 0; p < 4; ++p) {
            SCOPED_TRACE(p);
            SCOPED_TRACE(score);
            SetUp();
            values({2, 3, 4, 5});
            for (u32 i = 0; i < 4; ++i) {
                mem.put8(sd::kTableMarks + i, 0x80);
                mem.put8(sd::kPlaceEntries + sd::kPlaceEntrySize * i, 0x55);
                for (u32 w : {sd::kPlaceEntryW6c, sd::kPlaceEntryW74, sd::kPlaceEntryW7c})
                    mem.put16(w + 2 * i, 0x1234);
            }
            mem.put16(sd::kSideBits, 0);
            mem.clear_logs();
            fill_registers();
            ctx.r[4] = 0x100 | p;
            ASSERT_TRUE(run(score ? fn_8c0cee14 : fn_8c0ceec4));
            const u32 place = score ? sd::kScorePlace : sd::kRecordPlace;
            for (u32 i = 0; i < 4; ++i) {
                const bool me = i == p;
                EXPECT_EQ(mem.get8(sd::kTableMarks + i), me ? (score ? 0x81 : 0x82) : 0x80);
                EXPECT_EQ(mem.get8(place + i), me ? 2 + p : 0xee);
                EXPECT_EQ(mem.get8(sd::kPlaceEntries + sd::kPlaceEntrySize * i), me ? 0 : 0x55);
                for (u32 w : {sd::kPlaceEntryW6c, sd::kPlaceEntryW74, sd::kPlaceEntryW7c})
                    EXPECT_EQ(mem.get16(w + 2 * i), me && score ? 0 : 0x1234);
            }
            EXPECT_EQ(mem.get16(sd::kSideBits), 0);
            if (score) {
                // The word arrays are cleared last, w7c first.
                const std::size_t n = mem.stores.size();
                ASSERT_GE(n, 3u);
                EXPECT_EQ(mem.stores[n - 3].address, sd::kPlaceEntryW7c + 2 * p);
                EXPECT_EQ(mem.stores[n - 2].address, sd::kPlaceEntryW74 + 2 * p);
                EXPECT_EQ(mem.stores[n - 1].address, sd::kPlaceEntryW6c + 2 * p);
            }
        }
    }
}

TEST_F(Placement, OnePlayerBelowTheTablesStoresNothing) {
    values({12, 12, 12, 12});
    for (auto fn : {fn_8c0cee14, fn_8c0ceec4}) {
        fill_registers();
        ctx.r[4] = 1;
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn));
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, before.r[15] - 8);
    }
}

class OutcomeCode : public GuestTest {};

TEST_F(OutcomeCode, FromCountersTimeAndDraw) {
    struct Case {
        const char* name;
        u16 a, b, c, d;
        s16 t;
        u8 k;
        u32 draw;    // the random value when the draw is made
        u32 result;
        bool draws;
    };
    // F = 0.5: draws 6 and 2 give y = 3 (odd, 4) and 1; 4 gives 2 (even, 5).
    const Case cases[] = {
        {"a 2 at three minutes", 2, 0, 0, 0, 10800, 0, 0, 2, false},
        {"a 2 past three minutes", 2, 0, 0, 0, 10801, 0, 0, 3, false},
        {"a 2 with a tally", 2, 0, 0, 0, 100, 1, 0, 3, false},
        {"a 2, c set", 2, 0, 1, 0, 100, 0, 0, 1, false},
        {"a 1 b 5, odd draw", 1, 5, 0, 0, 100, 0, 6, 4, true},
        {"a 1 b 5, even draw", 1, 5, 0, 0, 100, 0, 4, 5, true},
        {"a 1 b 5 c 1, late", 1, 5, 1, 0, 10801, 0, 0, 3, false},
        {"a 1 b 5 c 1, tally", 1, 5, 1, 0, 0, 2, 0, 3, false},
        {"a 1 b 5 c 1", 1, 5, 1, 0, 0, 0, 0, 1, false},
        {"a 0 b 9 draws", 0, 9, 0, 0, 0, 0, 2, 4, true},
        {"a 0 b 3", 0, 3, 0, 0, 0, 0, 0, 3, false},
        {"a 3 d set", 3, 9, 0, 1, 0, 0, 0, 1, false},
        {"negative time", 2, 0, 0, 0, -5, 0, 0, 2, false},
        {"draw 0", 9, 9, 0, 0, 20000, 0, 0, 5, true},
    };
    mem.put_float(sd::kOutcomeScale, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(0x8c0fc8b8, returns(c.draw));
        const u32 rec = player::record(2);
        mem.put16(rec + player::kP20, c.b);
        mem.put16(rec + player::kP20 + 2, c.a);
        mem.put16(rec + player::kP20 + 4, c.c);
        mem.put16(rec + player::kP20 + 6, c.d);
        mem.put16(sd::kFightTime, u16(c.t));
        mem.put8(sd::kPlayerTally + 2, c.k);
        mem.put8(sd::kPlayerTally + 1, 9);
        fill_registers();
        ctx.r[4] = 2;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cef3c));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(stubs.calls.size(), c.draws ? 1u : 0u);
        if (c.draws) EXPECT_EQ(stubs.calls[0].pr, 0x8c0cefceu);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

TEST_F(OutcomeCode, ProductTruncatesAndSaturates) {
    struct Case {
        float scale;
        u32 draw, result;
    };
    const Case cases[] = {
        {0.99f, 3, 5},       // 2.97 truncates to 2
        {-0.5f, 6, 4},       // -3 is odd
        {1e30f, 1, 4},       // saturates to 0x7fffffff
        {-1e30f, 1, 5},      // saturates to 0x80000000
    };
    const u32 rec = player::record(0);
    mem.put16(rec + player::kP20, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        mem.put_float(sd::kOutcomeScale, c.scale);
        stubs.stub(0x8c0fc8b8, returns(c.draw));
        ctx.r[4] = 0;
        ASSERT_TRUE(run(fn_8c0cef3c));
        EXPECT_EQ(ctx.r[0], c.result);
    }
}

}  // namespace
}  // namespace orvex::gen::test
