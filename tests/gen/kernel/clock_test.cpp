// The real-time clock: conversions over the whole 32-bit range against the civil calendar, day
// of the week and moon age, the read agreement rules, setting with read-back, start and stop.
#include <chrono>
#include <random>

#include "gen/tavun_part_02/kernel_clock.h"
#include "tests/gen/kernel/kernel_test.h"

namespace orvex::gen::test {
namespace {

using namespace kernel;
using namespace std::chrono;

constexpr u32 kRecord = 0x8c38dc1c;
constexpr u32 kStatePtr = 0x8c159e40;

struct Civil {
    u32 year, month, day, hour, minute, second, weekday;
};

Civil civil_of(u32 s) {
    const sys_seconds t = sys_days(year{1950} / 1 / 1) + seconds(s);
    const sys_days d = floor<days>(t);
    const year_month_day ymd(d);
    const hh_mm_ss hms(t - d);
    return {u32(int(ymd.year())), unsigned(ymd.month()), unsigned(ymd.day()),
            u32(hms.hours().count()), u32(hms.minutes().count()),
            u32(hms.seconds().count()), weekday(d).c_encoding()};
}

u32 moon_of(u32 s) {
    const u32 r = kMoonReference, p = kMoonPeriod;
    const u32 phase = s >= r ? (s - r) % p : (p - (r - s) % p) % p;
    return phase / 86400;
}

class Clock : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        const std::vector<u32> months{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        mem.put_words(kMonthTableToSeconds, months);
        mem.put_words(kMonthTableToRecord, months);
        mem.put32(kG2DriverStatePtr, kStatePtr);
        mem.put32(kStatePtr + kG2DriverMaskFlag, 1);
        for (u32 a : {0x8c04f774u, 0x8c04f730u, 0x8c04f7b8u, 0x8c04f618u}) stubs.stub(a, {.r0 = 0});
        mem.add_device(0x00700000, 0x00720000);
    }
    Civil to_record(u32 s) {
        EXPECT_TRUE(call(fn_8c03a02c, s, kRecord));
        return {mem.get16(kRecord), mem.get8(kRecord + 2), mem.get8(kRecord + 3),
                mem.get8(kRecord + 4), mem.get8(kRecord + 5), mem.get8(kRecord + 6),
                mem.get8(kRecord + 7)};
    }
    u32 to_seconds() {
        EXPECT_TRUE(call(fn_8c039f98, kRecord, 0x8c200000));
        return mem.get32(0x8c200000);
    }
    void expect_round_trip(u32 s) {
        SCOPED_TRACE(s);
        const Civil got = to_record(s);
        const Civil want = civil_of(s);
        EXPECT_EQ(got.year, want.year);
        EXPECT_EQ(got.month, want.month);
        EXPECT_EQ(got.day, want.day);
        EXPECT_EQ(got.hour, want.hour);
        EXPECT_EQ(got.minute, want.minute);
        EXPECT_EQ(got.second, want.second);
        EXPECT_EQ(got.weekday, want.weekday);
        EXPECT_EQ(mem.get8(kRecord + 8), moon_of(s));
        EXPECT_EQ(to_seconds(), s);
    }
    // The next raw reads of the two clock registers.
    void queue_clock(std::vector<u32> counts) {
        std::vector<u32> high, low;
        for (u32 c : counts) {
            high.push_back(0xabcd0000 | (c >> 16));
            low.push_back(0x12340000 | (c & 0xffff));
        }
        mem.queue_reads(kRtcHigh, high);
        mem.queue_reads(kRtcLow, low);
    }
};

TEST_F(Clock, ConversionsMatchTheCivilCalendarOverTheWholeRange) {
    std::vector<u32> samples{0, 1, 86399, 86400, 0xffffffffu, 0x80000000u, kMoonReference,
                             kMoonReference - 1, kMoonReference + kMoonPeriod,
                             kMoonReference - kMoonPeriod, kMoonReference - kMoonPeriod - 1};
    // Every year boundary and the leap days.
    for (int y = 1951; y <= 2086; ++y) {
        const auto at = [&](int m, int d) {
            return u32((sys_days(year{y} / m / d) - sys_days(year{1950} / 1 / 1)).count() * 86400);
        };
        samples.push_back(at(1, 1));
        samples.push_back(at(1, 1) - 1);
        if (y % 4 == 0) {
            samples.push_back(at(2, 29));
            samples.push_back(at(3, 1));
            samples.push_back(at(12, 31));
        }
    }
    std::mt19937 rng(7);
    for (int i = 0; i < 400; ++i) samples.push_back(rng());
    for (u32 s : samples) expect_round_trip(s);
}

TEST_F(Clock, FixedDatesAndTheirWeekdays) {
    const Civil epoch = to_record(0);
    EXPECT_EQ(epoch.year, 1950u);
    EXPECT_EQ(epoch.weekday, 0u) << "1950-01-01 is a Sunday";
    const Civil last = to_record(0xffffffffu);
    EXPECT_EQ((std::vector<u32>{last.year, last.month, last.day, last.hour, last.minute,
                                last.second}),
              (std::vector<u32>{2086, 2, 6, 6, 28, 15}));
    ASSERT_TRUE(call(fn_8c03a360, 2000, 1, 1));
    EXPECT_EQ(ctx.r[0], 6u) << "2000-01-01 is a Saturday";
    EXPECT_EQ(to_record(kMoonReference).year, 1999u);
    EXPECT_EQ(mem.get8(kRecord + 8), 0u);
    to_record(kMoonReference - 1);
    EXPECT_EQ(mem.get8(kRecord + 8), 29u);
    // Comparison is unsigned.
    mem.record(0x8c201000).half(0, 2018).byte(2, 1).byte(3, 19).byte(4, 3).byte(5, 14).byte(6, 8);
    mem.record(0x8c201010).half(0, 2018).byte(2, 1).byte(3, 19).byte(4, 3).byte(5, 14).byte(6, 7);
    ASSERT_TRUE(call(fn_8c039f66, 0x8c201000, 0x8c201010));
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_TRUE(call(fn_8c039f66, 0x8c201010, 0x8c201000));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    ASSERT_TRUE(call(fn_8c039f66, 0x8c201010, 0x8c201010));
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(Clock, TwoReadSampleKeepsThePreviousCountWhenTheReadsDiffer) {
    queue_clock({500, 501, 600, 600});
    ASSERT_TRUE(call(fn_8c03a18e, 77));
    EXPECT_EQ(ctx.r[0], 77u);
    ASSERT_TRUE(call(fn_8c03a18e, 77));
    EXPECT_EQ(ctx.r[0], 600u);
}

TEST_F(Clock, ConfirmedReadWantsFourEqualReadsInARow) {
    // A differing read becomes the new reference and ends the pass.
    queue_clock({10, 10, 11, 11, 11, 11, 12});
    ASSERT_TRUE(call(fn_8c03a204));
    EXPECT_EQ(ctx.r[0], 11u);
}

TEST_F(Clock, RawReadPacksTheLowHalvesOfBothRegisters) {
    queue_clock({0x12345678});
    ASSERT_TRUE(call(fn_8c03a290, 0x8c200000));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(0x8c200000), 0x12345678u);
    // A failing transfer stores nothing.
    stubs.allow(0x8c03a4a0);
    stubs.stub(0x8c03a4a0, {.r0 = 1});
    mem.put32(0x8c200000, 0);
    ASSERT_TRUE(call(fn_8c03a290, 0x8c200000));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(mem.get32(0x8c200000), 0u);
}

TEST_F(Clock, SettingWritesLowThenHighAndAcceptsOneSecondMore) {
    mem.record(kRecord).half(0, 2000).byte(2, 1).byte(3, 1).byte(4, 0).byte(5, 0).byte(6, 0);
    const u32 s = to_seconds();
    mem.device_log.clear();
    queue_clock({s + 1});
    ASSERT_TRUE(call(fn_8c039f08, kRecord));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kRtcSeconds), s + 1);
    std::vector<std::pair<u32, u64>> writes;
    for (const DeviceAccess& a : mem.device_log)
        if (a.write) writes.emplace_back(a.address, a.value);
    EXPECT_EQ(writes, (std::vector<std::pair<u32, u64>>{
                          {kRtcWriteEnable, 1}, {kRtcLow, s & 0xffff}, {kRtcHigh, s >> 16}}));
    queue_clock({s + 2});
    mem.put32(kRtcSeconds, 5);
    ASSERT_TRUE(call(fn_8c039f08, kRecord));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(mem.get32(kRtcSeconds), 5u);
}

TEST_F(Clock, StartRegistersTheRefreshAndStopClearsTheCount) {
    queue_clock({1000});
    stubs.stub(0x8c0390fc, {.r0 = 9});
    stubs.stub(0x8c0394b4);
    ASSERT_TRUE(call(fn_8c039e40));
    EXPECT_EQ(mem.get32(kRtcSeconds), 1000u);
    EXPECT_EQ(mem.get32(kRtcHandle), 9u);
    const StubCall reg = stubs.calls_to(0x8c0390fc).at(0);
    EXPECT_EQ((std::vector<u32>{reg.r[0], reg.r[1], reg.r[2], reg.r[3]}),
              (std::vector<u32>{0x900, 0x8c039e78, 0x5c, 0}));
    ASSERT_TRUE(call(fn_8c039ea2, kRecord));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(kRecord + 5), 16u) << "1000 s is 00:16:40";
    ASSERT_TRUE(call(fn_8c039e6a));
    EXPECT_EQ(mem.get32(kRtcSeconds), 0u);
    EXPECT_EQ(stubs.calls_to(0x8c0394b4).at(0).r[0], 9u);
}

}  // namespace
}  // namespace orvex::gen::test
