// Peak meters over stand-in buffer objects whose routines are stubs.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/libc.h"
#include "gen/tavun_part_02/sound_meters.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kMeters = 0x8c13e04c, kUsers = 0x8c121c64, kTickPeriod = 0x8c033a64;
constexpr u32 kTable = 0x8c321000;  // the routine table every stand-in buffer uses
constexpr u32 kAvailable = 0x8c0f1000, kAcquire = 0x8c0f1100, kGiveBack = 0x8c0f1200;
constexpr u32 kSource = 0x8c330000, kDestination = 0x8c331000;
constexpr u32 kSamples = 0x8c340000, kReports = 0x8c350000;
constexpr u32 kLists = 0x8c360000;  // sources at +0, destinations at +16

u32 meter(u32 n) { return kMeters + 48 * n; }

class Meters : public SoundTest {
protected:
    struct Buffer {
        u32 data;
        u32 bytes;      // readable (source) or writable room (destination)
        u32 piece;      // largest grant
        u32 pos = 0;
    };
    void SetUp() override {
        SoundTest::SetUp();
        for (u32 a : {0x8c033c68u, 0x8c033c90u, 0x8c033bf8u, 0x8c033a8eu}) stubs.allow(a);
        mem.put_float(kTickPeriod, 1.0f / 60.0f);
        mem.put32(kUsers, 0);
        mem.put32(kTable + 24, kAcquire);
        mem.put32(kTable + 32, kGiveBack);
        mem.put32(kTable + 36, kAvailable);
        for (u32 object : {kSource, kDestination}) mem.put32(object, kTable);
        StubResult available;
        available.action = [this](sh4::Ctx& c, Memory&) {
            const Buffer& b = buffers.at(c.r[4]);
            c.r[0] = b.bytes - b.pos;
        };
        stubs.stub(kAvailable, available);
        StubResult acquire;
        acquire.action = [this](sh4::Ctx& c, Memory& m) {
            Buffer& b = buffers.at(c.r[4]);
            const u32 n = std::min({c.r[6], b.piece, b.bytes - b.pos});
            m.write32(c.r[7], b.data + b.pos);
            m.write32(c.r[7] + 4, n);
            b.pos += n;
        };
        stubs.stub(kAcquire, acquire);
        stubs.stub(kGiveBack, returns(0));
        buffers[kSource] = {kSamples, 1470, 600};
        buffers[kDestination] = {kReports, 160, 16};
        for (u32 i = 0; i < 735; ++i) mem.put16(kSamples + 2 * i, u16(i % 7 == 0 ? -100 : 50));
        mem.put32(kLists, kSource);
        mem.put32(kLists + 16, kDestination);
    }
    void init() { ASSERT_TRUE(run(fn_8c033924)); }
    u32 allocate(u32 pairs = 1) {
        ctx.r[4] = pairs;
        ctx.r[5] = kLists;
        ctx.r[6] = kLists + 16;
        EXPECT_TRUE(run(fn_8c033962));
        return ctx.r[0];
    }
    std::map<u32, Buffer> buffers;
};

TEST_F(Meters, InitialisationClearsOnlyForTheFirstUser) {
    mem.put8(meter(3), 1);
    init();
    EXPECT_EQ(mem.get8(meter(3)), 0);
    mem.put8(meter(3), 1);
    init();
    EXPECT_EQ(mem.get8(meter(3)), 1);
    EXPECT_EQ(mem.get32(kUsers), 2u);
}

