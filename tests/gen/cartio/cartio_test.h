#pragma once

// The fixture of the cart I/O driver tests: the kit's GuestTest with the translated kernel,
// C runtime and driver allowed under strict mode, the cartridge and G1 registers as a device
// region whose accesses are logged, and the cache maintenance neighbours stubbed.

#include <gtest/gtest.h>

#include <vector>

#include "gen/records/cart_io.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {

// A register write: address, size in bytes, value.
struct RegWrite {
    u32 address, size;
    u64 value;
    bool operator==(const RegWrite&) const = default;
};

class CartIoTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units()) {
            if (unit.name != "tavun_part_01" && unit.name != "tavun_part_03" &&
                unit.name != "tavun_part_15")
                continue;
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        }
        mem.add_device(0x005f7000, 0x005f8000);
        stubs.stub(cart_io::kCacheBeforeDma);
        stubs.stub(cart_io::kCacheLinesBeforeDma);
        ctx.sr = 0x40000000;
    }

    // The register writes of the run, in order.
    std::vector<RegWrite> reg_writes() const {
        std::vector<RegWrite> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.push_back({a.address | 0xa0000000, a.size, a.value});
        return out;
    }
    // The G1 channel start: SB_GDSTAR, SB_GDLEN, SB_GDDIR, SB_GDEN, SB_GDST.
    static std::vector<RegWrite> channel_start(u32 destination, u32 length) {
        using namespace cart_io;
        return {{kGdstar, 4, destination & 0x1fffffe0}, {kGdlen, 4, length}, {kGddir, 4, 1}, {kGden, 4, 1}, {kGdst, 4, 1}};
    }
    static std::vector<RegWrite> bank_select(u32 bank) {
        using namespace cart_io;
        return {{kEprLow, 2, 0xffff}, {kEprHigh, 2, 0x7f}, {kPioData, 2, bank}};
    }

    bool call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        return run(fn);
    }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
};

}  // namespace orvex::gen::test
