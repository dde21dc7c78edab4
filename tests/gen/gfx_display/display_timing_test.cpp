// Display timing helpers: the arbitration registers, the displayed field, the horizontal-blank
// interrupt line, the current picture line and the bounded vertical-sync wait.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "gen/tavun_part_01/display_timing.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSpgStatus = 0xa05f810c;
constexpr u32 kTcnt0 = 0xffd8000c;

// Scripted reads of SPG_STATUS and TCNT0: each address answers its values in order, the last
// one repeating.
struct ReadScript : DeviceModel {
    std::map<u32, std::deque<u32>> values;
    u64 read(u32 address, u32) override {
        auto& q = values[address & 0x1fffffff];
        if (q.empty()) return 0;
        const u32 v = q.front();
        if (q.size() > 1) q.pop_front();
        return v;
    }
    void write(u32, u32, u64) override {}
    void set(u32 address, std::vector<u32> v) { values[address & 0x1fffffff] = {v.begin(), v.end()}; }
};

class DisplayTiming : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.add_device_model(kSpgStatus, kSpgStatus + 4, script);
        mem.add_device_model(kTcnt0, kTcnt0 + 4, script);
        stubs.allow(0x8c040700);  // the PVR register access
        stubs.allow(0x8c04070a);
        mem.add_device(0xa05f6800, 0xa05f8000);
        mem.add_device(0xa05f8000, 0xa05fa000);
        mem.add_device(0xffd80000, 0xffd80100);
        fill_registers();
    }
    ReadScript script;
    // Display words: mode F, first line P = adjust + start, SPG_LOAD with N lines, height.
    void display(u32 mode, u32 adjust, u32 start, u32 lines, u32 height = 480) {
        mem.put32(0x8c148a90, mode);
        mem.put32(0x8c148b0c, adjust);
        mem.put32(0x8c148b1c, start);
        mem.put32(0x8c148ad8, lines << 16);
        mem.put32(0x8c148b04, height);
    }
    std::vector<std::pair<u32, u32>> device_writes() const {
        std::vector<std::pair<u32, u32>> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.push_back({a.address, u32(a.value)});
        return out;
    }
};

TEST_F(DisplayTiming, ArbitrationRegistersByIndex) {
    for (u32 index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        mem.clear_logs();
        ctx.r[4] = index;
        ctx.r[5] = 0x10 + index;
        ASSERT_TRUE(run(fn_8c025ea0));
        if (index < 4) {
            EXPECT_EQ(ctx.r[0], 0u);
            EXPECT_EQ(device_writes(), (std::vector<std::pair<u32, u32>>{{0xa05f6840 + 4 * index, 0x10 + index}}));
        } else {
            EXPECT_EQ(ctx.r[0], 0xeeeeu);
            EXPECT_TRUE(mem.device_log.empty());
        }
    }
}

TEST_F(DisplayTiming, FieldIsBitTenOfTheStatus) {
    for (u32 status : {0x0u, 0x400u, 0x3ffu, 0xfffffbffu, 0xffffffffu}) {
        SCOPED_TRACE(status);
        script.set(kSpgStatus, {status});
        ASSERT_TRUE(run(gfx_pvr_read_field));
        EXPECT_EQ(ctx.r[0], (status >> 10) & 1);
    }
}

TEST_F(DisplayTiming, HblankLineIsClampedIntoTheField) {
    struct Case {
        const char* name;
        u32 mode, adjust, start, lines;
        s32 offset;
        u32 line;
    };
    const Case cases[] = {
        {"progressive: one above the picture wraps", 1, 0, 0, 480, -1, 479},
        {"progressive: far below is the last line", 1, 0, 0, 480, 1000, 480},
        {"progressive: far above is line 0", 1, 0, 0, 480, -1000, 0},
        {"progressive: inside", 1, 4, 6, 525, 100, 110},
        {"interlaced full height halves the offset", 0x20, 4, 6, 525, 7, 13},
        {"interlaced full height, toward zero", 0x20, 4, 6, 525, -7, 7},
        {"interlaced: half the line count", 0x04, 0, 20, 525, 400, 262},
        {"no mode bits", 0, 0, 20, 525, 600, 525},
    };
    for (sh4::GuestFn fn : {fn_8c02678c, fn_8c0266b6}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            display(c.mode, c.adjust, c.start, c.lines);
            mem.put32(0x8c148acc, 0x0123fdff);  // position 0x123, mode bits set, old line
            mem.clear_logs();
            ctx.r[4] = u32(c.offset);
            ASSERT_TRUE(run(fn));
            EXPECT_EQ(ctx.r[0], 0u);
            const u32 image = 0x01230000 | c.line;
            EXPECT_EQ(mem.get32(0x8c148acc), image);
            EXPECT_EQ(device_writes(), (std::vector<std::pair<u32, u32>>{{0xa05f80c8, image}}));
        }
    }
}

TEST_F(DisplayTiming, PictureLineCountsFromTheFirstLine) {
    struct Case {
        const char* name;
        u32 mode, status;
        u32 line;
    };
    const Case cases[] = {
        {"at the first line", 1, 20, 0},
        {"inside the picture", 1, 100, 80},
        {"below the picture counts toward the next frame", 1, 20 + 481, u32(481 - 525)},
        {"interlaced: doubled base, scaled, odd field", 0x04, 0x40000 | 141, 51},
        {"interlaced full height: scale 1", 0x24, 140, 100},
    };
    mem.put_float(0x8c0268f4, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display(c.mode, 8, 12, 525);
        script.set(kSpgStatus, {c.status});
        const u32 out = 0x8c200000;
        ctx.r[4] = out;
        ASSERT_TRUE(run(fn_8c026880));
        EXPECT_EQ(mem.get32(out), c.line);
        EXPECT_EQ(ctx.r[14], 0x5a000000u + 0x111u * 14);  // kept across the status read
    }
}

TEST_F(DisplayTiming, SyncWaitReturnsAtTheRisingEdgeOrAfterItsLimit) {
    struct Case {
        const char* name;
        std::vector<u32> status;
        std::vector<u32> tcnt;
        u32 status_reads;
    };
    const Case cases[] = {
        {"sync low at entry: the next rise", {0, 0, 0x2000}, {1000000}, 3},
        {"sync high at entry: falls, then rises", {0x2000, 0x2000, 0, 0, 0x2000}, {1000000}, 5},
        {"display stopped: the limit", {0}, {1000000, 1000000, 1000000, 749999}, 2},
        {"limit passed before the first read", {0}, {1000000, 749999}, 0},
        {"sync stuck high: the limit", {0x2000}, {1000000, 1000000, 900000, 749999}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.set(kSpgStatus, c.status);
        script.set(kTcnt0, c.tcnt);
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c026a60));
        EXPECT_EQ(ctx.r[0], 0u);
        u32 reads = 0;
        for (const DeviceAccess& a : mem.device_log) reads += !a.write && a.address == kSpgStatus;
        EXPECT_EQ(reads, c.status_reads);
    }
}

TEST_F(DisplayTiming, PaletteFormatWritesPalRamCtrl) {
    ctx.r[4] = 3;
    ASSERT_TRUE(run(fn_8c026b00));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(device_writes(), (std::vector<std::pair<u32, u32>>{{0xa05f8108, 3}}));
}

}  // namespace
}  // namespace orvex::gen::test
