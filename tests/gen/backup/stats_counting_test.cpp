// Counting into the current entries, the play-time writer, the statistics save check and
// saver, the per-tick save sequence, and a start-up followed by many board ticks.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/backup_area.h"
#include "gen/tavun_part_15/board_records.h"
#include "gen/tavun_part_15/stats_counting.h"
#include "gen/tavun_part_15/stats_rollover.h"
#include "gen/tavun_part_15/stats_startup.h"
#include "tests/gen/backup/stats_fixture.h"

namespace orvex::gen::test {
namespace {

class StatsCounting : public StatsTest {
protected:
    void SetUp() override {
        StatsTest::SetUp();
        build_stats(5, 3);
        build_play_time(0);
        mem.put32(backup::kStatsSelector, 0);
        mem.put32(backup::kPlayTimeSelector, 0);
    }
};

TEST_F(StatsCounting, CoinsAndCreditsCountIntoTheCurrentEntries) {
    struct Case {
        const char* what;
        u32 selector;
        u32 daily_field, monthly_field;
        u32 before, after;
    };
    const Case cases[] = {
        {"chute 2", 2, 28, 24, 7, 8},
        {"chute 0", 0x100, 20, 16, 7, 8},
        {"selector 4 counts credits", 4, 36, 32, 7, 8},
        {"selector 5", 5, 36, 32, 7, 8},
        {"selector 200", 200, 36, 32, 7, 8},
        {"reaches the limit", 3, 32, 28, 9999998, 9999999},
        {"stays at the limit", 1, 24, 20, 9999999, 9999999},
        {"above the limit", 1, 24, 20, 12000000, 9999999},
        {"wraps to zero", 1, 24, 20, 0xffffffff, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build_stats(5, 3);
        mem.put32(daily(4) + c.daily_field, c.before);
        mem.put32(monthly(2) + c.monthly_field, c.before);
        const auto before = stats();
        mem.clear_logs();
        call(fn_8c1013dc, c.selector);
        EXPECT_EQ(mem.get32(daily(4) + c.daily_field), c.after);
        EXPECT_EQ(mem.get32(monthly(2) + c.monthly_field), c.after);
        u32 changed = 0;
        const auto now = stats();
        for (u32 i = 0; i < S::kSize; ++i) changed += now[i] != before[i];
        EXPECT_LE(changed, 8u);
        // The daily entry is finished before the monthly one is touched.
        ASSERT_FALSE(mem.stores.empty());
        EXPECT_EQ(mem.stores.front().address, daily(4) + c.daily_field);
        EXPECT_EQ(mem.stores.back().address, monthly(2) + c.monthly_field);
    }
}

TEST_F(StatsCounting, PlaysCountByTheChutesSetting) {
    struct Case {
        const char* what;
        u32 chute;
        u8 setting;
        u32 before, after;
    };
    const Case cases[] = {
        {"setting 0", 1, 0, 5, 6},
        {"setting 3", 1, 3, 5, 6},
        {"at the limit", 0, 0, 9999, 9999},
        {"above the limit", 2, 1, 12000, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build_stats(5, 3);
        mem.put_bytes(kChuteSettings, {0, 0, 0, 0});
        mem.put8(kChuteSettings + c.chute, c.setting);
        const u32 daily_field = c.setting ? D::kPlaysNonzero : D::kPlaysZero;
        const u32 monthly_field = c.setting ? M::kPlaysNonzero : M::kPlaysZero;
        mem.put32(daily(4) + daily_field, c.before);
        mem.put32(monthly(2) + monthly_field, c.before);
        const u32 other = mem.get32(daily(4) + (c.setting ? D::kPlaysZero : D::kPlaysNonzero));
        call(fn_8c101152, c.chute);
        EXPECT_EQ(mem.get32(daily(4) + daily_field), c.after);
        EXPECT_EQ(mem.get32(monthly(2) + monthly_field), c.after);
        EXPECT_EQ(mem.get32(daily(4) + (c.setting ? D::kPlaysZero : D::kPlaysNonzero)), other);
        EXPECT_EQ(stubs.calls_to(kBoardStateCopy).back().pr, 0x8c101190u);
    }
}

TEST_F(StatsCounting, PlayTimeWriterAlternatesImagesTickByTick) {
    mem.put32(word(4), 100);
    mem.put32(word(28 + 2), 200);
    for (int tick = 0; tick < 60; ++tick) ASSERT_TRUE(run(fn_8c100de4));
    EXPECT_EQ(mem.get32(word(4)), 160u);
    EXPECT_EQ(mem.get32(word(30)), 260u);
    EXPECT_EQ(mem.get32(P::kBlock + P::kSaveCount), 60u);
    EXPECT_EQ(mem.get32(backup::kPlayTimeSelector), 0u);
    EXPECT_EQ(mem.get32(backup::kPlayTimeSaveState), 0u);
    ASSERT_EQ(writes.size(), 240u);
    // One tick: CRC, daily word, monthly word, count byte; upper image first.
    EXPECT_EQ(std::vector<Access>(writes.begin(), writes.begin() + 8),
              (std::vector<Access>{{0x464 + 12, 4, 0}, {0x464 + 20 + 16, 4, 0}, {0x464 + 132 + 8, 4, 0}, {0x464 + 16, 1, 0},
                                   {0x3b0 + 12, 4, 0}, {0x3b0 + 20 + 16, 4, 0}, {0x3b0 + 132 + 8, 4, 0}, {0x3b0 + 16, 1, 0}}));
    u32 crc = 0;
    for (u32 b = 0; b < 4; ++b) crc |= u32(area(0x3b0 + 12, 4)[b]) << (8 * b);
    EXPECT_EQ(crc, reference_crc32(mem.get_bytes(word(0), 160)));
    EXPECT_EQ(area(0x3b0 + 16, 1)[0], 60);
    EXPECT_NE(mem.get32(P::kBlock + P::kCrc), crc);  // the record's own CRC word stays
}

TEST_F(StatsCounting, PlayTimeWriterFailures) {
    struct Case {
        const char* what;
        u32 refused_offset;  // offset within the image whose write is refused
        u32 writes;
    };
    for (const Case& c : {Case{"CRC write refused", 12, 1}, Case{"daily word refused", 36, 4}, Case{"count refused", 16, 4}}) {
        SCOPED_TRACE(c.what);
        writes.clear();
        write_status = [&](u32 offset, u32) { return offset == 0x464 + c.refused_offset ? backup::kBusy : 0u; };
        const u32 count = mem.get32(P::kBlock + P::kSaveCount);
        const u32 words = mem.get32(word(4));
        ASSERT_TRUE(run(fn_8c100de4));
        EXPECT_EQ(writes.size(), c.writes);
        EXPECT_EQ(mem.get32(word(4)), words + 1);
        EXPECT_EQ(mem.get32(backup::kPlayTimeSaveState), 0xffffffffu);
        EXPECT_EQ(mem.get32(P::kBlock + P::kSaveCount), c.writes == 1 ? count : count + 1);
        // The next tick writes the other image.
        writes.clear();
        ASSERT_TRUE(run(fn_8c100de4));
        EXPECT_EQ(writes.front().offset, 0x3b0u + 12);
        EXPECT_EQ(mem.get32(backup::kPlayTimeSaveState), 0u);
    }
}

TEST_F(StatsCounting, SaveCheckSavesChangedEntriesIntoTheSelectedImage) {
    mem.put32(backup::kStatsSaveResult, 0x55);
    // Nothing counted: nothing written.
    ASSERT_TRUE(run(fn_8c1012dc));
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(mem.get32(backup::kStatsSaveResult), 0x55u);
    // A coin: header, daily slot 4 and monthly slot 2 of the upper image, then the selector flips.
    call(fn_8c1013dc, 1);
    ASSERT_TRUE(run(fn_8c1012dc));
    EXPECT_EQ(writes, (std::vector<Access>{{0xb3c + 12, 8, 0}, {0xb3c + 20 + 160, 40, 0}, {0xb3c + 1140 + 72, 36, 0}}));
    EXPECT_EQ(mem.get32(backup::kStatsSaveResult), 0u);
    EXPECT_EQ(mem.get32(backup::kStatsSelector), 1u);
    EXPECT_EQ(area(0xb3c + 20 + 160, 40), mem.get_bytes(daily(4), 40));
    EXPECT_EQ(mem.get32(daily(4)), reference_crc32(mem.get_bytes(daily(4) + 4, 36)));
    writes.clear();
    ASSERT_TRUE(run(fn_8c1012dc));
    EXPECT_TRUE(writes.empty());
    // A changed monthly entry alone saves too, into the lower image now.
    mem.put32(monthly(2) + M::kCreditEvents, 1);
    ASSERT_TRUE(run(fn_8c1012dc));
    EXPECT_EQ(writes.front().offset, 0x518u + 12);
    // Not ready: nothing.
    writes.clear();
    mem.put32(backup::kReady, 0);
    call(fn_8c1013dc, 1);
    ASSERT_TRUE(run(fn_8c1012dc));
    EXPECT_TRUE(writes.empty());
}

TEST_F(StatsCounting, SaverStopsAtTheFirstRefusedWrite) {
    struct Case {
        const char* what;
        u32 refused;  // offset within the image
        u32 writes;
        bool daily_crc_fresh, monthly_crc_fresh;
    };
    const Case cases[] = {
        {"header refused", 12, 1, false, false},
        {"daily entry refused", 20 + 160, 2, false, false},
        {"monthly entry refused", 1140 + 72, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build_stats(5, 3, 255);
        mem.put32(daily(4) + D::kCreditEvents, 77);
        mem.put32(monthly(2) + M::kCreditEvents, 77);
        const u32 old_daily = mem.get32(daily(4)), old_monthly = mem.get32(monthly(2));
        mem.put32(backup::kStatsSelector, 0);
        write_status = [&](u32 offset, u32) { return offset == 0xb3c + c.refused ? backup::kBusy : 0u; };
        writes.clear();
        ASSERT_TRUE(run(fn_8c1012dc));
        EXPECT_EQ(writes.size(), c.writes);
        EXPECT_EQ(mem.get32(backup::kStatsSaveResult), 0xffffffffu);
        EXPECT_EQ(mem.get32(backup::kStatsSelector), 0u);
        EXPECT_EQ(mem.get8(S::kBlock + S::kSaveCount), 0);  // 255 wrapped
        EXPECT_EQ(mem.get32(daily(4)), c.daily_crc_fresh ? reference_crc32(mem.get_bytes(daily(4) + 4, 36)) : old_daily);
        EXPECT_EQ(mem.get32(monthly(2)), old_monthly);
        // The next check repeats the save into the same image.
        write_status = nullptr;
        writes.clear();
        ASSERT_TRUE(run(fn_8c1012dc));
        EXPECT_EQ(writes.size(), 3u);
        EXPECT_EQ(writes.front().offset, 0xb3cu + 12);
    }
    EXPECT_EQ(call(fn_8c100f38, S::kBlock, 0x100), 0u);
    EXPECT_EQ(writes.back().offset, 0xb3cu + 1140 + 72);
    EXPECT_EQ(call(fn_8c100f38, S::kBlock, 2), 0u);
    EXPECT_EQ(writes.back().offset, 0x518u + 1140 + 72);
}

TEST_F(StatsCounting, SaveSequenceSavesTheBoardRecordsAndFlipsTheBank) {
    for (u32 saver : {0x8c1028c0u, 0x8c10253cu, 0x8c102fe4u}) stubs.stub(saver, returns(0));
    stubs.script(0x8c10253c, {returns(backup::kBusy), returns(0)});
    stubs.stub(0x8c1012dc);
    struct Case {
        u32 request;
        u8 bank;
        bool saves;
        u32 r5;
        u8 bank_after;
    };
    for (const Case& c : {Case{0, 0x00, false, 0, 0xff}, Case{1, 0x00, true, 0, 0xff}, Case{1, 0xff, true, 0xffffffff, 0x00}}) {
        SCOPED_TRACE(::testing::Message() << c.request << " " << int(c.bank));
        mem.put32(backup::kSaveRequest, 0);
        if (c.request) ASSERT_TRUE(run(fn_8c1024bc));
        if (c.request) ASSERT_TRUE(run(fn_8c1024bc));
        mem.put8(backup::kSaveBank, c.bank);
        for (u32 w : {backup::kRunCountersResult, backup::kCountersResult, backup::kBoardStateResult}) mem.put32(w, 0x99);
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c1024d4));
        EXPECT_EQ(mem.get8(backup::kSaveBank), c.bank_after);
        EXPECT_EQ(mem.get32(backup::kSaveRequest), c.request);
        if (!c.saves) {
            EXPECT_TRUE(stubs.calls.empty());
            EXPECT_EQ(mem.get32(backup::kRunCountersResult), 0x99u);
            continue;
        }
        ASSERT_EQ(stubs.calls.size(), 4u);
        const u32 bases[3] = {224, 704, 448};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(stubs.calls[i].r[0], bases[i]);
            EXPECT_EQ(stubs.calls[i].r[1], c.r5);
        }
        EXPECT_EQ(stubs.calls[3].target, 0x8c1012dcu);
        EXPECT_EQ(mem.get32(backup::kRunCountersResult), 0u);
        EXPECT_EQ(mem.get32(backup::kBoardStateResult), 0u);
        // The refusal of the first saving tick stays in its word until a later save succeeds.
        EXPECT_EQ(mem.get32(backup::kCountersResult), c.bank == 0 ? backup::kBusy : 0u);
    }
    ASSERT_TRUE(run(fn_8c1024c6));
    EXPECT_EQ(mem.get32(backup::kSaveRequest), 0u);
}

TEST_F(StatsCounting, StartUpThenManyTicks) {
    // Board records and their accessors for the save sequence.
    stubs.stub(backup::kRunCountersImage.accessor, returns(backup::kRunCountersImage.record));
    stubs.stub(backup::kCountersImage.accessor, returns(backup::kCountersImage.record));
    stubs.stub(0x8c0f70a4, returns(board::kBoardState));
    for (const backup::RecordImage* k : {&backup::kRunCountersImage, &backup::kCountersImage})
        mem.put_string(k->name_text, "NAME");
    fill_area(0);
    mem.put32(backup::kReady, 0);
    mem.put8(backup::kSaveBank, 0);
    ASSERT_TRUE(run(fn_8c100d42));
    ASSERT_TRUE(run(fn_8c1024bc));
    // A tick: play-time writer while playing, else the roll-over step; then the save sequence.
    auto tick = [&] {
        if (play_flag) ASSERT_TRUE(run(fn_8c100de4));
        else ASSERT_TRUE(run(fn_8c10072c));
        ASSERT_TRUE(run(fn_8c1024d4));
    };
    std::vector<u8> banks;
    writes.clear();
    for (int t = 0; t < 10; ++t) {
        banks.push_back(mem.get8(backup::kSaveBank));
        if (t == 2) call(fn_8c1013dc, 0);  // a coin
        if (t == 4) call(fn_8c101152, 0), play_flag = 1;
        if (t == 7) play_flag = 0, today.day = 8;  // the next idle tick rolls the day
        tick();
    }
    EXPECT_EQ(banks, (std::vector<u8>{0, 0xff, 0, 0xff, 0, 0xff, 0, 0xff, 0, 0xff}));
    // Both images of every record agree with RAM where the last full writes put them.
    EXPECT_EQ(mem.get8(S::kBlock + S::kDayCount), 2);
    EXPECT_EQ(mem.get32(daily(0) + D::kChuteCoins), 1u);
    EXPECT_EQ(mem.get32(daily(0) + D::kPlaysZero), 1u);
    EXPECT_EQ(mem.get32(word(0)), 3u);  // ticks 4, 5 and 6 were played
    EXPECT_EQ(area(0x518, S::kSize).size(), S::kSize);
    std::vector<u8> lower = area(0x518, S::kSize), upper = area(0xb3c, S::kSize), now = stats();
    lower[12] = upper[12] = now[12] = 0;  // the save counts differ by image
    EXPECT_EQ(lower, now);
    EXPECT_EQ(upper, now);
    std::vector<u8> pt_lower = area(0x3b0, P::kSize), pt_upper = area(0x464, P::kSize), pt = play_time();
    for (auto* v : {&pt_lower, &pt_upper, &pt}) std::fill_n(v->begin() + 16, 4, 0);
    EXPECT_EQ(pt_lower, pt);
    EXPECT_EQ(pt_upper, pt);
    // The board records were saved in alternating images on every tick.
    u32 run_counter_writes[2] = {0, 0};
    for (const Access& a : writes)
        if (a.offset == 0xe0 || a.offset == 0x100) ++run_counter_writes[a.offset == 0x100];
    EXPECT_EQ(run_counter_writes[0], 5u);
    EXPECT_EQ(run_counter_writes[1], 5u);
}

}  // namespace
}  // namespace orvex::gen::test

