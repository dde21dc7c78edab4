// Name entry: the input step's repeat timing, the reserved-name check, the set-up's pending
// entries, and the per-player step through start, editing, finish, commit and hold with its panel.
#include <gtest/gtest.h>

#include <bit>

#include "gen/records/game_state.h"
#include "gen/records/guest_main.h"
#include "gen/records/high_scores.h"
#include "gen/records/player.h"
#include "gen/tavun_part_14/high_scores.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace hs = high_scores;
constexpr u32 kInputWord = 0x8c07a47e, kSpriteDraw = 0x8c0df798, kInsert = 0x8c0eb842,
              kInputStep = 0x8c0ebd6c, kCheck = 0x8c0ebd0c, kScorePlace = 0x8c0eb008,
              kWinsPlace = 0x8c0eb054;

class NameEntry : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put8(game_state::kPlayerCount, 2);
        for (u32 i = 0; i < 63; ++i) mem.put8(hs::kCharmap + i, u8('A' + (i % 26)));
        mem.put8(hs::kCharmap + 60, ' ');
        for (u32 n = 0; n < 20; ++n) mem.put32(hs::kReservedNames + 4 * n, 0x00585858 + n);  // "XXX"-like
        mem.put_string(hs::kReservedNames + 4 * 19, "BAD");
        for (u32 p = 0; p < 4; ++p) {
            mem.put16(hs::kPanelX + 2 * p, u16(100 + 200 * p));
            mem.put16(hs::kPanelY + 2 * p, 50);
        }
    }
    // Per channel: {pressed word, word +6}.
    void words(std::vector<std::pair<u16, u16>> per_channel) {
        StubResult s;
        s.action = [per_channel](sh4::Ctx& c, Memory&) {
            const auto& w = per_channel[c.r[4]];
            c.r[0] = u32(s32(s16(c.r[5] == 1 ? w.first : w.second)));
        };
        stubs.stub(kInputWord, s);
    }
    void input_step() {
        ASSERT_TRUE(run(fn_8c0ebd6c));
    }
    u16 input(u32 k) const { return mem.get16(hs::kEntryInput + 2 * k); }
};

TEST_F(NameEntry, InputStepRepeatsDirectionsOnItsOwnTiming) {
    for (u32 k = 0; k < 2; ++k) {
        mem.put16(hs::kRepeatDelay + 2 * k, 0);
        mem.put16(hs::kRepeatPeriod + 2 * k, 0);
    }
    // Nothing held: the period counts 16 down to 1 and restarts, passing nothing.
    words({{0, 0}, {0, 0}});
    std::vector<u16> periods;
    for (int i = 0; i < 17; ++i) {
        input_step();
        periods.push_back(mem.get16(hs::kRepeatPeriod));
        EXPECT_EQ(input(0), 0u);
    }
    EXPECT_EQ(periods.front(), 16u);
    EXPECT_EQ(periods[15], 1u);
    EXPECT_EQ(periods[16], 16u);
    // Buttons pass straight through; a held direction with no delay passes every call.
    words({{0x3000, 0x0304}, {0, 0}});
    input_step();
    EXPECT_EQ(input(0), 0x3304u);
    EXPECT_EQ(mem.get16(hs::kRepeatPeriod), 15u);
    // A fresh press when the period runs out sets the delay of 2: held directions skip one call.
    mem.put16(hs::kRepeatPeriod, 1);
    words({{0x0001, 0}, {0, 0}});
    input_step();
    EXPECT_EQ(input(0), 0x0001u);
    EXPECT_EQ(mem.get16(hs::kRepeatDelay), 2u);
    words({{0, 0x0002}, {0, 0}});
    input_step();
    EXPECT_EQ(input(0), 0u);
    input_step();
    EXPECT_EQ(input(0), 0x0002u);
    EXPECT_EQ(mem.get16(hs::kRepeatPeriod), 15u);  // a passed held direction restarts the period
}

TEST_F(NameEntry, ReservedNamesAreFoundUpToTheLastSlot) {
    stubs.allow(0x8c0fc97c);
    stubs.allow(0x8c10562c);
    for (auto [name, reserved] : {std::pair{"BAD", 1u}, std::pair{"BAE", 0u}, std::pair{"", 0u}}) {
        mem.put_string(0x8c5f0000, name);
        ctx.r[4] = 0x8c5f0000;
        ASSERT_TRUE(run(fn_8c0ebd0c));
        EXPECT_EQ(ctx.r[0], reserved) << name;
    }
    mem.put32(hs::kReservedNames + 4 * 5, 0);
    mem.put_string(0x8c5f0000, "");
    ctx.r[4] = 0x8c5f0000;
    ASSERT_TRUE(run(fn_8c0ebd0c));
    EXPECT_EQ(ctx.r[0], 1u);  // an empty name matches an empty slot
}

