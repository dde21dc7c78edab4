// The entry seal and check, the time stamp, and the default statistics records.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/board_flash_program.h"
#include "gen/tavun_part_15/stats_defaults.h"
#include "gen/tavun_part_15/stats_images.h"
#include "tests/gen/backup/date_words.h"
#include "tests/gen/backup/stats_fixture.h"

namespace orvex::gen::test {
namespace {

class StatsImages : public StatsTest {};

TEST_F(StatsImages, SealStoresEntryCrcsLastEntryFirst) {
    build_stats(3, 2);
    for (u32 j = 0; j < 5; ++j) mem.put32(daily(j), 0xdead0000 + j);
    for (u32 j = 0; j < 3; ++j) mem.put32(monthly(j), 0xbeef0000 + j);
    mem.clear_logs();
    EXPECT_EQ(call(fn_8c0fdd44, S::kBlock), 0u);
    std::vector<u32> sealed;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= S::kBlock && s.address < S::kBlock + S::kSize) sealed.push_back(s.address);
    EXPECT_EQ(sealed, (std::vector<u32>{daily(2), daily(1), daily(0), monthly(1), monthly(0)}));
    for (u32 j = 0; j < 3; ++j) EXPECT_EQ(mem.get32(daily(j)), reference_crc32(mem.get_bytes(daily(j) + 4, 36)));
    for (u32 j = 0; j < 2; ++j) EXPECT_EQ(mem.get32(monthly(j)), reference_crc32(mem.get_bytes(monthly(j) + 4, 32)));
    EXPECT_EQ(mem.get32(daily(3)), 0xdead0003u);  // beyond the count: untouched
    EXPECT_EQ(mem.get32(monthly(2)), 0xbeef0002u);
}

TEST_F(StatsImages, SealStaysInsideTheTables) {
    build_stats(28, 12);
    mem.put8(S::kBlock + S::kDayCount, 29);
    mem.put8(S::kBlock + S::kMonthCount, 13);
    mem.put32(backup::kStatsSelector, 1);
    mem.clear_logs();
    EXPECT_EQ(call(fn_8c0fdd44, S::kBlock), 0u);
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 64) {
            EXPECT_GE(s.address, daily(0));
            EXPECT_LT(s.address, S::kBlock + S::kSize);
        }
    EXPECT_EQ(mem.get32(backup::kStatsSelector), 1u);
}

