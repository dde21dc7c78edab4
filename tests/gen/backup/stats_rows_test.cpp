// The row routines and pages of the statistics tables: the row walk, the columns' texts, caps
// and colours, and the totals lines.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/data_screens.h"
#include "gen/tavun_part_15/stats_rows.h"
#include "gen/tavun_part_15/stats_table.h"
#include "tests/gen/backup/screens_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kDaily = S::kBlock + S::kDaily, kMonthly = S::kBlock + S::kMonthly;
constexpr u32 kWords = P::kBlock + P::kTable;

class StatsRows : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        for (u32 i = 0; i < S::kSize; ++i) mem.put8(S::kBlock + i, 0);
        for (u32 i = 0; i < 40; ++i) mem.put32(kWords + 4 * i, 0);
    }
};

TEST_F(StatsRows, DailyPageDrawsEveryColumnOfEveryRow) {
    // Slot 0: Sunday 31/12/2005, 1 + 1 plays, 7,384,000 ticks. Slot 1: Monday, 12345 plays.
    // Slot 2: weekday 7, nothing played.
    mem.record(daily(0)).word(D::kWeekday, 0).word(D::kDate, 31u << 24 | 12u << 16 | 2005).word(D::kPlaysZero, 1)
        .word(D::kPlaysNonzero, 1);
    mem.put32(kWords, 7384000);
    mem.record(daily(1)).word(D::kWeekday, 1).word(D::kDate, 1u << 24 | 1u << 16 | 2006).word(D::kPlaysZero, 12345)
        .word(D::kPlaysNonzero, 9999);
    mem.put32(kWords + 4, 1000);
    mem.record(daily(2)).word(D::kWeekday, 7).word(D::kDate, 2u << 24 | 1u << 16 | 2006);
    mem.put32(kWords + 8, 5000);
    call(fn_8c0ff97c, kWords, kDaily, 3, 0);
    EXPECT_EQ(drawn.front().text, "DAILY HEAD");
    EXPECT_EQ(texts_at(2), (std::vector<std::string>{"2/1/06", "1/1/06", "31/12/05"}));
    EXPECT_EQ(rows_at(2), (std::vector<u32>{8, 10, 12}));
    EXPECT_EQ(texts_at(11)[1], "MON");
    EXPECT_EQ(texts_at(11)[2], "SUN");
    EXPECT_EQ(texts_at(15), (std::vector<std::string>{"0", "9999", "1"}));
    EXPECT_EQ(texts_at(20), (std::vector<std::string>{"0", "9999", "1"}));
    EXPECT_EQ(texts_at(30), (std::vector<std::string>{"0:0:0", "0:0:0", "17:5:33"}));
    for (const Drawn& d : drawn) {
        if (d.column == 11 && d.row == 12) EXPECT_EQ(d.colour, 0xffc00000u);
        else if (d.row >= 8) EXPECT_EQ(d.colour, 0xffc0c0c0u);
        if (d.row >= 8) EXPECT_EQ(d.cell_size, 8u);
    }
    // The columns are drawn one after the other, each walking every row.
    EXPECT_EQ(drawn.size(), 1u + 5 * 3);
}

TEST_F(StatsRows, AWeekdayAboveSixRepeatsThePreviousRowsTextInGrey) {
    mem.put32(daily(2) + D::kWeekday, 0);
    mem.put32(daily(1) + D::kWeekday, 7);
    call(fn_8c0fe902, kDaily, 3, 1);
    EXPECT_EQ(drawn, (std::vector<Drawn>{{"SUN", 11, 8, 0xffc00000, 8}, {"SUN", 11, 10, 0xffc0c0c0, 8}}));
}

