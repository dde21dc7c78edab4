#include "app/frame_pacing.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/app/fake_pacing_clock.h"

namespace {

using orvex::test::FakeClock;

constexpr std::uint64_t kFrameCycles = 3333333;   // one 60 Hz frame of guest time
constexpr std::int64_t kFrameNs = 16666665;       // its pacing target, rounded toward zero
constexpr std::int64_t kMs = 1000000;

TEST(FramePacer, SleepsUntilTheGuestTimeIsDue) {
    FakeClock clock;
    FramePacer pacer(clock, clock.now);
    EXPECT_EQ(pacer.target_ns(kFrameCycles), FakeClock::kStart + kFrameNs);
    EXPECT_EQ(pacer.pace(kFrameCycles, false), FakeClock::kStart);
    EXPECT_EQ(clock.sleeps, std::vector<std::int64_t>{kFrameNs});
    clock.now += 4 * kMs;  // the host worked 4 ms on the next frame
    pacer.pace(2 * kFrameCycles, false);
    EXPECT_EQ(clock.sleeps.back(), kFrameNs - 4 * kMs);  // frame 2 is due at 33,333,330 ns
    EXPECT_EQ(pacer.offset_ns, 0);
}

TEST(FramePacer, MoreThan100MsLateResynchronisesInsteadOfCatchingUp) {
    FakeClock clock;
    FramePacer pacer(clock, clock.now);
    clock.now += kFrameNs + 150 * kMs;  // a stall of 150 ms at frame 1
    pacer.pace(kFrameCycles, false);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(pacer.offset_ns, 150 * kMs);
    pacer.pace(2 * kFrameCycles, false);  // paced from the new time: a whole frame's sleep
    EXPECT_EQ(clock.sleeps, std::vector<std::int64_t>{kFrameNs});
}

TEST(FramePacer, LatenessUpTo100MsIsCaughtUp) {
    for (std::int64_t late : {50 * kMs, 100 * kMs}) {
        FakeClock clock;
        FramePacer pacer(clock, clock.now);
        clock.now += kFrameNs + late;
        pacer.pace(kFrameCycles, false);
        EXPECT_TRUE(clock.sleeps.empty());
        EXPECT_EQ(pacer.offset_ns, 0);  // the target stays: the next frames are shorter
        clock.now += 10 * kMs;           // each frame costs the host 10 ms
        pacer.pace(2 * kFrameCycles, false);
        clock.now += 10 * kMs;
        pacer.pace(3 * kFrameCycles, false);
        EXPECT_EQ(pacer.offset_ns, 0);
    }
    FakeClock clock;  // a nanosecond more than 100 ms resynchronises
    FramePacer pacer(clock, clock.now);
    clock.now += kFrameNs + 100 * kMs + 1;
    pacer.pace(kFrameCycles, false);
    EXPECT_EQ(pacer.offset_ns, 100 * kMs + 1);
}

TEST(FramePacer, ASecondOrMoreAheadMovesTheTargetInsteadOfSleeping) {
    FakeClock clock;
    FramePacer pacer(clock, clock.now);
    pacer.pace(240000000, false);  // 1.2 s of guest time at once
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(pacer.offset_ns, -1200 * kMs);
    pacer.pace(240000000 + kFrameCycles, false);
    EXPECT_EQ(clock.sleeps, std::vector<std::int64_t>{kFrameNs});

    FakeClock edge;  // 999,999,999 ns ahead still sleeps
    FramePacer at_edge(edge, edge.now);
    at_edge.offset_ns = 999999999;
    at_edge.pace(0, false);
    EXPECT_EQ(edge.sleeps, std::vector<std::int64_t>{999999999});
}

TEST(FramePacer, FastForwardNeverWaits) {
    FakeClock clock;
    FramePacer pacer(clock, clock.now);
    pacer.pace(kFrameCycles, true);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(pacer.offset_ns, -kFrameNs);
}

TEST(FramePacer, ReplaySpeedMovesTheTargetBack) {
    struct Case {
        std::uint32_t speed;
        std::uint64_t previous;
        std::int64_t offset;
    };
    // One second of guest time since the previous frame.
    const Case cases[] = {
        {1, 200000000, 0},          {2, 200000000, -500 * kMs}, {4, 200000000, -750 * kMs},
        {0, 200000000, -1000 * kMs}, {2, 0, 0},                 {2, 400000000, 0},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        FramePacer pacer(clock, clock.now);
        pacer.replay_speed(c.speed, 400000000, c.previous);
        EXPECT_EQ(pacer.offset_ns, c.offset) << c.speed << " " << c.previous;
    }
}

}  // namespace
