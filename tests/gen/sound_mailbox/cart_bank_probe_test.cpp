// The cartridge bank probe's access sequence on the PIO registers.
#include <gtest/gtest.h>

#include "gen/tavun_part_04/cart_bank_probe.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

TEST_F(GuestTest, CartBankProbeReadsThreeWordsPerBankAndSelectsBankZero) {
    mem.add_device(0xa05f7000, 0xa05f7100, 0x1234);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c05a7ac));
    struct Access {
        u32 address;
        bool write;
        u64 value;
        bool operator==(const Access&) const = default;
    };
    std::vector<Access> expected;
    auto select = [&](u32 bank) {
        expected.push_back({0xa05f7000, true, 0xffff});
        expected.push_back({0xa05f7004, true, 0x007f});
        expected.push_back({0xa05f7080, true, bank});
    };
    for (u32 bank = 0; bank < 4; ++bank) {
        select(bank);
        for (u32 high : {0x0100u, 0x0200u, 0x0300u}) {
            expected.push_back({0xa05f7000, true, 0});
            expected.push_back({0xa05f7004, true, high});
            expected.push_back({0xa05f7080, false, 0x1234});
        }
    }
    select(0);
    std::vector<Access> seen;
    for (const DeviceAccess& a : mem.device_log) {
        EXPECT_EQ(a.size, 2u);
        seen.push_back({a.address, a.write, a.write ? a.value : 0x1234});
    }
    EXPECT_EQ(seen.size(), 51u);
    EXPECT_TRUE(seen == expected);
    EXPECT_EQ(ctx.r[15], kStackTop);
    expect_kept(before, {0, 1, 2, 3});
    for (const StoreRecord& s : mem.stores) {
        if (s.address < 0xa0000000) {
            EXPECT_TRUE(s.address >= kStackTop - 24 && s.address < kStackTop) << "only the stack area";
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