TEST_F(StatsRows, RowRangesAreBytes) {
    struct Case {
        u32 x, y;
        std::vector<u32> rows;
    };
    for (const Case& c : {Case{3, 3, {}}, Case{2, 5, {}}, Case{0x103, 0x201, {8, 10}}, Case{0xffffffc8, 0xc6, {8, 10}}}) {
        SCOPED_TRACE(c.x);
        drawn.clear();
        call(fn_8c0fea38, kDaily, c.x, c.y);
        std::vector<u32> rows;
        for (const Drawn& d : drawn) rows.push_back(d.row);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(StatsRows, CounterRowsCapEachColumn) {
    mem.record(monthly(1)).word(M::kChuteCoins, 100000).word(M::kChuteCoins + 4, 99999).word(M::kChuteCoins + 8, 0xffffffff)
        .word(M::kChuteCoins + 12, 3).word(M::kCreditEvents, 4);
    call(fn_8c0fed4c, kMonthly, 2, 1);
    EXPECT_EQ(drawn, (std::vector<Drawn>{{"99999", 9, 8, 0xffc0c0c0, 8}, {"99999", 15, 8, 0xffc0c0c0, 8},
                                         {"99999", 21, 8, 0xffc0c0c0, 8}, {"3", 27, 8, 0xffc0c0c0, 8},
                                         {"4", 33, 8, 0xffc0c0c0, 8}}));
    drawn.clear();
    mem.record(daily(1)).word(D::kChuteCoins, 10000).word(D::kCreditEvents, 1000);
    mem.record(daily(0)).word(D::kChuteCoins, 9999).word(D::kCreditEvents, 999);
    call(fn_8c0ff088, kDaily, 2, 0);
    EXPECT_EQ(texts_at(15), (std::vector<std::string>{"9999", "9999"}));
    EXPECT_EQ(texts_at(35), (std::vector<std::string>{"999", "999"}));
    EXPECT_EQ(rows_at(25), (std::vector<u32>{8, 10}));
}

TEST_F(StatsRows, MonthlyPlayPage) {
    mem.record(monthly(0)).word(M::kDate, 1u << 24 | 3u << 16 | 2006).word(M::kPlaysZero, 2).word(M::kPlaysNonzero, 1);
    mem.put32(kWords + 4 * 28, 648000);
    mem.record(monthly(1)).word(M::kDate, 1u << 24 | 13u << 16 | 2007).word(M::kPlaysZero, 12345678)
        .word(M::kPlaysNonzero, 9999999);
    mem.record(monthly(2)).word(M::kDate, 1u << 24 | 0u << 16 | 2008).word(M::kPlaysZero, 1);
    mem.put32(kWords + 4 * 30, 219723);
    call(fn_8c0ffa10, kWords, kMonthly, 3, 0);
    EXPECT_EQ(drawn.front().text, "MONTH HEAD");
    EXPECT_EQ(texts_at(5), (std::vector<std::string>{"08", "07", "06"}));
    EXPECT_EQ(texts_at(2), (std::vector<std::string>{"", "", "MAR"}));
    EXPECT_EQ(texts_at(9), (std::vector<std::string>{"1", "9999999", "2"}));
    EXPECT_EQ(texts_at(17), (std::vector<std::string>{"0", "9999999", "1"}));
    EXPECT_EQ(texts_at(30)[0], "1:1:2");
    EXPECT_EQ(texts_at(30)[2], "1:0:0");
    EXPECT_EQ(mem.get_string(0x8c38db18), "2006");  // the year's own buffers
}

TEST_F(StatsRows, CounterPagesHandTheirEntriesOn) {
    mem.record(daily(0)).word(D::kDate, 7u << 24 | 3u << 16 | 2006).word(D::kChuteCoins, 5);
    call(fn_8c0ffa8c, 0, kDaily, 1, 0);
    EXPECT_EQ(drawn.front().text, "DCOUNT HEAD");
    EXPECT_EQ(texts_at(2), (std::vector<std::string>{"7/3/06"}));
    EXPECT_EQ(texts_at(15), (std::vector<std::string>{"5"}));
    drawn.clear();
    mem.record(monthly(0)).word(M::kDate, 7u << 24 | 4u << 16 | 2006).word(M::kCreditEvents, 6);
    call(fn_8c0ffb04, 0, S::kBlock, 1, 0);
    EXPECT_EQ(drawn.front().text, "MCOUNT HEAD");
    EXPECT_EQ(texts_at(2), (std::vector<std::string>{"APR"}));
    EXPECT_EQ(texts_at(33), (std::vector<std::string>{"6"}));
}

TEST_F(StatsRows, TotalsLines) {
    struct Case {
        const char* what;
        u8 months;
        std::vector<std::vector<u32>> entries;  // plays zero, plays nonzero, play time, coins 0
        std::string time, zero, nonzero, coins;
    };
    const Case cases[] = {
        {"no months", 0, {}, "0:0:0", "0", "0", "0"},
        {"two months of 720,000 ticks", 2, {{1, 1, 720000, 123456}, {1, 1, 720000, 0}}, "3:20:0", "2", "2", "99999"},
        {"sums wrap at 16 bits", 2, {{40000, 0, 0, 99999}, {30000, 0, 0, 0}}, "0:0:0", "4464", "0", "99999"},
        {"no plays adds no time", 1, {{0, 0, 500000, 1}}, "0:0:0", "0", "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(S::kBlock + S::kMonthCount, c.months);
        for (u32 k = 0; k < c.entries.size(); ++k) {
            mem.record(monthly(k)).word(M::kPlaysZero, c.entries[k][0]).word(M::kPlaysNonzero, c.entries[k][1])
                .word(M::kChuteCoins, c.entries[k][3]);
            mem.put32(kWords + 4 * (28 + k), c.entries[k][2]);
        }
        drawn.clear();
        ASSERT_TRUE(run(fn_8c0fe202));
        EXPECT_EQ(drawn, (std::vector<Drawn>{{c.time, 30, 20, 0xffc0c0c0, 8}, {c.zero, 9, 20, 0xffc0c0c0, 8},
                                             {c.nonzero, 17, 20, 0xffc0c0c0, 8}, {"TOTAL", 3, 20, 0xffc0c0c0, 8}}));
        drawn.clear();
        ASSERT_TRUE(run(fn_8c0fe518));
        ASSERT_EQ(drawn.size(), 6u);
        EXPECT_EQ(drawn[0], (Drawn{c.coins, 9, 20, 0xffc0c0c0, 8}));
        EXPECT_EQ(rows_at(33), (std::vector<u32>{20}));
        EXPECT_EQ(drawn[5].text, "TOTAL");
        for (u32 k = 0; k < 2; ++k) mem.record(monthly(k)).word(M::kPlaysZero, 0).word(M::kPlaysNonzero, 0).word(M::kChuteCoins, 0);
    }
}

}  // namespace
}  // namespace orvex::gen::test