namespace orvex::gen::test {
namespace {

// The play-time writer through the real area routines: the area and SB_GDST are device regions.
class PlayTimeOnTheBus : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        for (const Row& row : tavun_part_15::kTable) stubs.allow(row.entry.address);
        ASSERT_TRUE(run(fn_8c0fd31e));
        mem.record(S::kBlock).byte(S::kCurrentDaily, 3).byte(S::kCurrentMonthly, 2);
        mem.put32(backup::kPlayTimeSelector, 0);
    }
    void g1(u32 status) {
        mem.queue_reads(backup::kG1DmaStatus, {status});
        mem.read8(backup::kG1DmaStatus);
        mem.clear_logs();
    }
    // The bytes the tick wrote into the area, by area offset.
    std::vector<std::pair<u32, u32>> area_writes() const {
        std::vector<std::pair<u32, u32>> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.push_back({a.address - backup::kArea, a.size});
        return out;
    }
};

TEST_F(PlayTimeOnTheBus, ExactAreaWritesAndABusyG1) {
    g1(0);
    ASSERT_TRUE(run(fn_8c100de4));
    EXPECT_EQ(area_writes(), (std::vector<std::pair<u32, u32>>{{0x464 + 12, 4}, {0x464 + 28, 4}, {0x464 + 136, 4}, {0x464 + 16, 1}}));
    EXPECT_EQ(mem.get32(backup::kPlayTimeSaveState), 0u);
    // A running G1 transfer: the CRC write is refused, nothing reaches the area, the words count.
    g1(1);
    ASSERT_TRUE(run(fn_8c100de4));
    EXPECT_TRUE(area_writes().empty());
    EXPECT_EQ(mem.get32(backup::kPlayTimeSaveState), 0xffffffffu);
    EXPECT_EQ(mem.get32(P::kBlock + P::kTable + 8), 2u);
    EXPECT_EQ(mem.get32(backup::kPlayTimeSelector), 0u);  // flipped twice
    // The refused tick was the lower image's; the next tick writes the upper image again.
    g1(0);
    ASSERT_TRUE(run(fn_8c100de4));
    EXPECT_EQ(area_writes().front().first, 0x464u + 12);
    EXPECT_EQ(mem.get32(backup::kPlayTimeSaveState), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