TEST_F(NameEntry, SetUpMarksTheEntriesOfPlayersInTheGame) {
    mem.put16(hs::kSideBits, 0xff03);
    mem.put8(game_state::kPlayersInGame, 0x2);  // only player 1
    stubs.stub(kScorePlace, returns(4));
    stubs.stub(kWinsPlace, returns(10));
    mem.put16(player::record(1) + player::kCount14, 0x8001);
    mem.put8(hs::kEntryFlags + 1, 0x40);
    mem.put8(hs::entry_record(1) + hs::kState, 48);
    ASSERT_TRUE(run(fn_8c0eae3e));
    EXPECT_EQ(mem.get16(hs::kSideBits), 3u);
    EXPECT_EQ(mem.get8(hs::kEntryFlags + 1), 0x41u);  // score only: the wins place is 10
    EXPECT_EQ(mem.get8(hs::entry_record(1) + hs::kState), 0u);
    EXPECT_EQ(stubs.calls_to(kWinsPlace)[0].r[0], 0xffff8001u);  // sign-extended halfword
    EXPECT_EQ(stubs.calls.size(), 2u);
}

class EntryStep : public NameEntry {
protected:
    void SetUp() override {
        NameEntry::SetUp();
        stubs.stub(kInsert);
        stubs.stub(kInputStep);
        stubs.stub(kSpriteDraw);
        stubs.allow(0x8c0fc43c);
        stubs.allow(kCheck);
        stubs.allow(0x8c0fc97c);
        stubs.allow(0x8c10562c);
        mem.put32(guest_main::kFrameCounter, 1);
        mem.put16(guest_main::kScene, 780);
        for (u32 a : {0x8c0eb638u, 0x8c0eb63cu, 0x8c0eb6fcu, 0x8c0eb700u, 0x8c0eb7f8u, 0x8c0eb7fcu}) {
            mem.put32(a, std::bit_cast<u32>(float(a & 0xfff)));
        }
    }
    u32 rec() const { return hs::entry_record(1); }
    void step(u16 in = 0) {
        mem.put16(hs::kEntryInput + 2, in);
        stubs.calls.clear();
        ctx.r[4] = 0xff01;
        ASSERT_TRUE(run(fn_8c0eb0ac));
    }
    std::vector<u8> slots() const { return mem.get_bytes(rec() + hs::kSlots, 4); }
    s16 letter() const { return s16(mem.get16(rec() + hs::kLetter)); }
    s16 cursor() const { return s16(mem.get16(rec() + hs::kCursor)); }
};

TEST_F(EntryStep, StartsInTheFirstFrameAndDrawsThePanel) {
    mem.put8(rec() + hs::kState, 0);
    mem.put8(hs::kEntryFlags + 1, 1);
    step();
    EXPECT_EQ(stubs.calls_to(kInsert)[0].r[0], 1u);
    EXPECT_EQ(mem.get8(rec() + hs::kState), 17u);
    EXPECT_EQ(slots(), (std::vector<u8>{0, 60, 60, 60}));
    EXPECT_EQ(mem.get16(hs::kEntryTimer + 2), 1199u);
    EXPECT_EQ(mem.get16(rec() + 70), 434u);
    const auto draws = stubs.calls_to(kSpriteDraw);
    ASSERT_EQ(draws.size(), 5u);  // two panel parts, three slots: the cursor's glyph is hidden
    EXPECT_EQ(draws[0].r[0], 0x8c12ef1cu);
    EXPECT_EQ(draws[0].fr[0], 300.0f);
    EXPECT_EQ(draws[0].fr[1], 66.0f);  // scene 780: 16 lower
    EXPECT_EQ(draws[0].fr[3], float(0x638));
    EXPECT_EQ(draws[0].stack[0], 0xffffffffu);
    EXPECT_EQ(draws[0].stack[1], 0u);
    EXPECT_EQ(draws[1].fr[0], 380.0f);
    EXPECT_EQ(draws[2].r[0], hs::kGlyphs + 8 * 60);
    EXPECT_EQ(draws[2].fr[0], float(300 + 96 + 16));
    EXPECT_EQ(draws[2].fr[1], float(50 + 6 + 16));
    EXPECT_EQ(draws[2].fr[3], float(0x7f8));
}

