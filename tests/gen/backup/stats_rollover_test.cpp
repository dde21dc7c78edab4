// The day and month roll-over: the gates, the date check, opening and dropping entries, and the
// full writes of both records to both images.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/stats_rollover.h"
#include "tests/gen/backup/stats_fixture.h"

namespace orvex::gen::test {
namespace {

class Rollover : public StatsTest {
protected:
    void SetUp() override {
        StatsTest::SetUp();
        mem.put32(backup::kStatsSelector, 0);
        mem.put32(backup::kPlayTimeSelector, 1);
    }
    void step() { ASSERT_TRUE(run(fn_8c10072c)); }
};

TEST_F(Rollover, GatesAndAnUnchangedDateLeaveEverythingAlone) {
    struct Case {
        const char* what;
        u32 ready, always, adst, play;
        bool date_changed;
    };
    const Case cases[] = {
        {"same day", 1, 0, 0, 0, false},
        {"AICA DMA running", 1, 0, 1, 0, true},
        {"game in play", 1, 0, 0, 1, true},
        {"not ready", 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build_stats(5, 2);
        build_play_time(3);
        mem.put32(backup::kReady, c.ready);
        mem.put32(backup::kAlwaysRun, c.always);
        mem.queue_reads(backup::kAicaDmaStatus, {c.adst, c.adst});
        mem.read8(backup::kAicaDmaStatus);
        play_flag = c.play;
        if (c.date_changed) today.day = 8;
        const auto before = mem.snapshot();
        writes.clear();
        step();
        EXPECT_TRUE(writes.empty());
        // Only the frames of the step and its date check change.
        for (const ByteChange& b : mem.diff(before)) EXPECT_GE(b.address, kStackTop - 128);
        today.day = 7;
    }
}

TEST_F(Rollover, TheAlwaysRunWordLetsTheStepRunBeforeReady) {
    build_stats(5, 2);
    build_play_time(3);
    mem.put32(backup::kReady, 0);
    mem.put32(backup::kAlwaysRun, 1);
    today.day = 8;
    step();
    EXPECT_EQ(mem.get8(S::kBlock + S::kDayCount), 6);
}

TEST_F(Rollover, ANewDayOpensTheNextEntryAndWritesBothRecordsTwice) {
    build_stats(5, 2, 40);
    build_play_time(10);
    today = {2006, 3, 8, 3};
    step();
    EXPECT_EQ(write_offsets(), (std::vector<u32>{0x3b0, 0x464, 0xb3c, 0x518}));
    EXPECT_EQ(mem.get8(S::kBlock + S::kDayCount), 6);
    EXPECT_EQ(mem.get8(S::kBlock + S::kCurrentDaily), 6);
    EXPECT_EQ(mem.get8(S::kBlock + S::kMonthCount), 2);
    EXPECT_EQ(mem.get32(daily(5) + D::kWeekday), 3u);
    EXPECT_EQ(mem.get32(daily(5) + D::kDate), today.word());
    for (u32 o = D::kPlaysZero; o <= D::kCreditEvents; o += 4) EXPECT_EQ(mem.get32(daily(5) + o), 0u);
    EXPECT_EQ(mem.get32(daily(5)), reference_crc32(mem.get_bytes(daily(5) + 4, 36)));
    EXPECT_EQ(mem.get32(P::kBlock + P::kSaveCount), 12u);
    EXPECT_EQ(mem.get8(S::kBlock + S::kSaveCount), 42);
    EXPECT_EQ(mem.get32(backup::kStatsSelector), 0u);
    EXPECT_EQ(mem.get32(backup::kPlayTimeSelector), 1u);
    // The image written second holds the save count one higher.
    EXPECT_EQ(area(0x518, S::kSize), stats());
    EXPECT_EQ(area(0xb3c + 12, 1)[0], 41);
    EXPECT_EQ(area(0x464, P::kSize), play_time());
    // The same day again changes nothing.
    writes.clear();
    step();
    EXPECT_TRUE(writes.empty());
}

TEST_F(Rollover, ADayOnAFullTableDropsTheOldestEntry) {
    build_stats(28, 2);
    build_play_time(0);
    std::vector<std::vector<u8>> entries;
    for (u32 j = 0; j < 28; ++j) entries.push_back(mem.get_bytes(daily(j), 40));
    today = {2006, 3, 8, 3};
    hooks.polls.clear();
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    step();
    hooks.poll_every_check = false;
    EXPECT_EQ(mem.get8(S::kBlock + S::kDayCount), 28);
    EXPECT_EQ(mem.get8(S::kBlock + S::kCurrentDaily), 28);
    for (u32 j = 0; j < 27; ++j) {
        std::vector<u8> moved = mem.get_bytes(daily(j), 40);
        std::vector<u8> was = entries[j + 1];
        std::fill_n(moved.begin(), 4, 0), std::fill_n(was.begin(), 4, 0);  // resealed
        EXPECT_EQ(moved, was) << j;
        EXPECT_EQ(mem.get32(word(j)), 1000 + j + 1) << j;
    }
    EXPECT_EQ(mem.get32(word(27)), 0u);
    EXPECT_EQ(mem.get32(word(28)), 1000u + 28);  // monthly words stay
    EXPECT_EQ(mem.get32(daily(27) + D::kDate), today.word());
    for (u32 o = D::kPlaysZero; o <= D::kCreditEvents; o += 4) EXPECT_EQ(mem.get32(daily(27) + o), 0u);
    u32 drop_polls = 0;
    for (u32 pc : hooks.poll_pcs()) drop_polls += pc == 0x8c1007a0;
    EXPECT_EQ(drop_polls, 27u);
    EXPECT_EQ(writes.size(), 4u);
}

TEST_F(Rollover, ANewMonthRollsTheDayFirstThenTheMonth) {
    struct Case {
        const char* what;
        Date when;
        u32 months;
        bool month;
    };
    const Case cases[] = {
        {"first day of a new month", {2006, 4, 1, 6}, 3, true},
        {"another year, same day and month", {2007, 3, 7, 3}, 3, true},
        {"clock set back a day", {2006, 3, 6, 1}, 3, false},
        {"new month on a full table", {2006, 4, 1, 6}, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        today = {2006, 3, 7, 2};
        build_stats(5, c.months);
        build_play_time(0);
        const std::vector<u8> second_month = mem.get_bytes(monthly(1), 36);
        writes.clear();
        today = c.when;
        mem.clear_logs();
        step();
        // The day's writes seal with the month count at 13: no thirteenth entry is sealed.
        for (const StoreRecord& st : mem.stores)
            if (st.address == backup::kStatsSelector) EXPECT_NE(st.pc, 0x8c0fdd44u);
        EXPECT_EQ(mem.get32(backup::kStatsSelector), 0u);
        EXPECT_EQ(mem.get8(S::kBlock + S::kDayCount), 6);
        EXPECT_EQ(writes.size(), c.month ? 8u : 4u);
        const u32 months = c.month ? std::min(c.months + 1, 12u) : c.months;
        EXPECT_EQ(mem.get8(S::kBlock + S::kMonthCount), months);
        EXPECT_EQ(mem.get8(S::kBlock + S::kCurrentMonthly), months);
        if (!c.month) continue;
        EXPECT_EQ(mem.get32(monthly(months - 1) + M::kDate), c.when.word());
        for (u32 o = M::kPlaysZero; o <= M::kCreditEvents; o += 4) EXPECT_EQ(mem.get32(monthly(months - 1) + o), 0u);
        if (c.months == 12) {
            EXPECT_EQ(mem.get_bytes(monthly(0) + 4, 32), std::vector<u8>(second_month.begin() + 4, second_month.end()));
            EXPECT_EQ(mem.get32(word(28)), 1000u + 29);
            EXPECT_EQ(mem.get32(word(39)), 0u);
        }
        // Daily writes first: play time twice, statistics twice, then the same for the month.
        EXPECT_EQ(write_offsets(), (std::vector<u32>{0x3b0, 0x464, 0xb3c, 0x518, 0x3b0, 0x464, 0xb3c, 0x518}));
    }
}

TEST_F(Rollover, RefusedWritesStillFlipTheSelectors) {
    build_stats(5, 2);
    build_play_time(0);
    write_status = [](u32, u32) { return backup::kBusy; };
    today.day = 8;
    step();
    EXPECT_EQ(write_offsets(), (std::vector<u32>{0x3b0, 0x464, 0xb3c, 0x518}));
    EXPECT_EQ(mem.get8(S::kBlock + S::kDayCount), 6);
    EXPECT_EQ(mem.get32(backup::kPlayTimeSelector), 1u);
    EXPECT_EQ(mem.get32(backup::kStatsSelector), 0u);
}

TEST_F(Rollover, ReadyFlagRoutines) {
    ASSERT_TRUE(run(fn_8c1006f4));
    EXPECT_EQ(mem.get32(backup::kReady), 0u);
    ASSERT_TRUE(run(fn_8c1006e2));
    EXPECT_EQ(mem.get32(backup::kReady), 1u);
    const auto before = mem.snapshot();
    ASSERT_TRUE(run(fn_8c100d30));
    EXPECT_TRUE(mem.diff(before).empty());
}

}  // namespace
}  // namespace orvex::gen::test
