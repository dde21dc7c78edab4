// The GD-ROM drive service: request ids and states, the command table, timed sector reads with
// their interrupt, and the trace line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devices/gdrom_disc.h"
#include "devices/hle_bios.h"
#include "runtime/machine/system.h"

namespace orvex::hle {
namespace {

constexpr u32 kParams = 0x8C100000;
constexpr u32 kOut = 0x8C200000;
constexpr u32 kDest = 0x8C300000;
constexpr u32 kFail = 0xFFFFFFFF;

// Sector lba's user data: bytes (lba + i); sector `bad` cannot be read.
struct FakeDisc : gdrom::Disc {
    u32 bad = ~0u;
    FakeDisc() {
        tracks = {
            {1, 0, 300, 2048, true}, {2, 450, 20, 2352, false}, {3, 45000, 504300, 2048, true}};
        finish_tracks();
    }
    bool read_raw(u32 lba, u8* out) override {
        if (lba == bad) return false;
        const u32 size = track_for(lba)->sector_size;
        for (u32 i = 0; i < size; ++i) out[i] = u8(lba + i);
        return true;
    }
};

struct Drive : ::testing::Test {
    System sys;
    Bios bios{sys};
    FakeDisc disc;
    sh4::Ctx& ctx = sys.ctx;

    void SetUp() override {
        sys.install();
        bios.disc = &disc;
        bios.install();
    }

    u8* ram(u32 addr) { return sys.memory.ram.get() + (addr & 0xFFFFFF); }
    u32 word(u32 addr) { return sys.memory.read32(addr); }