TEST_F(StatsImages, CheckFindsAnyUnsealedEntryInUse) {
    struct Case {
        const char* what;
        u32 days, months;
        u32 damaged;  // address of a byte to change, or 0
        u32 r0;
    };
    const Case cases[] = {
        {"all sealed", 5, 3, 0, 0},
        {"entry beyond the count damaged", 5, 3, daily(5) + 12, 0},
        {"header and save count changed", 5, 3, S::kBlock + 12, 0},
        {"oldest daily entry damaged", 5, 3, daily(0) + 20, 1},
        {"current monthly entry damaged", 5, 3, monthly(2) + 35, 1},
        {"no entries in use", 0, 0, daily(0) + 4, 0},
        {"full tables", 28, 12, 0, 0},
        {"daily count above the table", 29, 3, 0, 1},
        {"monthly count above the table", 5, 13, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build_stats(std::min(c.days, 28u), std::min(c.months, 12u));
        mem.put8(S::kBlock + S::kDayCount, u8(c.days));
        mem.put8(S::kBlock + S::kMonthCount, u8(c.months));
        if (c.damaged) mem.put8(c.damaged, mem.get8(c.damaged) ^ 0x40);
        EXPECT_EQ(call(fn_8c0fde02, S::kBlock), c.r0);
    }
}

TEST_F(StatsImages, TimeStampAsksAgainWhileTheClockIsBusy) {
    constexpr u32 kRecord = 0x8c600000;
    for (int busy : {0, 2}) {
        SCOPED_TRACE(busy);
        clock_queries = 0;
        clock_busy = busy;
        hooks.polls.clear();
        ctx.deadline = 0;
        hooks.poll_every_check = true;
        EXPECT_EQ(call(fn_8c0fdee2, kRecord), (7u << 24) | (3u << 16) | 2006u);
        hooks.poll_every_check = false;
        ctx.deadline = sh4::kNoDeadline;
        EXPECT_EQ(clock_queries, busy + 1);
        u32 retries = 0;
        for (u32 pc : hooks.poll_pcs()) retries += pc == 0x8c0fdeec;
        EXPECT_EQ(retries, u32(busy));
        for (const StubCall& q : stubs.calls_to(kClockQuery)) {
            EXPECT_EQ(q.r[0], kRecord);
            EXPECT_EQ(q.pr, 0x8c0fdefau);
        }
        stubs.calls.clear();
    }
}

// The statistics' time stamp and the board flash log's date word build the same word.
TEST_F(StatsImages, TimeStampBuildsTheDateWord) {
    stubs.allow(0x8c0fbde4);
    for (const DateWordCase& c : kDateWords) {
        SCOPED_TRACE(c.word);
        today = {c.year, c.month, c.day, 4};
        EXPECT_EQ(call(fn_8c0fdee2, 0x8c600000), c.word);
        EXPECT_EQ(call(fn_8c0fbde4), c.word);
    }
}

TEST_F(StatsImages, DefaultsBuildBothRecordsAndWriteBothImages) {
    mem.put32(backup::kStatsSelector, 7);
    mem.put32(backup::kPlayTimeSelector, 9);
    for (u32 i = 0; i < S::kSize; ++i) mem.put8(S::kBlock + i, 0xcc);
    for (u32 i = 0; i < P::kSize; ++i) mem.put8(P::kBlock + i, 0xcc);
    ASSERT_TRUE(run(fn_8c1006fe));
    EXPECT_EQ(write_offsets(), (std::vector<u32>{0x3b0, 0x464, 0x518, 0xb3c}));
    // Play-time block: name, CRC of 160 zero bytes, save count 0, zero words.
    EXPECT_EQ(mem.get_bytes(P::kBlock, 12), bytes(kPlayTimeName));
    EXPECT_EQ(mem.get32(P::kBlock + P::kCrc), 0xaa075363u);
    EXPECT_EQ(mem.get32(P::kBlock + P::kSaveCount), 0u);
    for (u32 n = 0; n < 40; ++n) EXPECT_EQ(mem.get32(word(n)), 0u);
    EXPECT_EQ(area(0x3b0, P::kSize), play_time());
    EXPECT_EQ(area(0x464, P::kSize), play_time());
    // Statistics block: one entry of each dated today, all else zero.
    std::vector<u8> expected(S::kSize, 0);
    std::copy_n(kStatsName, 12, expected.begin());
    expected[16] = expected[17] = expected[18] = expected[19] = 1;
    auto put = [&](u32 off, u32 v) {
        for (u32 b = 0; b < 4; ++b) expected[off + b] = u8(v >> (8 * b));
    };
    put(S::kDaily + D::kWeekday, today.weekday);
    put(S::kDaily + D::kDate, today.word());
    put(S::kMonthly + M::kDate, today.word());
    put(S::kDaily, reference_crc32(std::vector<u8>(expected.begin() + S::kDaily + 4, expected.begin() + S::kDaily + 40)));
    put(S::kMonthly, reference_crc32(std::vector<u8>(expected.begin() + S::kMonthly + 4, expected.begin() + S::kMonthly + 36)));
    EXPECT_EQ(stats(), expected);
    EXPECT_EQ(area(0x518, S::kSize), expected);
    EXPECT_EQ(area(0xb3c, S::kSize), expected);
    EXPECT_EQ(mem.get32(backup::kStatsSelector), 7u);
    EXPECT_EQ(mem.get32(backup::kPlayTimeSelector), 9u);
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(StatsImages, DefaultsReturnTheSecondWritesStatus) {
    write_status = [](u32 offset, u32) { return offset == 0x464 || offset == 0xb3c ? backup::kBusy : 0u; };
    EXPECT_EQ(call(fn_8c100190, P::kBlock), backup::kBusy);
    EXPECT_EQ(call(fn_8c100250, S::kBlock), backup::kBusy);
    write_status = [](u32 offset, u32) { return offset == 0x3b0 || offset == 0x518 ? backup::kBusy : 0u; };
    EXPECT_EQ(call(fn_8c100190, P::kBlock), 0u);
    EXPECT_EQ(call(fn_8c100250, S::kBlock), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
