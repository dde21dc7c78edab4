// The test kit itself: device regions with canned reads, the store log, builders and RAM diffs.
#include <gtest/gtest.h>

#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

TEST(FixtureMemoryTest, DeviceRegionsAnswerCannedReadsAndLogAccesses) {
    FixtureMemory mem;
    mem.add_device(0xa05f6800, 0xa05f6900, 0xffff);
    mem.queue_reads(0xa05f688c, {1, 1, 0});
    // The same register through another region: the 29-bit address decides.
    EXPECT_EQ(mem.read32(0x005f688c), 1u);
    EXPECT_EQ(mem.read32(0xa05f688c), 1u);
    EXPECT_EQ(mem.read32(0xa05f688c), 0u);
    EXPECT_EQ(mem.read32(0xa05f688c), 0u) << "the last canned value repeats";
    EXPECT_EQ(mem.read16(0xa05f6800), 0xffffu) << "idle value";
    mem.write32_at(0x8c001234, 0xa05f6810, 7);
    ASSERT_EQ(mem.device_log.size(), 6u);
    EXPECT_TRUE(mem.device_log[5].write);
    EXPECT_EQ(mem.stores.back(), (StoreRecord{0xa05f6810, 4, 7, 0x8c001234}));
    EXPECT_TRUE(mem.unmapped.empty());
    mem.read8(0xa0700000);
    EXPECT_EQ(mem.unmapped, (std::vector<u32>{0xa0700000}));
}

TEST(FixtureMemoryTest, StoresAreLoggedInOrderWithTheirPcs) {
    FixtureMemory mem;
    mem.write8_at(0x8c000010, 0x8c100003, 0x12);
    mem.write16_at(0x8c000012, 0xac100004, 0x3456);  // uncached mirror of the same RAM
    mem.write32_at(0x8c000014, 0x8c100008, 0x789abcde);
    mem.write32(0x8c10000c, 1);  // a host store: no pc
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{0x8c100003, 1, 0x12, 0x8c000010},
                                                    {0xac100004, 2, 0x3456, 0x8c000012},
                                                    {0x8c100008, 4, 0x789abcde, 0x8c000014},
                                                    {0x8c10000c, 4, 1, 0}}));
    EXPECT_EQ(mem.get16(0x8c100004), 0x3456);
    EXPECT_EQ(mem.store_pc, 0u);
}

TEST(FixtureMemoryTest, BuildersAndDiffs) {
    FixtureMemory mem;
    mem.record(0x8c200000).word(0, 0x11223344).half(4, 0x5566).byte(6, 0x77).real(8, 1.5f).text(12, "ok");
    EXPECT_EQ(mem.get32(0x8c200000), 0x11223344u);
    EXPECT_EQ(mem.get16(0x8c200004), 0x5566);
    EXPECT_EQ(mem.get8(0x8c200006), 0x77);
    EXPECT_EQ(mem.get_float(0x8c200008), 1.5f);
    EXPECT_EQ(mem.get_string(0x8c20000c), "ok");
    EXPECT_TRUE(mem.stores.empty()) << "builders are not guest stores";
    const std::vector<u8> before = mem.snapshot();
    mem.write16(0x8c200004, 0x5599);
    EXPECT_EQ(mem.diff(before), (std::vector<ByteChange>{{0x8c200004, 0x66, 0x99}}));
    EXPECT_THROW(mem.put32(0xa0000000, 1), std::out_of_range);
}

}  // namespace
}  // namespace orvex::gen::test