    u32 call(u32 fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = fn;
        bios.sys_gdrom(ctx, sys.memory);
        return ctx.r[0];
    }
    // Queues a command with four parameter words; answers the request id.
    u32 send(u32 command, u32 p0 = 0, u32 p1 = 0, u32 p2 = 0, u32 p3 = 0) {
        const u32 p[4] = {p0, p1, p2, p3};
        for (u32 k = 0; k < 4; ++k) sys.memory.write32(kParams + 4 * k, p[k]);
        return call(0, command, kParams);
    }
    // Runs a queued command through the main loop and answers its check state.
    u32 run(u32 id) {
        call(2);
        return call(1, id, kOut);
    }
    u64 deadline() const { return sys.scheduler.events[size_t(bios.gd_event)].deadline; }
    bool irq() const { return sys.holly_intc.raised(holly::Irq::G1DmaEnd); }
    u64 counter(const char* name) { return bios.counters.count(name) ? bios.counters[name] : 0; }
};

TEST_F(Drive, RequestIdsAndOneRequestAtATime) {
    EXPECT_EQ(send(24), 1u);
    EXPECT_EQ(send(24), 0u);  // busy: refused
    EXPECT_EQ(bios.drive.request_id, 1u);
    EXPECT_EQ(call(1, 7, kOut), 0u);  // another id: nothing answered
    EXPECT_EQ(run(1), 2u);            // completed, and read once
    EXPECT_EQ(bios.drive.state, 0);
    EXPECT_EQ(send(24), 2u);
    call(3);  // initialise: ids start again at 1
    EXPECT_EQ(send(24), 1u);
    call(9);  // reset: idle, the current id unreachable
    EXPECT_EQ(bios.drive.request_id, kFail);
    EXPECT_EQ(send(24), 2u);
    EXPECT_EQ(counter("gdrom"), 10u);
}

TEST_F(Drive, ReadOfTwelveSectorsInTicks) {
    std::memset(ram(kDest), 0xEE, 13 * 2048);
    const u32 id = send(16, 45000 + 150 + 10, 12, kDest);
    call(2);
    EXPECT_EQ(deadline() - sys.scheduler.now, 1'000'000u);
    EXPECT_EQ(bios.drive.remaining, 12u);

    // Each tick arms the next one from its own time.
    u64 last = deadline();
    ctx.cycles = last;
    EXPECT_EQ(call(1, id, kOut), 1u);  // the first tick ran: 5 sectors
    EXPECT_EQ(word(kOut + 8), 5u * 2048);
    EXPECT_EQ(deadline() - last, 1'000'000u);
    last = deadline();
    ctx.cycles = last;
    call(2);  // the main loop brings the ticks up to date but starts nothing new
    EXPECT_EQ(bios.drive.remaining, 2u);
    EXPECT_EQ(deadline() - last, 2u * 4096);
    EXPECT_FALSE(irq());
    ctx.cycles = deadline();
    EXPECT_EQ(call(1, id, kOut), 2u);
    EXPECT_TRUE(irq());
    EXPECT_EQ(word(kOut), 0u);
    EXPECT_EQ(word(kOut + 8), 24576u);
    EXPECT_EQ(bios.drive.state, 0);
    EXPECT_EQ(bios.gd_sectors, 12u);
    for (u32 s = 0; s < 12; ++s) {
        for (u32 i = 0; i < 2048; i += 511)
            EXPECT_EQ(*ram(kDest + s * 2048 + i), u8(45010 + s + i));
    }
    EXPECT_EQ(*ram(kDest + 12 * 2048), 0xEE);
}

TEST_F(Drive, TickDelaysAroundFiveSectorsLeft) {
    // Up to five sectors move per tick; a tick is armed 1,000,000 cycles ahead while six or more
    // remain, else remaining x 4096 cycles ahead.
    const struct Case {
        u32 sectors;
        std::vector<u64> delays;  // before each tick, the first one from the main-loop call
    } cases[] = {
        {5, {5 * 4096}},
        {6, {1'000'000, 1 * 4096}},
        {10, {1'000'000, 5 * 4096}},
        {11, {1'000'000, 1'000'000, 1 * 4096}},
    };
    for (const Case& c : cases) {
        const u32 id = send(16, 45150, c.sectors, kDest);
        call(2);
        std::vector<u64> delays;
        u64 armed_at = sys.scheduler.now;
        while (bios.drive.state == 1 && delays.size() < 8) {
            delays.push_back(deadline() - armed_at);
            armed_at = deadline();
            ctx.cycles = armed_at;
            call(2);
        }
        EXPECT_EQ(delays, c.delays) << c.sectors << " sectors";
        EXPECT_EQ(call(1, id, kOut), 2u) << c.sectors << " sectors";
    }
}

TEST_F(Drive, UnreadableSectorsAreSkippedAndCounted) {
    disc.bad = 45001;
    std::memset(ram(kDest), 0xEE, 3 * 2048);
    const u32 id = send(17, 45150, 3, kDest);
    call(2);
    ctx.cycles = deadline();
    EXPECT_EQ(call(1, id, kOut), 2u);
    EXPECT_EQ(word(kOut + 8), 3u * 2048);
    EXPECT_EQ(counter("gdrom.read_miss"), 1u);
    EXPECT_EQ(*ram(kDest), u8(45000));
    EXPECT_EQ(*ram(kDest + 2048), 0xEE);
    EXPECT_EQ(*ram(kDest + 4096), u8(45002));

    bios.disc = nullptr;
    const u32 id2 = send(16, 45150, 3, kDest);
    call(2);
    ctx.cycles = deadline();
    EXPECT_EQ(call(1, id2, kOut), 2u);
    EXPECT_EQ(counter("gdrom.read_miss"), 4u);
}

TEST_F(Drive, ReadOfNoSectorsCompletesAtOnce) {
    const u32 id = send(16, 45150, 0, kDest);
    call(2);
    EXPECT_TRUE(irq());
    EXPECT_EQ(deadline(), sched::Scheduler::kNever);
    EXPECT_EQ(call(1, id, kOut), 2u);
    EXPECT_EQ(word(kOut + 8), 0u);
    EXPECT_EQ(bios.drive.state, 0);
}

TEST_F(Drive, AbortCancelsTheRead) {
    const u32 id = send(16, 45150, 8, kDest);
    call(2);
    EXPECT_EQ(call(8, id + 1), kFail);
    EXPECT_EQ(call(8, id), 0u);
    EXPECT_EQ(deadline(), sched::Scheduler::kNever);
    EXPECT_EQ(bios.drive.state, 0);
    ctx.cycles += 10'000'000;
    call(4, kOut);
    EXPECT_FALSE(irq());
    EXPECT_EQ(bios.gd_sectors, 0u);
}

TEST_F(Drive, UnknownCommandsFailOnce) {
    for (u32 command : {18u, 29u, 0u, 41u}) {
        const u32 id = send(command);
        EXPECT_EQ(run(id), kFail) << command;
        EXPECT_EQ(word(kOut), 5u);
        EXPECT_EQ(call(1, id, kOut), 0u);  // idle again
    }
    EXPECT_EQ(counter("gdrom.unknown_cmd"), 4u);
    for (u32 command : {20u, 21u, 22u, 23u, 27u, 32u, 33u}) EXPECT_EQ(run(send(command)), 2u);
    EXPECT_EQ(counter("gdrom.cdda"), 7u);
}

TEST_F(Drive, TableOfContents) {
    EXPECT_EQ(run(send(19, 1, kOut + 0x100)), 2u);
    EXPECT_EQ(word(kOut + 8), 408u);
    EXPECT_EQ(word(kOut + 0x100 + 8), 0x4100B05Eu);
    EXPECT_EQ(word(kOut + 0x100 + 99 * 4), 0x41030000u);
    bios.disc = nullptr;
    EXPECT_EQ(run(send(19, 0, kOut + 0x100)), 2u);
    for (u32 k = 0; k < 102; ++k) EXPECT_EQ(word(kOut + 0x100 + 4 * k), kFail);
}

TEST_F(Drive, ModesSubcodeSessionAndVersion) {
    run(send(30, kOut + 0x40));
    EXPECT_EQ(word(kOut + 8), 10u);
    const u32 reset_mode[4] = {0, 0x0E10, 0x19, 8};
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(word(kOut + 0x40 + 4 * k), reset_mode[k]);
    run(send(31, 1, 2, 3, 4));
    run(send(30, kOut + 0x40));
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(word(kOut + 0x40 + 4 * k), k + 1);

    std::memset(ram(kOut + 0x80), 0xEE, 256);
    run(send(34, 0, 1, kOut + 0x80));
    EXPECT_EQ(word(kOut + 8), 1u);
    EXPECT_EQ(*ram(kOut + 0x80), 0);
    EXPECT_EQ(*ram(kOut + 0x81), 0xEE);
    run(send(34, 0, 200, kOut + 0x80));
    EXPECT_EQ(word(kOut + 8), 100u);
    EXPECT_EQ(*ram(kOut + 0x81), 1);
    EXPECT_EQ(*ram(kOut + 0x80 + 99), 0);
    EXPECT_EQ(*ram(kOut + 0x80 + 100), 0xEE);

    struct Case {
        u32 session;
        u8 bytes[6];
    } cases[] = {
        {0, {1, 0, 3, 0x08, 0x62, 0x4A}},  // three tracks, lead-out FAD 549450
        {2, {1, 0, 3, 0x00, 0xB0, 0x5E}},  // third track at FAD 45150
        {1, {1, 0, 1, 0, 0, 150}},
    };
    for (const Case& c : cases) {
        run(send(35, c.session, kOut + 0xC0));
        EXPECT_EQ(word(kOut + 8), 6u);
        EXPECT_EQ(std::memcmp(ram(kOut + 0xC0), c.bytes, 6), 0) << c.session;
    }

    run(send(40, kOut + 0x100));
    EXPECT_EQ(std::memcmp(ram(kOut + 0x100), "GDC Version 1.10\x02", 17), 0);
    EXPECT_EQ(word(kOut + 8), 0u);
}

TEST_F(Drive, DriveFunctions) {
    EXPECT_EQ(call(4, kOut), 0u);
    EXPECT_EQ(word(kOut), 1u);
    EXPECT_EQ(word(kOut + 4), 0x80u);
    bios.disc = nullptr;
    call(4, kOut);
    EXPECT_EQ(word(kOut), 7u);
    EXPECT_EQ(word(kOut + 4), 0u);

    sys.holly_intc.raise(holly::Irq::G1DmaEnd);
    EXPECT_EQ(call(5, 0x8C001234, 77), 0u);
    EXPECT_FALSE(irq());
    EXPECT_EQ(bios.drive.callback[0], 0x8C001234u);
    EXPECT_EQ(call(11, 0x8C005678, 78), 0u);
    EXPECT_EQ(bios.drive.callback[1], 78u);
    run(send(24));  // drive initialise forgets the callback
    EXPECT_EQ(bios.drive.callback[0], 0u);

    for (u32 k = 0; k < 4; ++k) sys.memory.write32(kParams + 4 * k, 10 + k);
    EXPECT_EQ(call(10, kParams), 0u);
    EXPECT_EQ(bios.drive.sector_mode[3], 13u);

    for (u32 fn : {6u, 7u, 12u, 13u}) EXPECT_EQ(call(fn), kFail);
    EXPECT_EQ(counter("gdrom.streaming_unsupported"), 4u);
    EXPECT_EQ(call(14), kFail);
    EXPECT_EQ(counter("gdrom.unknown_fn"), 1u);

    const u64 before = counter("gdrom");
    const u64 cycles = ctx.cycles;
    EXPECT_EQ(call(5, 0, 0, kFail), kFail);
    EXPECT_EQ(call(1, 0, 0, kFail), 0u);
    EXPECT_EQ(counter("misc"), 2u);
    EXPECT_EQ(counter("gdrom"), before);
    EXPECT_EQ(ctx.cycles, cycles + 600);
}

TEST_F(Drive, TraceLine) {
    ::setenv("ORVEX_TRACE_GDROM", "1", 1);
    testing::internal::CaptureStderr();
    send(19, 0, kOut);
    const std::string text = testing::internal::GetCapturedStderr();
    if (text.empty()) GTEST_SKIP() << "tracing was read as off by an earlier call in this process";
    EXPECT_EQ(text,
              "gdrom fn  0 r4 00000013 r5 8c100000 -> r0 00000001  [status 1 cmd 19 remaining 0 "
              "total 0 req 1] params 00000000 8c200000 00000000 00000000\n");
}

}  // namespace
}  // namespace orvex::hle
