// Element frame lookup: the dispatch and its frame, every case body through a synthetic jump
// table, the split-off bodies that run on the lookup's frame, and the shared tail.
#include <gtest/gtest.h>

#include "gen/guest.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "gen/tavun_part_05/frame_lookup.h"
#include "tests/gen/frame_lookup/lookup_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace scene_values;

class FrameLookup : public LookupTest {
protected:
    // r0 of a lookup of `id` with the default `def`; the frame is dropped and pr kept.
    u32 lookup_id(u32 id, u32 def) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = id;
        ctx.r[5] = def;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c062e20));
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
        return ctx.r[0];
    }
    u32 lookup(u32 body, u32 def = 0x1234) { return lookup_id(id_of(body), def); }
    static u32 frame(s32 v) { return u32(s32(s16(u16(v)))); }
};

TEST_F(FrameLookup, IdsOutsideTheTableKeepTheDefault) {
    struct Case {
        u32 id, def;
    };
    for (const Case c : {Case{4, 7}, Case{288, 0xfffe}, Case{0, 0x8000}, Case{0xffff, 3}, Case{0x18000, 9}}) {
        SCOPED_TRACE(c.id);
        const u64 start = ctx.cycles;
        EXPECT_EQ(lookup_id(c.id, c.def), frame(s32(c.def)));
        EXPECT_TRUE(stubs.calls.empty());
        // entry, pr pushed, id, default and result slot, id read back; the tail's load, pop, rts
        EXPECT_EQ(ctx.cycles - start, 11u);
        const u32 sp = kStackTop - 16;
        const std::vector<StoreRecord> frame_stores = {
            {sp + 12, 4, kCallerPr, 0x8c062e20},
            {sp + kLookupId, 2, c.id & 0xffff, 0x8c062e20},
            {sp + kLookupDefault, 2, c.def & 0xffff, 0x8c062e20},
            {sp + kLookupResult, 2, c.def & 0xffff, 0x8c062e20},
        };
        EXPECT_EQ(mem.stores, frame_stores);
    }
}

TEST_F(FrameLookup, FirstAndLastIdsGoThroughTheTable) {
    mem.put8(player::record(0) + player::kField09, 42);
    mem.put32(kCountdown, 8);
    // Each body writes the result slot after the default: one inside the routine with the
    // routine's store pc, a split-off one with its own row's.
    EXPECT_EQ(lookup_id(5, 0), 2u + 37);
    EXPECT_EQ(mem.stores.back(), (StoreRecord{kStackTop - 16 + kLookupResult, 2, 39, 0x8c062e20}));
    EXPECT_EQ(lookup_id(287, 0), 8u + 17);
    EXPECT_EQ(mem.stores.back(), (StoreRecord{kStackTop - 16 + kLookupResult, 2, 25, 0x8c064746}));
}

TEST_F(FrameLookup, PlayerCountersAndClockUseTheRuntimeDivision) {
    struct Case {
        u8 p0, p1;
        s16 clock;
        u32 frames[6];  // p0 units, tens; p1 units, tens; clock units, tens
    };
    const Case cases[] = {
        {0, 9, 0, {37, 37, 46, 37, 21, 21}},
        {42, 99, 59, {39, 41, 46, 46, 30, 26}},
        {255, 110, 123, {42, 42, 37, 38, 24, 23}},
        {7, 10, -5, {44, 37, 37, 38, frame(16), 21}},  // signed remainder of a negative clock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.clock));
        mem.put8(player::record(0) + player::kField09, c.p0);
        mem.put8(player::record(1) + player::kField09, c.p1);
        mem.put16(game_state::kRoundClock, u16(c.clock));
        for (u32 i = 0; i < 6; ++i) EXPECT_EQ(lookup(kCounterBodies[i]), c.frames[i]) << i;
    }
    // The tens digit divides, then takes the remainder, from two call sites of its own.
    lookup(kCounterBodies[5]);
    EXPECT_TRUE(stubs.calls.empty());  // both run translated, not through the digit routine
}

TEST_F(FrameLookup, PortraitsFollowTheFightingOrder) {
    for (u32 p = 0; p < 2; ++p) {
        const u8 order[3] = {2, 0, 1};
        for (u32 k = 0; k < 3; ++k) mem.put8(player::record(p) + player::kOrder + k, order[k]);
        for (u32 s = 0; s < 3; ++s) mem.put8(player::team_slot(p, s) + player::kSlotFightCharId, u8(10 * p + s + 3));
    }
    for (u32 p = 0; p < 2; ++p)
        for (u32 k = 0; k < 3; ++k) {
            const u32 slot = k == 0 ? 2 : k == 1 ? 0 : 1;
            EXPECT_EQ(lookup(kPortraitBodies[p][k]), 10 * p + slot + 3 + (k == 0 ? 80 : 121)) << p << k;
        }
}