TEST_F(Meters, AllocationFillsTheFirstFreeRecord) {
    init();
    const u32 m = allocate(1);
    ASSERT_EQ(m, meter(0));
    EXPECT_EQ(mem.get8(m + 0), 1);
    EXPECT_EQ(mem.get8(m + 1), 0);
    EXPECT_EQ(mem.get8(m + 2), 1);
    EXPECT_EQ(mem.get32(m + 4), kSource);
    EXPECT_EQ(mem.get32(m + 12), kDestination);
    EXPECT_EQ(mem.get32(m + 20), 0u);
    EXPECT_EQ(mem.get32(m + 28), 1u);
    EXPECT_EQ(mem.get32(m + 32), 44100u);
    EXPECT_EQ(mem.get_float(m + 36), 1.0f / 60.0f);
    EXPECT_EQ(mem.get_float(m + 40), 1.0f / 60.0f);
    EXPECT_EQ(mem.get32(m + 44), 0u);
    EXPECT_EQ(mem.get32(0x8c121c68), 0u);  // the critical section was left
    EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    for (u32 n = 1; n < 8; ++n) EXPECT_EQ(allocate(), meter(n));
    EXPECT_EQ(allocate(), 0u);  // a ninth
    mem.put32(meter(5) + 32, 22050);
    ctx.r[4] = meter(5);
    ASSERT_TRUE(run(fn_8c033a16));
    EXPECT_EQ(mem.get_bytes(meter(5), 48), std::vector<u8>(48, 0));
    EXPECT_EQ(allocate(), meter(5));
    EXPECT_EQ(mem.get32(meter(5) + 32), 44100u);
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c033a16));  // a null meter is ignored
}

TEST_F(Meters, ATickWritesOneReportPerTicksWorthOfSamples) {
    mem.put16(kSamples + 2 * 400, 0x8000);  // -32768, in the second piece
    init();
    const u32 m = allocate();
    mem.put32(m + 20, 1000);  // the position so far
    ctx.r[4] = m;
    ctx.r[5] = 44100;
    ASSERT_TRUE(run(fn_8c033c38));
    ASSERT_TRUE(run(fn_8c033c0c));
    EXPECT_TRUE(stubs.calls_to(kAcquire).empty());  // not running yet
    mem.put8(m + 1, 2);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c033c0c));
    for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    EXPECT_EQ(ctx.pr, before.pr);
    // s = 735: 1470 bytes make one tick, read in pieces of 300, 300 and 135 samples.
    const auto acquires = stubs.calls_to(kAcquire);
    ASSERT_EQ(acquires.size(), 4u);
    EXPECT_EQ(acquires[0].r[2], 1470u);
    EXPECT_EQ(acquires[1].r[2], 870u);
    EXPECT_EQ(acquires[2].r[2], 270u);
    EXPECT_EQ(acquires[3].r[0], kDestination);
    EXPECT_EQ(acquires[3].r[2], 16u);
    EXPECT_EQ(stubs.calls_to(kGiveBack).back().r[1], 1u);
    EXPECT_EQ(mem.get32(kReports), 32768u);
    EXPECT_EQ(mem.get32(kReports + 4), 1000u);
    EXPECT_EQ(mem.get32(kReports + 8), 44100u);
    EXPECT_EQ(mem.get32(kReports + 12), 735u);
    EXPECT_EQ(mem.get32(m + 20), 1735u);
    EXPECT_EQ(mem.get32(m + 44), 1u);
}

TEST_F(Meters, ReportsAreBoundByTheRoomAndTheSamples) {
    struct Case {
        const char* name;
        u32 readable, room;
        u32 reports;
    };
    const Case cases[] = {
        {"two ticks, room for one", 2940, 16, 1},
        {"two ticks, room for ten", 2940, 160, 2},
        {"less than a tick", 1468, 160, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kUsers, 0);
        init();
        buffers[kSource] = {kSamples, c.readable, 4096};
        buffers[kDestination] = {kReports, c.room, 16};
        const u32 m = allocate();
        ctx.r[4] = m;
        ASSERT_TRUE(run(fn_8c033a8e));
        EXPECT_EQ(mem.get32(m + 44), c.reports);
        EXPECT_EQ(mem.get32(m + 20), 735 * c.reports);
    }
}

TEST_F(Meters, AZeroTickPeriodWritesNothing) {
    mem.put_float(kTickPeriod, 0.0f);
    init();
    const u32 m = allocate();
    mem.put32(libc::kErrno, 0);
    ctx.r[4] = m;
    ASSERT_TRUE(run(fn_8c033a8e));
    EXPECT_EQ(mem.get32(m + 44), 0u);
    EXPECT_EQ(mem.get32(libc::kErrno), libc::kErrZeroDivisor);
    EXPECT_TRUE(stubs.calls_to(kAcquire).empty());
}

}  // namespace
}  // namespace orvex::gen::test
