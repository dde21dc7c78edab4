#pragma once

// A descriptor pool in the fixture with its DMA, Holly and TMU registers as device regions.
// The TA pointer capture and the scheduler are stubbed; callbacks are stubs of the test.

#include <utility>
#include <vector>

#include "gen/records/gfx_descriptor_pool.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class TransferFixture : public GuestTest {
protected:
    static constexpr u32 kPool = 0x8c15ca80;
    static constexpr u32 kEntryWord = 0x8c149144;
    static constexpr u32 kCapture = 0x8c058a60, kSchedule = 0x8c026500;
    static constexpr u32 kTcnt0 = 0xffd8000c;

    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device(0xffa00000, 0xffa00100);
        mem.add_device(0xa05f6800, 0xa05f8000);
        mem.add_device(0xffd80000, 0xffd80100);
        mem.put32(gfx_descriptor_pool::kPointer, kPool);
        stubs.stub(kCapture);
        stubs.stub(kSchedule);
    }
    static u32 slot(u32 queue, u32 i) { return kPool + 64 + 2048 * queue + 64 * i; }
    // Device writes in order, as (address, value).
    std::vector<std::pair<u32, u32>> device_writes() const {
        std::vector<std::pair<u32, u32>> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write && a.address != kTcnt0) out.push_back({a.address, u32(a.value)});
        return out;
    }
    // Runs a handler for graphics interrupt entry `entry`; r0 must be 1.
    void event(sh4::GuestFn handler, u32 entry) {
        mem.put32(kEntryWord, entry);
        fill_registers();
        ctx.r[4] = kEntryWord;
        ctx.r[5] = 0;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(handler));
        EXPECT_EQ(ctx.r[0], 1u);
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
};

}  // namespace orvex::gen::test
