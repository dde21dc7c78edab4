#include "runtime/sh4_tmu.h"

#include <gtest/gtest.h>

namespace orvex::sh4 {
namespace {

using sched::Scheduler;

constexpr u32 kTocr = 0xFFD80000;
constexpr u32 kTstr = 0xFFD80004;
constexpr u32 tcor(u32 n) { return 0xFFD80008 + 12 * n; }
constexpr u32 tcnt(u32 n) { return 0xFFD8000C + 12 * n; }
constexpr u32 tcr(u32 n) { return 0xFFD80010 + 12 * n; }

constexpr u32 kUnf = 0x100;
constexpr u32 kUnie = 0x20;

struct TmuTest : ::testing::Test {
    Scheduler scheduler;
    Intc intc;
    Tmu tmu{scheduler, intc};

    // The machine brings the scheduler up to the CPU's cycle count before every register access.
    void at(u64 t) { scheduler.advance_to(t); }
    u32 read(u32 address) { return tmu.read(address, 4); }
    void write(u32 address, u32 value) { tmu.write(address, value, 4); }
    u64 deadline(u32 n) const { return scheduler.events[tmu.event(n)].deadline; }
    bool irq(u32 n) const { return intc.is_pending(static_cast<Irq>(static_cast<u32>(Irq::Tmu0) + n)); }