TEST_F(FrameLookup, TeamCharacterRule) {
    struct Case {
        u8 c, settings;
        u32 frame;
    };
    const Case cases[] = {{14, 0, 81}, {14, 1, 107}, {14, 2, 107}, {13, 1, 80}, {15, 1, 82}, {0, 0, 67}, {200, 0, 267}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.c));
        mem.put8(game_state::kVariantByte, c.settings);
        for (u32 i = 0; i < 3; ++i) {
            for (u32 b = 0; b < 3; ++b) mem.put8(kTeamChars + b, 99);
            mem.put8(kTeamChars + 2 - i, c.c);
            EXPECT_EQ(lookup(kTeamCharBodies[i]), c.frame);
            // the byte goes through the frame's scratch byte
            EXPECT_EQ(mem.get8(kStackTop - 16 + kLookupScratchByte), c.c);
        }
    }
}

TEST_F(FrameLookup, TallyDigitsShowLeadingZerosAsTheDigitZeroFrame) {
    const s32 words[6] = {120, 654321, 7, 999999, 12345678, 42};
    for (u32 w = 0; w < 6; ++w) mem.put32(w < 5 ? kTallyWords + 4 * w : kTallyCount, u32(words[w]));
    for (u32 w = 0; w < 6; ++w) {
        s32 v = words[w];
        for (u32 n = 0; n < kTallyDigits[w]; ++n, v /= 10) {
            SCOPED_TRACE(testing::Message() << w << " digit " << n);
            EXPECT_EQ(lookup(kTallyBodies[w][n]), u32(v % 10) + (w < 5 ? 15 : 25));
            ASSERT_EQ(stubs.calls.size(), 1u);
            EXPECT_EQ(stubs.calls[0].r[0], u32(words[w]));
            EXPECT_EQ(stubs.calls[0].r[1], n);
            EXPECT_EQ(stubs.calls[0].pr, kTallyBodies[w][n] + 8);
        }
    }
    // a tally word of 120: frames 15, 15, 15, 16, 17, 15 for digits 5 down to 0
    std::vector<u32> shown;
    for (int n = 5; n >= 0; --n) shown.push_back(lookup(kTallyBodies[0][n]));
    EXPECT_EQ(shown, (std::vector<u32>{15, 15, 15, 16, 17, 15}));
}

TEST_F(FrameLookup, RankTablesKeepOnlyTheLow16Bits) {
    for (u32 k = 0; k < 10; ++k) {
        const s16 ids[3] = {s16(k), -1, s16(300 + k)};
        const s8 codes[3] = {s8(k), s8(0x80), 127};
        for (u32 i = 0; i < 3; ++i) {
            mem.put16(rank_a(k) + kRankCharIds + 2 * i, u16(ids[i]));
            mem.put16(rank_b(k) + kRankCharIds + 2 * i, u16(ids[i] + 1));
            mem.put8(rank_a(k) + kRankCodes + i, u8(codes[i]));
            mem.put8(rank_b(k) + kRankCodes + i, u8(codes[i] - 1));
        }
        mem.put32(rank_a(k) + kRankAKey, 87654321 + k);
        mem.put16(rank_b(k) + kRankBKey, u16(0xffff - k));  // zero-extended: 65535 - k
    }
    for (u32 k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const s16 ids[3] = {s16(k), -1, s16(300 + k)};
        const s8 codes[3] = {s8(k), s8(0x80), 127};
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(lookup(kRankABodies[k].ids[i]), frame(ids[i] + 1));
            EXPECT_EQ(lookup(kRankBBodies[k].ids[i]), frame(ids[i] + 2));
            EXPECT_EQ(lookup(kRankABodies[k].codes[i]), frame(codes[i] + 41));
            EXPECT_EQ(lookup(kRankBBodies[k].codes[i]), frame(s8(codes[i] - 1) + 41));
        }
        s32 key = s32(87654321 + k);
        for (u32 n = 0; n < 8; ++n, key /= 10) EXPECT_EQ(lookup(kRankABodies[k].keys[n]), u32(key % 10) + 89) << n;
        const u32 bkey = 0xffff - k;
        EXPECT_EQ(lookup(kRankBBodies[k].keys[0]), bkey % 10 + 89);
        EXPECT_EQ(stubs.calls_to(kDigit)[0].r[0], bkey);
        EXPECT_EQ(lookup(kRankBBodies[k].keys[1]), bkey / 10 % 10 + 89);
    }
    EXPECT_EQ(lookup(kRankABodies[0].ids[1]), 0u);  // a char_ids value of -1 gives frame 0
}

