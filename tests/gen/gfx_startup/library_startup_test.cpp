// The graphics library's start-up sequence on the system's devices (ID 0x17fd11db, REVISION
// 0x11, SB_SBREV 11), run step by step as the library start-up calls it, with the kernel's
// registry stubbed; then the shutdown's detach of every module.
#include <gtest/gtest.h>

#include "gen/records/gfx_driver.h"
#include "gen/records/gfx_irq_table.h"
#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_03/display_record.h"
#include "gen/tavun_part_03/gfx_ctx_table.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/tavun_part_03/gfx_driver_block.h"
#include "gen/tavun_part_03/gfx_fog.h"
#include "gen/tavun_part_03/gfx_frame_phases.h"
#include "gen/tavun_part_03/gfx_interrupts.h"
#include "gen/tavun_part_03/pvr_core_setup.h"
#include "gen/tavun_part_03/ta_transfer_init.h"
#include "gen/units.h"
#include "tests/gen/gfx_startup/pvr_model.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace it = gfx_irq_table;
constexpr u32 kRegister = 0x8c0390fc, kRemove = 0x8c0394b4;
constexpr u32 kPassState = gfx_pass_state::kBase;

class LibraryStartup : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device_model(0xa05f8000, 0xa05f8400, pvr);
        mem.add_device_model(0xa05f6800, 0xa05f6a00, pvr);
        mem.add_device_model(0xffd80000, 0xffd80100, timer);
        u32 next_handle = 1;
        stubs.stub(kRegister, {.action = [next_handle](sh4::Ctx& c, Memory&) mutable { c.r[0] = next_handle++; }});
        stubs.stub(kRemove, returns(0));
    }
    void call(sh4::GuestFn fn, std::vector<u32> args = {}) {
        fill_registers();
        for (u32 i = 0; i < args.size(); ++i) ctx.r[4 + i] = args[i];
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
    // The library start-up's calls, in its order, for board kind 0.
    void start_up() {
        ctx.sr = (ctx.sr & ~0xf0u) | (6u << 4);
        call(fn_8c045404);
        call(fn_8c042a38);
        call(fn_8c043c60, {8, 0x8c026ffc, kPassState + 2396});
        call(fn_8c043c60, {11, 0x8c027000, kPassState + 2404});
        call(fn_8c043758, {0x8c027006});
        call(fn_8c045560, {0});
        call(fn_8c045258);
        call(fn_8c042da8);
        call(fn_8c040da0, {30, 0x8c026fe0, 0});
        call(fn_8c040da0, {26, 0x8c026fee, 0});
        call(fn_8c0428e0);
        call(fn_8c041700);
        call(fn_8c045a9e, {kPassState + 2004});
    }
    std::vector<std::pair<u32, u32>> pvr_writes() const {
        std::vector<std::pair<u32, u32>> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write && a.address >= 0xa05f8000 && a.address < 0xa05f8400) out.push_back({a.address - 0xa05f8000, u32(a.value)});
        return out;
    }
    CountingTimer timer;
    PvrModel pvr;
};

TEST_F(LibraryStartup, CoreRegistrationsAndHandlers) {
    start_up();
    // The core set-up's registers in order, then the fog table zeroed from its top.
    const auto writes = pvr_writes();
    std::vector<u32> order;
    for (const auto& [reg, value] : writes) order.push_back(reg);
    const std::vector<u32> core = {0xa8, 0xa0, 0x08, 0xe4, 0x48, 0x44, 0x5c, 0x68,  0x6c, 0x110, 0x98, 0x4c, 0x74,
                                   0x78, 0x84, 0x30, 0xb0, 0xb4, 0xc0, 0xbc, 0x80, 0x88, 0x8c, 0x74, 0x7c};
    ASSERT_GE(order.size(), core.size() + 128);
    EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + core.size()), core);
    EXPECT_EQ(order[core.size()], 0x3fcu);
    EXPECT_EQ(mem.get32(0x8c15b1a0), 6u);
    EXPECT_EQ(mem.get32(0x8c15b1a4), 0xefu);

    // Fourteen registrations with the dispatcher, each entry's own index as the argument.
    const std::vector<StubCall> registrations = stubs.calls_to(kRegister);
    ASSERT_EQ(registrations.size(), 14u);
    for (const StubCall& c : registrations) {
        EXPECT_EQ(c.r[1], 0x8c042aa0u);
        EXPECT_EQ(mem.get32(it::kBase + it::kEntries + 16 * c.r[3] + 12), 0u + (&c - registrations.data()) + 1);
    }
    // The handlers in place: list ends and DMA ends, overflows, the start-up's own two.
    auto handler = [&](u32 i) { return mem.get32(it::kBase + it::kEntries + 16 * i); };
    for (u32 i : {17u, 18u, 19u, 21u, 22u, 23u, 24u, 25u}) EXPECT_EQ(handler(i), 0x8c052ce0u) << i;
    EXPECT_EQ(handler(27), 0x8c052f88u);
    EXPECT_EQ(handler(28), 0x8c052f88u);
    EXPECT_EQ(handler(30), 0x8c026fe0u);
    EXPECT_EQ(handler(26), 0x8c026feeu);
    EXPECT_EQ(handler(20), 0x8c042b14u) << "the frame scheduler places its own later";
    EXPECT_EQ(mem.get32(0x8c148b54), 0x8c027006u) << "the start-up's table selector";
    EXPECT_EQ((ctx.sr >> 4) & 15, 6u) << "the interrupt level is back";
    EXPECT_EQ(mem.get32(it::kBase + it::kCurrent), 0u);
}

TEST_F(LibraryStartup, ShutdownDetachesEveryModule) {
    start_up();
    stubs.calls.clear();
    call(fn_8c04543e);
    std::vector<u32> removed;
    for (const StubCall& c : stubs.calls_to(kRemove)) removed.push_back(c.r[0]);
    EXPECT_EQ(removed.size(), 14u) << "every registered source removed";
    for (u32 off = 0; off < gfx_driver::kBlockSize; off += 4)
        EXPECT_EQ(mem.get32(gfx_driver::kBlock + off), 0u) << "the driver block back to its defaults";
}

}  // namespace
}  // namespace orvex::gen::test