    // Programs channel n with TCOR = TCNT = count and the given TCR, then starts it.
    void start(u32 n, u32 count, u32 tcr_value) {
        write(tcor(n), count);
        write(tcnt(n), count);
        write(tcr(n), tcr_value);
        write(kTstr, read(kTstr) | (1u << n));
    }
};

TEST_F(TmuTest, PowerOnState) {
    EXPECT_EQ(scheduler.events.size(), 3u);
    EXPECT_EQ(scheduler.events[tmu.event(0)].name, "tmu0");
    EXPECT_EQ(scheduler.events[tmu.event(2)].name, "tmu2");
    for (u32 n = 0; n < 3; ++n) {
        EXPECT_EQ(read(tcor(n)), 0xFFFFFFFFu);
        EXPECT_EQ(read(tcnt(n)), 0xFFFFFFFFu);
        EXPECT_EQ(read(tcr(n)), 0u);
        EXPECT_EQ(deadline(n), Scheduler::kNever);
        EXPECT_EQ(tmu.state.shift[n], 4u);
        EXPECT_EQ(tmu.state.mode[n], 0u);
    }
    EXPECT_EQ(read(kTocr), 0u);
    EXPECT_EQ(read(kTstr), 0u);
    EXPECT_EQ(scheduler.next_deadline(), Scheduler::kNever);
}

// TCOR = TCNT = 99 at TPSC 0: one count per 16 cycles, underflow 100 counts after the start, less
// the cycles already run into the first count.
TEST_F(TmuTest, UnderflowCycleDependsOnPhaseAtStart) {
    struct Case {
        u64 start;
        u32 tpsc;
        u64 expected_delay;
    };
    const Case cases[] = {
        {160, 0, 1600},
        {165, 0, 1595},
        {175, 0, 1585},
        {256 * 3, 2, 100 * 256},
        {256 * 3 + 100, 2, 100 * 256 - 100},
        {4096 * 2 + 1, 4, 100 * 4096 - 1},
        {64 + 63, 1, 100 * 64 - 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Scheduler scheduler;
        Intc intc;
        Tmu tmu(scheduler, intc);
        scheduler.advance_to(c.start);
        tmu.write(tcor(0), 99, 4);
        tmu.write(tcnt(0), 99, 4);
        tmu.write(tcr(0), c.tpsc, 4);
        tmu.write(kTstr, 1, 4);
        EXPECT_EQ(tmu.read(tcnt(0), 4), 99u);
        EXPECT_EQ(scheduler.next_deadline(), c.start + c.expected_delay);

        scheduler.advance_to(c.start + c.expected_delay - 1);
        EXPECT_EQ(tmu.read(tcnt(0), 4), 0u);
        EXPECT_EQ(tmu.read(tcr(0), 4) & kUnf, 0u);
        scheduler.advance_to(c.start + c.expected_delay);
        EXPECT_EQ(tmu.read(tcr(0), 4) & kUnf, kUnf);
        EXPECT_EQ(tmu.read(tcnt(0), 4), 99u);
    }
}

TEST_F(TmuTest, CountAfterHundredCycles) {
    at(160);
    start(0, 99, 0);
    at(260);
    EXPECT_EQ(read(tcnt(0)), 93u);
}

// Period of 10 counts at 16 cycles each: the count at any time follows 9 - (t / 16) mod 10.
TEST_F(TmuTest, CountAtArbitraryTimesAcrossUnderflows) {
    start(0, 9, kUnie);
    u32 underflows_seen = 0;
    u64 last_period = 0;
    for (u64 t : {0ull, 1ull, 15ull, 16ull, 150ull, 159ull, 160ull, 161ull, 333ull, 1000ull,
                  1599ull, 1600ull, 12345ull, 99999ull, 1000000ull}) {
        SCOPED_TRACE(t);
        at(t);
        EXPECT_EQ(read(tcnt(0)), 9 - (t / 16) % 10);
        const u64 period = t / 160;
        if (period != last_period) {
            // An underflow happened since the last look: flag and interrupt are set.
            EXPECT_TRUE(read(tcr(0)) & kUnf);
            EXPECT_TRUE(irq(0));
            write(tcr(0), kUnie);  // the handler clears UNF
            EXPECT_FALSE(irq(0));
            ++underflows_seen;
            last_period = period;
        } else {
            EXPECT_FALSE(read(tcr(0)) & kUnf);
        }
    }
    EXPECT_EQ(underflows_seen, 8u);
    EXPECT_EQ(scheduler.next_deadline(), (1000000 / 160 + 1) * 160);
}

TEST_F(TmuTest, UnderflowWithoutUnieSetsFlagOnly) {
    start(1, 9, 0);
    at(160);
    EXPECT_EQ(read(tcr(1)), kUnf);
    EXPECT_FALSE(irq(1));
    // Enabling UNIE while writing UNF as 1 raises the source at once.
    write(tcr(1), kUnf | kUnie);
    EXPECT_EQ(read(tcr(1)), kUnf | kUnie);
    EXPECT_TRUE(irq(1));
    // Writing UNF as 0 clears flag and source.
    write(tcr(1), kUnie);
    EXPECT_EQ(read(tcr(1)), kUnie);
    EXPECT_FALSE(irq(1));
    // Writing UNF as 1 while it is clear leaves it clear.
    write(tcr(1), kUnf | kUnie);
    EXPECT_EQ(read(tcr(1)), kUnie);
    EXPECT_FALSE(irq(1));
}

TEST_F(TmuTest, UnderflowWithUnieRaisesSource) {
    start(2, 9, kUnie);
    at(159);
    EXPECT_FALSE(irq(2));
    at(160);
    EXPECT_TRUE(irq(2));
    EXPECT_TRUE(intc.select(0) == std::nullopt);  // IPRA field 0: pending but never taken
    intc.write(Intc::kIpra, 0x0040, 2);
    EXPECT_EQ(intc.select(0)->source, Irq::Tmu2);
}

TEST_F(TmuTest, TcrWriteMasks) {
    write(tcr(0), 0xFFFF);
    write(tcr(1), 0xFFFF);
    write(tcr(2), 0xFFFF);
    EXPECT_EQ(read(tcr(0)), 0x00FFu);
    EXPECT_EQ(read(tcr(1)), 0x00FFu);
    EXPECT_EQ(read(tcr(2)), 0x02FFu);
    // TPSC 7 counts like TPSC 0.
    EXPECT_EQ(tmu.state.shift[0], 4u);
}

TEST_F(TmuTest, PrescalerChangeKeepsCountAndChangesRate) {
    start(0, 1000, 0);
    at(160);
    EXPECT_EQ(read(tcnt(0)), 990u);
    write(tcr(0), 2);  // one count per 256 cycles from now on
    EXPECT_EQ(read(tcnt(0)), 990u);
    // Counts now fall on 256-cycle boundaries of the scheduler's time.
    at(255);
    EXPECT_EQ(read(tcnt(0)), 990u);
    at(256);
    EXPECT_EQ(read(tcnt(0)), 989u);
    at(256 * 10);
    EXPECT_EQ(read(tcnt(0)), 980u);
    // The underflow comes when the count passes zero at the new rate.
    EXPECT_EQ(scheduler.next_deadline(), 991u * 256);
    write(tcr(0), 0);  // and back: sixteen times faster
    at(256 * 10 + 16 * 80);
    EXPECT_EQ(read(tcnt(0)), 900u);
}

TEST_F(TmuTest, SameTcrWriteDoesNotRebase) {
    at(100);
    start(0, 50, 0);
    at(105);
    write(tcr(0), 0);
    EXPECT_EQ(scheduler.next_deadline(), 100 + 51 * 16 - 4);
}

TEST_F(TmuTest, StartAndStopMidCount) {
    write(tcnt(0), 500);
    at(10000);
    EXPECT_EQ(read(tcnt(0)), 500u);  // stopped: time does not matter
    EXPECT_EQ(scheduler.next_deadline(), Scheduler::kNever);
    write(kTstr, 1);
    at(10000 + 160);
    EXPECT_EQ(read(tcnt(0)), 490u);
    write(kTstr, 0);
    EXPECT_EQ(scheduler.next_deadline(), Scheduler::kNever);
    at(50000);
    EXPECT_EQ(read(tcnt(0)), 490u);
    write(kTstr, 1);
    at(50000 + 32);
    EXPECT_EQ(read(tcnt(0)), 488u);
    // A TCNT write while running rebases from now.
    write(tcnt(0), 7);
    EXPECT_EQ(read(tcnt(0)), 7u);
    EXPECT_EQ(scheduler.next_deadline(), 50032u + 8 * 16);
}

TEST_F(TmuTest, ChannelsRunIndependently) {
    start(0, 9, 0);   // 160-cycle period
    start(1, 4, 1);   // 5 counts of 64: 320
    start(2, 1, 2);   // 2 counts of 256: 512
    at(1000);
    EXPECT_EQ(read(tcnt(0)), 9 - (1000 / 16) % 10);
    EXPECT_EQ(read(tcnt(1)), 4 - (1000 / 64) % 5);
    EXPECT_EQ(read(tcnt(2)), 1 - (1000 / 256) % 2);
    write(kTstr, 5);  // stop channel 1 only
    at(2000);
    EXPECT_EQ(read(tcnt(1)), 4 - (1000 / 64) % 5);
    EXPECT_EQ(read(tcnt(0)), 9 - (2000 / 16) % 10);
}

TEST_F(TmuTest, LateReadReloadsToZeroAfterWholePeriod) {
    start(0, 99, 0);
    // Time moves on without the channel's event having run.
    scheduler.now = 16 * 300;
    EXPECT_EQ(tmu.counter(0), 99 - 300);
    EXPECT_EQ(tmu.tcnt(0), 0);
    EXPECT_TRUE(read(tcr(0)) & kUnf);
    at(16 * 301);
    EXPECT_EQ(tmu.tcnt(0), -1 + 100);  // passed 0 once more, reloaded normally
}

TEST_F(TmuTest, LateReadWithinPeriodCarriesRemainder) {
    start(0, 99, 0);
    scheduler.now = 16 * 150;
    EXPECT_EQ(tmu.counter(0), -51);
    EXPECT_EQ(tmu.tcnt(0), 49);
}

TEST_F(TmuTest, LongCountReArmsEverySecond) {
    start(0, 0xFFFFFFFF, 4);
    EXPECT_EQ(scheduler.next_deadline(), 200000000u);
    at(200000000);
    EXPECT_EQ(scheduler.next_deadline(), 400000000u);
    EXPECT_FALSE(read(tcr(0)) & kUnf);
    EXPECT_EQ(read(tcnt(0)), 0xFFFFFFFFu - 200000000u / 4096);
}

TEST_F(TmuTest, RegisterWindow) {
    write(kTocr, 0xFF);
    EXPECT_EQ(read(kTocr), 1u);
    write(tcor(1), 0x12345678);
    EXPECT_EQ(read(tcor(1)), 0x12345678u);
    write(tcnt(2), 0xCAFEF00D);
    EXPECT_EQ(read(tcnt(2)), 0xCAFEF00Du);
    EXPECT_EQ(tmu.counter(2), 0xCAFEF00D);  // zero-extended
    write(kTstr, 0xFF);
    EXPECT_EQ(read(kTstr), 7u);
    write(kTstr, 0);
    write(0xFFD8002C, 0xFFFFFFFF);
    EXPECT_EQ(read(0xFFD8002C), 0u);
    EXPECT_EQ(read(0xFFD80002), 0u);
    EXPECT_EQ(read(0xFFD80030), 0u);
}

TEST_F(TmuTest, ResetStopsEverything) {
    start(0, 9, kUnie);
    at(200);
    EXPECT_TRUE(irq(0));
    write(kTocr, 1);
    tmu.reset();
    EXPECT_FALSE(irq(0));
    EXPECT_EQ(read(kTstr), 0u);
    EXPECT_EQ(read(kTocr), 0u);
    EXPECT_EQ(read(tcnt(0)), 0xFFFFFFFFu);
    EXPECT_EQ(read(tcor(0)), 0xFFFFFFFFu);
    EXPECT_EQ(read(tcr(0)), 0u);
    EXPECT_EQ(scheduler.next_deadline(), Scheduler::kNever);
}

}  // namespace
}  // namespace orvex::sh4

namespace orvex::sh4 {
namespace {

// A machine snapshot copies the state record and the scheduler's time and deadlines; a unit
// restored that way must go on exactly like the original.
TEST(TmuRestore, StateRecordAndDeadlinesAreEnough) {
    Scheduler a_sched;
    Intc a_intc;
    Tmu a(a_sched, a_intc);
    a.write(tcor(0), 9, 4);
    a.write(tcnt(0), 9, 4);
    a.write(tcr(0), kUnie, 4);
    a.write(tcor(2), 3, 4);
    a.write(tcr(2), 1, 4);
    a.write(kTstr, 5, 4);
    a_sched.advance_to(1234);

    Scheduler b_sched;
    Intc b_intc;
    Tmu b(b_sched, b_intc);
    b.state = a.state;
    b_intc.state = a_intc.state;
    b_sched.now = a_sched.now;
    b_sched.next = a_sched.next;
    b_sched.stale = a_sched.stale;
    for (size_t i = 0; i < a_sched.events.size(); ++i)
        b_sched.events[i].deadline = a_sched.events[i].deadline;

    for (u64 t : {1300ull, 2000ull, 5555ull, 100000ull}) {
        a_sched.advance_to(t);
        b_sched.advance_to(t);
        for (u32 n = 0; n < 3; ++n) {
            EXPECT_EQ(a.read(tcnt(n), 4), b.read(tcnt(n), 4));
            EXPECT_EQ(a.read(tcr(n), 4), b.read(tcr(n), 4));
        }
        EXPECT_EQ(a_intc.state.pending, b_intc.state.pending);
        a.write(tcr(0), kUnie, 4);
        b.write(tcr(0), kUnie, 4);
    }
}

}  // namespace
}  // namespace orvex::sh4