TEST_F(FrameLookup, GaugeLevels) {
    struct Case {
        s32 level0, level1;
        u32 quotient_frame, frame12, frame13;
    };
    const Case cases[] = {
        {0, 0, 31, frame(-1), frame(-1)},     {111, 111, 31, frame(-1), frame(-1)},
        {224, 112, 33, 12, frame(-1)},        {112, 223, 32, 12, frame(-1)},
        {335, 224, 33, 12, 13},               {336, 335, 34, 12, 13},
        {-112, 336, 30, frame(-1), frame(-1)}, {0, -1, 31, frame(-1), frame(-1)},
        {0, -224, 31, frame(-1), frame(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level0 << " " << c.level1);
        for (u32 p = 0; p < 2; ++p) {
            mem.put32(player::record(p) + player::kTeamResource, u32(c.level0));
            mem.put32(player::record(p) + player::kTeamResource + 4, u32(c.level1));
            EXPECT_EQ(lookup(kGaugeLevel[p]), c.quotient_frame);
            EXPECT_EQ(mem.get32(kStackTop - 16 + kLookupScratch), c.quotient_frame - 31);  // the quotient
            EXPECT_EQ(lookup(kGaugeFrame12[p]), c.frame12);
            EXPECT_EQ(lookup(kGaugeFrame13[p]), c.frame13);
        }
    }
}

TEST_F(FrameLookup, TimersCountdownAndConstantBodies) {
    struct Case {
        s16 timer, timer2;
        s32 countdown;
        u32 timer_frame, units2, tens2, cd_units, cd_tens, cd_tail;
    };
    const Case cases[] = {
        {20, 10, 20, 30, 57, 58, 4, 6, 17},
        {0, 7, 9, 10, 64, frame(-1), 13, 4, 26},  // tens of 7 is 0: no frame
        {-3, 59, 0, 7, 66, 62, 4, 4, 17},
        {5, -12, -7, 15, frame(55), frame(56), frame(-3), 4, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer2);
        mem.put16(select_scene::kSelTimer, u16(c.timer));
        mem.put16(select_scene::kCountdownSeconds, u16(c.timer2));
        mem.put32(kCountdown, u32(c.countdown));
        EXPECT_EQ(lookup(kSelTimerBody), c.timer_frame);
        EXPECT_EQ(lookup(kTimer2Units), c.units2);
        EXPECT_EQ(stubs.calls_to(kDigit)[0].r[0], u32(s32(c.timer2)));  // sign-extended
        EXPECT_EQ(lookup(kTimer2Tens), c.tens2);
        EXPECT_EQ(lookup(kCountdownUnits), c.cd_units);
        EXPECT_EQ(lookup(kCountdownTens), c.cd_tens);
        EXPECT_EQ(lookup(kCountdownInTail), c.cd_tail);
    }
    for (u32 def : {0u, 5u, 0xffffu, 0x7fffu}) {
        EXPECT_EQ(lookup(kNoFrameBody, def), 0xffffffffu);
        EXPECT_EQ(lookup(kKeepBody, def), frame(s32(def)));
    }
}

TEST_F(FrameLookup, BodiesUseOnlyTheirScratchRegisters) {
    mem.put32(kTallyWords, 12345);
    fill_registers();
    for (u32 body : {kTallyBodies[0][2], kCounterBodies[1], kGaugeLevel[0], kTimer2Tens, kKeepBody}) {
        SCOPED_TRACE(body);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = id_of(body);
        ctx.r[5] = 0;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c062e20));
        expect_kept(before, {0, 1, 2, 3, 4, 5});
    }
}

TEST_F(FrameLookup, TheTailReturnsTheResultSlot) {
    // Entered on its own: r0 = the slot sign-extended, the 12-byte frame dropped, pr popped.
    fill_registers();
    ctx.r[15] -= 16;
    mem.put16(ctx.r[15] + kLookupResult, 0xfff0);
    mem.put32(ctx.r[15] + kLookupFrame, kCallerPr);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c06475a));
    EXPECT_EQ(ctx.r[0], 0xfffffff0u);
    EXPECT_EQ(ctx.r[15], before.r[15] + 16);
    EXPECT_EQ(ctx.pr, kCallerPr);
}

TEST_F(FrameLookup, ManyLookupsKeepTheNativeStackDepth) {
    mem.put32(kCountdown, 3);
    const u32 depth = guest_depth();
    for (u32 i = 0; i < 300; ++i) {
        EXPECT_EQ(lookup(i % 2 ? kCountdownInTail : kTallyBodies[1][0]), i % 2 ? 20u : 15u);
        ASSERT_EQ(guest_depth(), depth);
    }
}

}  // namespace
}  // namespace orvex::gen::test
