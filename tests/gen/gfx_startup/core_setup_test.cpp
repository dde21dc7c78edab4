// PVR core detection and set-up: the core record from ID, REVISION and SB_SBREV, the register
// writes in their order with the detected values, the stop on an unsupported core, and the
// frame-start wait against its tick budget.
#include <gtest/gtest.h>

#include "gen/tavun_part_03/pvr_core_setup.h"
#include "gen/units.h"
#include "tests/gen/gfx_startup/pvr_model.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kInfo = 0x8c15b1a0;
using Writes = std::vector<std::pair<u32, u32>>;

class CoreSetup : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03") for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device_model(0xa05f8000, 0xa05f8200, pvr);
        mem.add_device_model(0xa05f6800, 0xa05f6900, pvr);
        mem.add_device_model(0xffd80000, 0xffd80100, timer);
    }
    // ID, REVISION, SB_SBREV; FB_R_CTRL reads with every bit set; SPG_STATUS goes from line 0
    // to line 5 and back to 0.
    void devices(u32 id, u32 revision, u32 sbrev) {
        pvr.id = id;
        pvr.revision = revision;
        pvr.sbrev = sbrev;
        pvr.lines = {0, 0, 5, 5, 0};
        pvr.next_line = 0;
    }
    Writes pvr_writes() const {
        Writes out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write && a.address >= 0xa05f8000) out.push_back({a.address - 0xa05f8000, u32(a.value)});
        return out;
    }
    std::vector<u32> info() const {
        return {mem.get32(kInfo), mem.get32(kInfo + 4), mem.get32(kInfo + 12), mem.get32(kInfo + 16)};
    }
    CountingTimer timer;
    PvrModel pvr;
};

TEST_F(CoreSetup, SystemCoreRecordAndRegisters) {
    devices(0x17fd11db, 0x11, 11);
    fill_registers();
    ctx.r[4] = 0x00010005;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c045560));
    for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(info(), (std::vector<u32>{6, 0xef, 11, 0x00010000}));
    EXPECT_EQ(pvr_writes(), (Writes{{0xa8, 0x15d1c955}, {0xa0, 0x20},       {0x08, 0},          {0xe4, 3},
                                    {0x48, 9},          {0x44, 0x00800000}, {0x5c, 0},          {0x68, 0x02800000},
                                    {0x6c, 0x01e00000}, {0x110, 0x00093f39}, {0x98, 0x00800408}, {0x4c, 0xa0},
                                    {0x74, 0},          {0x78, 0x3f800000}, {0x84, 0},          {0x30, 0x101},
                                    {0xb0, 0x007f7f7f}, {0xb4, 0x007f7f7f}, {0xc0, 0},          {0xbc, 0xffffffff},
                                    {0x80, 7},          {0x88, 0x3727c5a0}, {0x8c, 0x01203000}, {0x74, 1},
                                    {0x7c, 0x0027df77}}));
}

TEST_F(CoreSetup, DetectedValues) {
    struct Case {
        u32 config, revision, sbrev;
        u32 sdram, bus_flags, span_sort, config_word;
    };
    for (const Case& c : {Case{0x0000ffff, 0x11, 11, 0x15d1c951, 0xef, 0x101, 0},
                          Case{0x00010000, 0x12, 0, 0x15d1c955, 0, 0, 0x10000},
                          Case{0, 0x11, 1, 0x15d1c951, 1, 0, 0}, Case{0, 0x11, 2, 0x15d1c951, 3, 0x101, 0},
                          Case{0, 0x11, 5, 0x15d1c951, 0x7f, 0x10101, 0}, Case{0, 0x11, 8, 0x15d1c951, 0x7f, 0x101, 0},
                          Case{0, 0x11, 9, 0x15d1c951, 0x6f, 0x101, 0}, Case{0, 0x11, 7, 0x15d1c951, 0xef, 0x101, 0}}) {
        SCOPED_TRACE(c.sbrev);
        mem.clear_logs();
        devices(0x17fd11db, c.revision, c.sbrev);
        fill_registers();
        ctx.r[4] = c.config;
        ASSERT_TRUE(run(fn_8c045560));
        EXPECT_EQ(info(), (std::vector<u32>{6, c.bus_flags, c.sbrev, c.config_word}));
        const Writes w = pvr_writes();
        EXPECT_EQ(w.front(), std::pair(0xa8u, c.sdram));
        EXPECT_EQ(w[15], std::pair(0x30u, c.span_sort));
    }
}

TEST_F(CoreSetup, AnUnsupportedCoreStopsBeforeTheParameterConfiguration) {
    for (const auto& [id, revision] : {std::pair(0x17fd11dbu, 0x10u), std::pair(0x12345678u, 0x11u)}) {
        SCOPED_TRACE(revision);
        mem.clear_logs();
        hooks.polls.clear();
        devices(id, revision, 11);
        fill_registers();
        ctx.r[4] = 0x10000;
        ctx.deadline = 0;
        hooks.poll_every_check = true;
        hooks.poll_budget = hooks.polls.size() + 200;
        EXPECT_THROW(run_checked([&] { fn_8c045560(ctx, mem); }), PollBudgetExceeded);
        hooks.poll_every_check = false;
        EXPECT_EQ(hooks.polls.back().pc, 0x8c045780u);
        EXPECT_EQ(mem.get32(kInfo), 5u);
        const Writes w = pvr_writes();
        ASSERT_EQ(w.size(), 23u) << "no ISP feed, no parameter configuration";
        EXPECT_EQ(w.front(), std::pair(0xa8u, 0x0dd18957u));
        EXPECT_EQ(w[9], std::pair(0x110u, 0x00092039u));
        EXPECT_EQ(w.back(), std::pair(0x74u, 1u));
    }
}

TEST_F(CoreSetup, FrameStartWait) {
    struct Case {
        const char* what;
        std::vector<u32> lines;
        u32 step;     // ticks per TCNT0 read
        u32 reads;    // SPG_STATUS reads made
    };
    for (const Case& c : {
             Case{"line 0 after a non-zero line", {0, 3, 7, 0x400, 0x800}, 10, 4},
             Case{"line 0 throughout: phase 1 uses the budget", {0}, 1000, 15},
             Case{"a line that never returns to 0", {5}, 1000, 15},
         }) {
        SCOPED_TRACE(c.what);
        mem.clear_logs();
        timer.step = c.step;
        pvr.lines = c.lines;
        pvr.next_line = 0;
        pvr.line_reads = 0;
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0454c0));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(pvr.line_reads, c.reads);
    }
}

TEST_F(CoreSetup, LastTextureTransfer) {
    mem.put32(kInfo + 24, 0x1234);
    ASSERT_TRUE(run(fn_8c0425c0));
    EXPECT_EQ(ctx.r[0], 0x1234u);
}

}  // namespace
}  // namespace orvex::gen::test
