#include "runtime/mmio.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace orvex::mem {
namespace {

TEST(RegisterFile, CoversItsWordsOnly) {
    RegisterFile rf(0xFF800000, 20);
    rf.write(0xFF80004C, 0xA5A5A5A5, 4);
    EXPECT_EQ(rf.regs[19], 0xA5A5A5A5u);
    EXPECT_EQ(rf.read(0xFF80004C, 4), 0xA5A5A5A5u);
    rf.write(0xFF800050, 0x11111111, 4);
    EXPECT_EQ(rf.read(0xFF800050, 4), 0u);
    // Below the base the unsigned index wraps far out of range.
    rf.write(0xFF7FFFFC, 0x22222222, 4);
    EXPECT_EQ(rf.read(0xFF7FFFFC, 4), 0u);
    for (u32 r : rf.regs) EXPECT_TRUE(r == 0 || r == 0xA5A5A5A5u);
}

TEST(RegisterFile, NarrowWritesReplaceTheirLane) {
    struct Case {
        u32 offset, size, before, value, after;
    };
    const Case cases[] = {
        {0, 1, 0xAABBCCDD, 0x12, 0xAABBCC12}, {1, 1, 0xAABBCCDD, 0x12, 0xAABB12DD},
        {2, 1, 0xAABBCCDD, 0x312, 0xAA12CCDD}, {3, 1, 0xAABBCCDD, 0x12, 0x12BBCCDD},
        {0, 2, 0xAABBCCDD, 0x1234, 0xAABB1234}, {2, 2, 0x00000000, 0x1234, 0x12340000},
        {2, 2, 0xAABBCCDD, 0xFF1234, 0x1234CCDD}, {0, 4, 0xAABBCCDD, 0x01020304, 0x01020304},
    };
    for (const Case& c : cases) {
        RegisterFile rf(0x005F7C00, 4);
        rf.regs[1] = c.before;
        rf.write(0x005F7C04 + c.offset, c.value, c.size);
        EXPECT_EQ(rf.regs[1], c.after) << "offset " << c.offset << " size " << c.size;
        EXPECT_EQ(rf.regs[0], 0u);
        EXPECT_EQ(rf.regs[2], 0u);
    }
}

TEST(RegisterFile, NarrowReadsSeeTheWholeRegister) {
    RegisterFile rf(0x1000, 2);
    rf.regs[0] = 0xAABBCCDD;
    // The caller keeps the low bits, so a byte read at +1 sees 0xDD.
    EXPECT_EQ(rf.read(0x1001, 1) & 0xFF, 0xDDu);
    EXPECT_EQ(rf.read(0x1002, 2), 0xAABBCCDDu);
}

TEST(RegisterFile, StartsZeroed) {
    RegisterFile rf(0, 64);
    ASSERT_EQ(rf.regs.size(), 64u);
    for (u32 r : rf.regs) EXPECT_EQ(r, 0u);
}

struct LoggingHandler : MmioHandler {
    std::vector<std::tuple<u32, u32, u32>> writes;
    u32 read(u32, u32) override { return 0; }
    void write(u32 address, u32 value, u32 size) override { writes.emplace_back(address, value, size); }
};

TEST(MmioHandler, DefaultBurstIsEightWordWritesInAddressOrder) {
    LoggingHandler h;
    const u32 words[8] = {10, 11, 12, 13, 14, 15, 16, 17};
    h.write_burst(0x10000000, words);
    ASSERT_EQ(h.writes.size(), 8u);
    for (u32 k = 0; k < 8; ++k)
        EXPECT_EQ(h.writes[k], std::make_tuple(0x10000000 + 4 * k, 10 + k, 4u));
}

TEST(NullRegion, ReadsZeroAndIgnoresWrites) {
    NullRegion n;
    for (u32 size : {1u, 2u, 4u}) {
        n.write(0xF0000000, 0xFFFFFFFF, size);
        EXPECT_EQ(n.read(0xF0000000, size), 0u);
    }
    const u32 words[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    n.write_burst(0xF0000020, words);
    EXPECT_EQ(n.read(0xF0000020, 4), 0u);
}

}  // namespace
}  // namespace orvex::mem
