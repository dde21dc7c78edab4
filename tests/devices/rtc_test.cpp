#include "devices/rtc.h"

#include <gtest/gtest.h>

#include <ctime>

#include "runtime/scheduler.h"

namespace orvex::aica {
namespace {

u32 seconds_of(Rtc& rtc) { return (rtc.read(0x00710000, 4) << 16) | rtc.read(0x00710004, 4); }

TEST(Rtc, StartsFromTheSeedAndCountsGuestSeconds) {
    sched::Scheduler s;
    Rtc rtc(s, 1000);
    EXPECT_EQ(seconds_of(rtc), 631153000u);
    s.advance_to(199999999);
    EXPECT_EQ(seconds_of(rtc), 631153000u);
    s.advance_to(400000000);
    EXPECT_EQ(seconds_of(rtc), 631153002u);
}

TEST(Rtc, SettingNeedsTheWriteEnable) {
    sched::Scheduler s;
    Rtc rtc(s, 0x10000);
    const u32 start = seconds_of(rtc);
    rtc.write(0x00710004, 0x1234, 4);  // disabled: ignored
    rtc.write(0x00710000, 0xabcd, 4);
    EXPECT_EQ(seconds_of(rtc), start);
    rtc.write(0x00710008, 3, 4);  // only bit 0 is kept
    EXPECT_EQ(rtc.read(0x00710008, 4), 1u);
    rtc.write(0x00710004, 0x1234, 2);
    EXPECT_EQ(rtc.read(0x00710008, 4), 1u);  // the low half keeps the enable
    rtc.write(0x00710000, 0xabcd, 2);
    EXPECT_EQ(seconds_of(rtc), 0xabcd1234u);
    EXPECT_EQ(rtc.read(0x00710008, 4), 0u);  // the high half locks again
    rtc.write(0x00710004, 0x9999, 2);
    EXPECT_EQ(seconds_of(rtc), 0xabcd1234u);
}

TEST(Rtc, OtherOffsetsReadZeroAndIgnoreWrites) {
    sched::Scheduler s;
    Rtc rtc(s, 5);
    rtc.write(0x0071000c, 0xffff, 4);
    EXPECT_EQ(rtc.read(0x0071000c, 4), 0u);
    EXPECT_EQ(rtc.read(0x007100fc, 4), 0u);
    EXPECT_EQ(rtc.state.seconds, 631152005u);
}

TEST(Rtc, SeedFromOptionOrHostClock) {
    EXPECT_EQ(Rtc::seed_seconds(42), 42u);
    const u64 now = static_cast<u64>(std::time(nullptr));
    const u64 seeded = Rtc::seed_seconds(0);
    EXPECT_GE(seeded, now);
    EXPECT_LE(seeded, now + 2);
}

}  // namespace
}  // namespace orvex::aica
