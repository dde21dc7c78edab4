// Place classifiers over the ten stored keys, and the insertion of a player's new entries with the
// lower entries moving down.
#include <gtest/gtest.h>

#include "gen/records/high_scores.h"
#include "gen/records/player.h"
#include "gen/tavun_part_14/high_scores.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace hs = high_scores;

class HighScores : public GuestTest {
protected:
    // Score keys 1000, 900, ..., 100 and wins keys 50, 45, ..., 5, each entry marked by its place.
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n < 10; ++n) {
            const u32 s = hs::score_entry(n), w = hs::wins_entry(n);
            for (u32 k = 0; k < 16; ++k) mem.put8(s + k, u8(0x10 * n + k));
            for (u32 k = 0; k < 12; ++k) mem.put8(w + k, u8(0x10 * n + k));
            mem.put32(s + hs::kScore, 1000 - 100 * n);
            mem.put16(w + hs::kWins, u16(50 - 5 * n));
        }
    }
    u32 place(sh4::GuestFn fn, u32 key) {
        fill_registers();
        ctx.r[4] = key;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2});
        return ctx.r[0];
    }
};

TEST_F(HighScores, ClassifiersFindTheFirstKeyNotAboveTheNewOne) {
    struct Case {
        u32 key, place;
    };
    for (const Case& c : {Case{5000, 0}, Case{1000, 0}, Case{999, 1}, Case{700, 3}, Case{100, 9},
                          Case{99, 10}, Case{0, 10}}) {
        EXPECT_EQ(place(fn_8c0eb008, c.key), c.place) << c.key;
    }
    mem.put32(hs::score_entry(7) + hs::kScore, 0);
    EXPECT_EQ(place(fn_8c0eb008, 0), 7u);
    for (const Case& c : {Case{50, 0}, Case{0xabcd0028, 2}, Case{5, 9}, Case{4, 10}, Case{0xffff, 0},
                          Case{0x8000, 0}}) {
        EXPECT_EQ(place(fn_8c0eb054, c.key), c.place) << c.key;
    }
}

TEST_F(HighScores, InsertionMovesTheLowerEntriesDown) {
    struct Case {
        const char* what;
        u8 flags, score_place, wins_place;
    };
    const Case cases[] = {
        {"score at 3", 1, 3, 0xff},
        {"score at 0, wins at 9", 3, 0, 9},
        {"wins at 4", 2, 0xff, 4},
        {"score place outside the table: skipped", 1, 0xff, 0xff},
    };
    const u32 p = 2;
    for (u32 k = 0; k < 3; ++k) mem.put8(player::team_slot(p, k) + player::kSlotFightCharId, u8(7 + k));
    mem.put32(player::record(p) + player::kAccumulator44, 777);
    mem.put16(player::record(p) + player::kCount14, 33);
    const std::vector<u8> table = mem.get_bytes(hs::kScoreTable, 160 + 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_bytes(hs::kScoreTable, table);
        mem.put8(hs::kEntryFlags + p, c.flags);
        mem.put8(hs::kScoreRank + p, c.score_place);
        mem.put8(hs::kWinsRank + p, c.wins_place);
        mem.clear_logs();
        ctx.r[4] = 0x100 | p;
        ASSERT_TRUE(run(fn_8c0eb842));
        for (const StoreRecord& s : mem.stores) {
            const bool in_tables = s.address >= hs::kScoreTable && s.address < hs::kWinsTable + 120;
            EXPECT_TRUE(in_tables || s.address >= kStackTop - 0x100) << std::hex << s.address;
        }
        if (c.flags & 1 && c.score_place < 10) {
            const u32 at = hs::score_entry(c.score_place);
            EXPECT_EQ(mem.get32(at + hs::kScore), 777u);
            EXPECT_EQ(mem.get16(at + 2), 8u);
            EXPECT_EQ(mem.get_bytes(at + 6, 4), (std::vector<u8>{0x20, 0x20, 0x20, 0x20}));
            for (u32 n = c.score_place + 1; n < 10; ++n) {
                const u32 e = hs::score_entry(n);
                EXPECT_EQ(mem.get32(e + hs::kScore), 1000 - 100 * (n - 1)) << n;
                EXPECT_EQ(mem.get8(e + 6), u8(0x10 * (n - 1) + 6)) << n;  // its name moved too
                EXPECT_EQ(mem.get8(e + 9), 0u) << n;
            }
            for (u32 n = 0; n < 10; ++n) {  // bytes +0x0a, +0x0b stay with the place
                EXPECT_EQ(mem.get8(hs::score_entry(n) + 0x0a), u8(0x10 * n + 0x0a)) << n;
            }
        }
        if (c.flags & 2 && c.wins_place < 10) {
            const u32 at = hs::wins_entry(c.wins_place);
            EXPECT_EQ(mem.get16(at + hs::kWins), 33u);
            EXPECT_EQ(mem.get_bytes(at + 6, 4), (std::vector<u8>{0x20, 0x20, 0x20, 0x00}));
            if (c.wins_place < 9) EXPECT_EQ(mem.get16(hs::wins_entry(c.wins_place + 1) + hs::kWins), 50 - 5 * c.wins_place);
        }
        if (c.score_place == 0xff && c.flags == 1) {
            EXPECT_EQ(mem.get_bytes(hs::kScoreTable, 280), table);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