TEST_F(EntryStep, EditingWrapsConfirmsAndBacksUp) {
    mem.put8(rec() + hs::kState, 16);
    step();
    step(0x0001);  // down from 0 wraps to 62
    EXPECT_EQ(letter(), 62);
    step(0x0002);  // up from 62 wraps to 0
    EXPECT_EQ(letter(), 0);
    step(0x0002);
    step(0x0100);  // confirm letter 1: to position 1, same letter index
    EXPECT_EQ(cursor(), 1);
    EXPECT_EQ(letter(), 1);
    step(0x0100);
    step(0x0100);  // third letter: the end mark is preselected at position 3
    EXPECT_EQ(cursor(), 3);
    EXPECT_EQ(letter(), 62);
    EXPECT_EQ(slots(), (std::vector<u8>{1, 1, 1, 62}));
    step(0x0002);  // at position 3 only 61 and 62
    EXPECT_EQ(letter(), 61);
    step(0x0100);  // the back mark: slot 3 blank, back to position 2 showing it
    EXPECT_EQ(cursor(), 2);
    EXPECT_EQ(slots(), (std::vector<u8>{1, 1, 61, 60}));
}

TEST_F(EntryStep, FinishCommitsIntoBothTablesAndHolds) {
    mem.put8(hs::kEntryFlags + 1, 3);
    mem.put8(hs::kScoreRank + 1, 2);
    mem.put8(hs::kWinsRank + 1, 9);
    mem.put8(rec() + hs::kState, 16);
    step();
    for (u16 up = 0; up < 7; ++up) step(0x0002);  // letter 7: 'H'
    step(0x0100);
    step(0x0001);
    step(0x0100);  // 'G' at position 1
    // The end mark chosen at position 2: state 32, and the next frame commits.
    EXPECT_EQ(cursor(), 2);
    mem.put16(rec() + hs::kLetter, 62);
    step(0x0100);
    EXPECT_EQ(mem.get8(rec() + hs::kState), 32u);
    step();
    EXPECT_EQ(mem.get8(rec() + hs::kState), 48u);
    EXPECT_EQ(mem.get_bytes(hs::score_entry(2) + 6, 4), (std::vector<u8>{'H', 'G', ' ', 0}));
    EXPECT_EQ(mem.get_bytes(hs::wins_entry(9) + 6, 4), (std::vector<u8>{'H', 'G', ' ', 0}));
    EXPECT_EQ(mem.get32(rec() + hs::kFlags) & 0xc, 0xcu);
    for (int i = 0; i < 180; ++i) step();
    EXPECT_EQ(mem.get8(hs::kEntryFlags + 1), 3u);
    stubs.calls.clear();
    step();
    EXPECT_EQ(mem.get8(hs::kEntryFlags + 1), 0xcu);
    EXPECT_EQ(mem.get8(rec() + hs::kState), 32u);
    EXPECT_TRUE(stubs.calls_to(kSpriteDraw).empty());
}

TEST_F(EntryStep, AReservedNameBecomesTheDefaultAndAPlaceOutsideIsSkipped) {
    mem.put8(hs::kEntryFlags + 1, 1);
    mem.put8(hs::kScoreRank + 1, 0xff);
    mem.put8(rec() + hs::kState, 32);
    mem.put16(rec() + hs::kCursor, 3);
    mem.put_bytes(rec() + hs::kSlots, {1, 0, 3, 62});  // "BAD"
    const std::vector<u8> tables = mem.get_bytes(hs::kScoreTable, 280);
    step();
    EXPECT_EQ(slots(), (std::vector<u8>{19, 0, 21, 60}));
    EXPECT_EQ(mem.get_bytes(hs::kScoreTable, 280), tables);
}

TEST_F(EntryStep, TheTimerEndsTheEntryWithBlanksFromTheCursor) {
    mem.put8(hs::kEntryFlags + 1, 1);
    mem.put8(hs::kScoreRank + 1, 0);
    mem.put8(rec() + hs::kState, 16);
    step();
    step(0x0100);  // 'A' at position 0, cursor at 1
    mem.put16(hs::kEntryTimer + 2, 0);
    step();
    EXPECT_EQ(mem.get32(rec() + hs::kFlags) & 6, 6u);
    step();  // finish and commit in one frame
    EXPECT_EQ(mem.get_bytes(hs::score_entry(0) + 6, 3), (std::vector<u8>{'A', ' ', ' '}));
}

}  // namespace
}  // namespace orvex::gen::test
