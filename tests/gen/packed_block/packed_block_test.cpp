// The synchronous unpack: literals, matches by distance and length table, lengths 0 and above
// 16, the count tested only between groups, the buffer size, failures, and a malformed stream
// that stays inside its buffer.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/packed_block.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kAlloc = 0x8c02193a, kLengths = 0x8c113758;
constexpr u32 kBlock = 0x8c500000, kBuffer = 0x8c600000;

class PackedBlock : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        // Length table: entry l is l + 1, except entry 14 (0) and entry 15 (20).
        for (u32 l = 0; l < 16; ++l) mem.put8(kLengths + l, u8(l + 1));
        mem.put8(kLengths + 14, 0);
        mem.put8(kLengths + 15, 20);
        stubs.stub(kAlloc, returns(kBuffer));
        mem.put_bytes(kBuffer - 64, std::vector<u8>(256, 0xee));
    }
    u32 unpack(u32 size, const std::vector<u8>& stream) {
        mem.put32(kBlock, size);
        mem.put_bytes(kBlock + 4, stream);
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kBlock;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0ebeec));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
    std::vector<u8> out(u32 n) const { return mem.get_bytes(kBuffer, n); }
};

TEST_F(PackedBlock, EightLiteralsFillA32ByteBuffer) {
    EXPECT_EQ(unpack(8, {0x00, 1, 2, 3, 4, 5, 6, 7, 8}), kBuffer);
    EXPECT_EQ(out(9), (std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 8, 0xee}));
    EXPECT_EQ(mem.get32(kBlock), 0u);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], 32u);
}

TEST_F(PackedBlock, BufferSizeRoundsDownAndAddsSlack) {
    for (auto [size, alloc] : {std::pair{0u, 32u}, std::pair{31u, 32u}, std::pair{32u, 64u}, std::pair{100u, 128u}}) {
        unpack(size, std::vector<u8>(9, 0));
        EXPECT_EQ(stubs.calls[0].r[0], alloc) << size;
    }
}

TEST_F(PackedBlock, MatchesCopyByDistanceAndTableLength) {
    struct Case {
        const char* what;
        u32 size;
        std::vector<u8> stream;
        std::vector<u8> output;
        s32 count_after;
    };
    const Case cases[] = {
        // A literal, then h = 15 (distance 1) with entry 3 (length 4): a run of the literal.
        {"distance 1 repeats", 5, {0x40, 9, 0xf3, 0, 0, 0, 0, 0, 0}, {9, 9, 9, 9, 9, 0, 0, 0}, -6},
        // Four literals, then h = 12 (distance 4), length 2: the first two again.
        {"distance 4", 6, {0x08, 1, 2, 3, 4, 0xc1, 0, 0, 0}, {1, 2, 3, 4, 1, 2, 0, 0, 0}, -3},
        // Length entry 0 consumes the byte and copies nothing; the count is unchanged by it.
        {"length 0", 2, {0x40, 5, 0xfe, 6, 0, 0, 0, 0, 0}, {5, 6, 0, 0, 0, 0, 0}, -5},
        // Length 20 copies nothing but lowers the count by 20.
        {"length above 16", 30, {0x40, 5, 0xff, 6, 7, 8, 9, 10, 11}, {5, 6, 7, 8, 9, 10, 11}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_bytes(kBuffer, std::vector<u8>(64, 0xee));
        std::vector<u8> stream = c.stream;
        if (c.count_after > 0) {  // a second group to end it
            stream.push_back(0);
            for (int i = 0; i < 8; ++i) stream.push_back(u8(20 + i));
        }
        unpack(c.size, stream);
        EXPECT_EQ(out(u32(c.output.size())), c.output);
        EXPECT_EQ(s32(mem.get32(kBlock)), c.count_after - (c.count_after > 0 ? 8 : 0));
    }
}

TEST_F(PackedBlock, TheCountIsTestedOnlyBetweenGroups) {
    // Size 3: the group's other five literals are still written, into the slack.
    unpack(3, {0x00, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(out(8), (std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(s32(mem.get32(kBlock)), -5);
    // Size 0: one whole group even so.
    unpack(0, {0x00, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(out(8), (std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(PackedBlock, FailuresAllocateOrTouchNothing) {
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c0ebeec));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls.empty());
    stubs.stub(kAlloc, returns(0));
    EXPECT_EQ(unpack(8, {0, 1, 2, 3, 4, 5, 6, 7, 8}), 0u);
    EXPECT_EQ(mem.get32(kBlock), 8u);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x100);
}

TEST_F(PackedBlock, AMalformedStreamWritesNothingOutsideItsBuffer) {
    // A match reaching before the buffer start reads 0; runs past the 32-byte buffer are dropped.
    std::vector<u8> stream = {0xff};
    for (int i = 0; i < 8; ++i) stream.push_back(0x0c);  // distance 16, length 13: 104 bytes
    unpack(1, stream);
    for (const StoreRecord& s : mem.stores) {
        const bool in_buffer = s.address >= kBuffer && s.address < kBuffer + 32;
        EXPECT_TRUE(in_buffer || s.address == kBlock || s.address >= kStackTop - 0x100) << std::hex << s.address;
    }
    EXPECT_EQ(out(32), std::vector<u8>(32, 0));
    EXPECT_EQ(mem.get8(kBuffer - 1), 0xeeu);
    EXPECT_EQ(mem.get8(kBuffer + 32), 0xeeu);
}

TEST_F(PackedBlock, LongDecodeKeepsTheStackFlat) {
    std::vector<u8> stream;
    for (int g = 0; g < 400; ++g) {
        stream.push_back(0x00);
        for (int i = 0; i < 8; ++i) stream.push_back(u8(g + i));
    }
    stubs.stub(kAlloc, returns(0x8c700000));
    unpack(3200, stream);
    EXPECT_EQ(ctx.r[0], 0x8c700000u);
    EXPECT_EQ(mem.get8(0x8c700000 + 8 * 399 + 7), u8(399 + 7));
    EXPECT_EQ(mem.get32(kBlock), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
