#pragma once

// The fixture of the device layer tests: the kit's GuestTest with the translated C runtime and
// layer allowed, an error hook that records the texts it receives, and devices whose method
// tables point at stubs (method m of device d at kMethods + 0x100 * d + m).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/records/device_layer.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {

class DeviceTest : public GuestTest {
protected:
    static constexpr u32 kHook = 0x8c0a1000;
    static constexpr u32 kHookArg = 0x77;
    static constexpr u32 kTables = 0x8c200000;   // device d's table at kTables + 0x100 * d
    static constexpr u32 kMethods = 0x8c0b0000;  // device d's method m at kMethods + 0x100 * d + m
    static constexpr u32 kGetters = 0x8c0a2000;  // device d's getter at kGetters + 0x10 * d
    static constexpr u32 kText = 0x8c300000;

    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units()) {
            if (unit.name != "tavun_part_01" && unit.name != "tavun_part_03" && unit.name != "tavun_part_15")
                continue;
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        }
        mem.put32(device_layer::kErrorHook, kHook);
        mem.put32(device_layer::kErrorHookArg, kHookArg);
        stubs.stub(kHook, returns(0x4004));
    }
    static u32 table(u32 d) { return kTables + 0x100 * d; }
    static u32 method(u32 d, u32 slot) { return kMethods + 0x100 * d + slot; }
    // Device d with the given method slots present (stubbed, returning 0x1000 * d + slot + 1),
    // the others 0, and its getter.
    void device(u32 d, std::vector<u32> slots) {
        for (u32 s = 0; s < 104; s += 4) mem.put32(table(d) + s, 0);
        for (u32 s : slots) {
            mem.put32(table(d) + s, method(d, s));
            stubs.stub(method(d, s), returns(0x1000 * d + s + 1));
        }
        stubs.stub(kGetters + 0x10 * d, returns(table(d)));
    }
    static u32 getter(u32 d) { return kGetters + 0x10 * d; }
    // A registered record i: table and name, as registration leaves it.
    void record(u32 i, u32 tbl, const std::string& name) {
        mem.put32(device_layer::kDeviceTable + 16 * i, tbl);
        mem.put_string(device_layer::kDeviceTable + 16 * i + 4, name);
    }
    std::string record_name(u32 i) const { return mem.get_string(device_layer::kDeviceTable + 16 * i + 4, 12); }
    // The texts the error hook received, in order (its r5), each with r4 = the hook argument.
    std::vector<u32> reports() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kHook)) {
            EXPECT_EQ(c.r[0], kHookArg);
            EXPECT_EQ(c.r[2], 0u);
            out.push_back(c.r[1]);
        }
        return out;
    }
    u32 go(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    u32 text(const std::string& s, u32 at = kText) {
        mem.put_string(at, s);
        return at;
    }
    void fresh() {
        stubs.calls.clear();
        mem.clear_logs();
    }
};

}  // namespace orvex::gen::test
