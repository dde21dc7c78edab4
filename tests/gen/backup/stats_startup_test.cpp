// The record service start-up and its two loaders: blank areas, damaged twins, the choice of
// the newer image with the 255/0 step of the selectors, and images whose counts are unusable.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/stats_startup.h"
#include "tests/gen/backup/stats_fixture.h"

namespace orvex::gen::test {
namespace {

class StatsStartup : public StatsTest {
protected:
    void SetUp() override {
        StatsTest::SetUp();
        mem.put32(backup::kReady, 0);
        mem.put32(backup::kStatsLoadCode, 0x77);
    }
    // Images of the play-time block with save counts p (lower) and s (upper); the upper one's
    // words differ.
    void play_time_images(u32 p, u32 s) {
        build_play_time(s, 2);
        put_area(0x464, play_time());
        build_play_time(p, 1);
        put_area(0x3b0, play_time());
    }
    void stats_images(u8 p, u8 s) {
        build_stats(4, 2, s);
        mem.put32(daily(0) + D::kPlaysZero, 2222);
        mem.put32(daily(0), reference_crc32(mem.get_bytes(daily(0) + 4, 36)));
        put_area(0xb3c, stats());
        build_stats(4, 2, p);
        put_area(0x518, stats());
    }
};

TEST_F(StatsStartup, BlankAreasRebuildBothRecords) {
    for (u8 fill : {u8(0), u8(0xff)}) {
        SCOPED_TRACE(int(fill));
        fill_area(fill);
        mem.put32(backup::kReady, 0);
        writes.clear();
        reads.clear();
        stubs.calls.clear();
        clock_queries = 0;
        ASSERT_TRUE(run(fn_8c100d42));
        EXPECT_EQ(write_offsets(), (std::vector<u32>{0x3b0, 0x464, 0x518, 0xb3c}));
        EXPECT_EQ(reads.size(), 2u);  // the statistics images are not read
        EXPECT_EQ(mem.get32(backup::kLoadStatus), 0xffffffffu);
        EXPECT_EQ(mem.get32(backup::kStatsLoadCode), 0x77u);
        EXPECT_EQ(mem.get32(backup::kReady), 1u);
        EXPECT_EQ(mem.get32(P::kBlock + P::kCrc), 0xaa075363u);
        EXPECT_EQ(mem.get8(S::kBlock + S::kDayCount), 1);
        // The defaults' time stamp; the roll-over step ran but found the service not ready.
        EXPECT_EQ(clock_queries, 1);
        EXPECT_EQ(stubs.calls_to(kPlayFlagQuery).size(), 0u);
        EXPECT_EQ(mem.get32(backup::kStatsSelector), 0u);
    }
}

TEST_F(StatsStartup, PlayTimeLoaderTakesTheNewerImage) {
    struct Case {
        const char* what;
        u32 p, s;
        bool lower_good, upper_good;
        u32 r0, taken;  // 1 lower, 2 upper
        u32 selector;
        std::vector<u32> repairs;
    };
    const Case cases[] = {
        {"counters 7 and 8", 7, 8, true, true, 0, 2, 1, {}},
        {"counters 8 and 7", 8, 7, true, true, 0, 1, 0, {}},
        {"equal counters", 5, 5, true, true, 0, 1, 0, {}},
        {"255 and 0", 255, 0, true, true, 0, 1, 1, {}},
        {"0 and 255", 0, 255, true, true, 0, 2, 0, {}},
        {"upper damaged", 3, 9, true, false, 0, 1, 0, {0x464}},
        {"lower damaged", 9, 3, false, true, 0, 2, 0, {0x3b0}},
        {"both damaged", 1, 2, false, false, 1, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play_time_images(c.p, c.s);
        if (!c.lower_good) mem.put8(kAreaStandIn + 0x3b0 + 100, 0x5a);
        if (!c.upper_good) mem.put8(kAreaStandIn + 0x464 + 11, '?');  // the name
        const std::vector<u8> lower = area(0x3b0, P::kSize), upper = area(0x464, P::kSize);
        mem.put32(backup::kPlayTimeSelector, 0);
        writes.clear();
        EXPECT_EQ(call(fn_8c0ffd18, P::kBlock), c.r0);
        EXPECT_EQ(play_time(), c.taken == 1 ? lower : upper);
        EXPECT_EQ(mem.get32(backup::kPlayTimeSelector), c.selector);
        EXPECT_EQ(write_offsets(), c.repairs);
        if (!c.repairs.empty()) EXPECT_EQ(area(0x3b0, P::kSize), area(0x464, P::kSize));
    }
}

TEST_F(StatsStartup, StatisticsLoaderTakesTheNewerImage) {
    struct Case {
        const char* what;
        u8 p, s;
        const char* damage;  // "lower", "upper", "both" or ""
        u32 r0, taken, selector, code;
    };
    const Case cases[] = {
        {"255 and 0", 255, 0, "", 0, 1, 1, 1},
        {"0 and 255", 0, 255, "", 0, 2, 0, 2},
        {"equal counters", 4, 4, "", 0, 1, 0, 0},
        {"upper newer", 4, 5, "", 0, 2, 1, 2},
        {"lower damaged", 4, 5, "lower", 0, 2, 0, 0xffffffff},
        {"upper damaged", 4, 5, "upper", 0, 1, 0, 0xfffffffe},
        {"both damaged", 4, 5, "both", 1, 1, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stats_images(c.p, c.s);
        const std::string d = c.damage;
        if (d == "lower" || d == "both") mem.put8(kAreaStandIn + 0x518 + S::kDaily + 12, 0x11);
        if (d == "upper" || d == "both") mem.put8(kAreaStandIn + 0xb3c + 11, 'x');  // name's last byte
        const std::vector<u8> lower = area(0x518, S::kSize), upper = area(0xb3c, S::kSize);
        mem.put32(backup::kStatsSelector, 0);
        writes.clear();
        EXPECT_EQ(call(fn_8c0fff58, S::kBlock), c.r0);
        if (c.r0 == 0) EXPECT_EQ(stats(), c.taken == 1 ? lower : upper);
        EXPECT_EQ(mem.get32(backup::kStatsSelector), c.selector);
        EXPECT_EQ(mem.get32(backup::kStatsLoadCode), c.code);
        if (d == "lower") EXPECT_EQ(write_offsets(), (std::vector<u32>{0x518}));
        if (d == "upper") EXPECT_EQ(write_offsets(), (std::vector<u32>{0xb3c}));
        if (d == "" || d == "both") EXPECT_TRUE(writes.empty());
    }
}

TEST_F(StatsStartup, StatisticsImagesWithUnusableCountsAreBad) {
    struct Case {
        const char* what;
        u8 days, months, current_daily, current_monthly;
    };
    const Case cases[] = {
        {"no days", 0, 2, 0, 2},
        {"no months", 4, 0, 4, 0},
        {"29 days", 29, 2, 29, 2},
        {"13 months", 4, 13, 4, 13},
        {"current day unequal", 4, 2, 3, 2},
        {"current month unequal", 4, 2, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stats_images(5, 4);
        mem.put_bytes(kAreaStandIn + 0x518 + S::kDayCount, {c.days, c.months, c.current_daily, c.current_monthly});
        const std::vector<u8> upper = area(0xb3c, S::kSize);
        EXPECT_EQ(call(fn_8c0fff58, S::kBlock), 0u);
        EXPECT_EQ(mem.get32(backup::kStatsLoadCode), 0xffffffffu);
        EXPECT_EQ(stats(), upper);
    }
}

TEST_F(StatsStartup, StartUpLoadsRepairsAndRuns) {
    struct Case {
        const char* what;
        bool play_time_good, stats_good;
        u32 status;
        std::vector<u32> writes;
    };
    const Case cases[] = {
        {"both records good", true, true, 0, {}},
        {"statistics bad", true, false, 0xffffffff, {0x518, 0xb3c, 0x3b0, 0x464}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(backup::kReady, 0);
        play_time_images(3, 3);
        stats_images(6, 6);
        if (!c.stats_good) {
            mem.put8(kAreaStandIn + 0x518, 'x');
            mem.put8(kAreaStandIn + 0xb3c, 'x');
        }
        mem.put32(backup::kStatsSelector, 5);
        mem.put32(backup::kPlayTimeSelector, 5);
        writes.clear();
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c100d42));
        EXPECT_EQ(write_offsets(), c.writes);
        EXPECT_EQ(mem.get32(backup::kLoadStatus), c.status);
        EXPECT_EQ(mem.get32(backup::kReady), 1u);
        EXPECT_EQ(mem.get32(backup::kStatsSelector), 0u);
        EXPECT_EQ(mem.get32(backup::kPlayTimeSelector), 0u);
        if (c.stats_good) EXPECT_EQ(mem.get32(backup::kStatsLoadCode), 0u);
        else EXPECT_EQ(mem.get32(backup::kStatsLoadCode), 12u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
