// The stream output table and accessors: start-up with the buffer slots numbered, shut-down,
// the free-record search, the buffer length by sample width and the plain accessors.
#include <gtest/gtest.h>

#include "gen/records/stream_output.h"
#include "gen/tavun_part_04/stream_output_table.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace stream_output;

constexpr u32 kSlots = 0x8c15b62c;

class StreamOutputTable : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0fc8a0u, 0x8c0fc218u, 0x8c0566b8u}) stubs.allow(a);
    }
    u32 record(u32 k) const { return kTable + kRecordSize * k; }
};

TEST_F(StreamOutputTable, StartUpAndShutDown) {
    for (u32 a = kTable; a < kTable + kRecordCount * kRecordSize; a += 4) mem.put32(a, 0x5555);
    for (u32 k = 0; k < 8; ++k) mem.put_words(kSlots + 8 * k, {1, 99});
    ASSERT_TRUE(run(fn_8c04ceb0));
    for (u32 a = kTable; a < kTable + kRecordCount * kRecordSize; a += 4) ASSERT_EQ(mem.get32(a), 0u);
    for (u32 k = 0; k < 8; ++k) {
        EXPECT_EQ(mem.get32(kSlots + 8 * k), 0u);
        EXPECT_EQ(mem.get32(kSlots + 8 * k + 4), 15 - k);
    }
    EXPECT_EQ(ctx.r[15], kStackTop);
    mem.put32(record(3) + kInUse, 1);
    mem.put32(kSlots, 1);
    ASSERT_TRUE(run(fn_8c04cec6));
    EXPECT_EQ(mem.get32(record(3) + kInUse), 0u);
    EXPECT_EQ(mem.get32(kSlots), 1u) << "the slots are left alone";
}

TEST_F(StreamOutputTable, FreeRecordSearch) {
    for (u32 k = 0; k < 8; ++k) mem.put32(record(k) + kInUse, 1);
    ASSERT_TRUE(run(fn_8c04ced0));
    EXPECT_EQ(ctx.r[0], 0u);
    mem.put32(record(5) + kInUse, 0);
    ASSERT_TRUE(run(fn_8c04ced0));
    EXPECT_EQ(ctx.r[0], record(5));
}

TEST_F(StreamOutputTable, Accessors) {
    const u32 out = record(1);
    mem.put32(out + kBufferBytes, 0x4000);
    for (auto [bits, samples] : {std::pair<u32, u32>{16, 8192}, {8, 16384}, {4, 32768}}) {
        ctx.r[4] = out;
        ctx.r[5] = bits;
        ASSERT_TRUE(run(fn_8c04d572));
        ASSERT_TRUE(run(fn_8c04d576));
        EXPECT_EQ(ctx.r[0], bits);
        ASSERT_TRUE(run(fn_8c04d43e));
        EXPECT_EQ(ctx.r[0], samples);
    }
    ctx.r[4] = out;
    ctx.r[5] = 22050;
    ASSERT_TRUE(run(fn_8c04d56a));
    ASSERT_TRUE(run(fn_8c04d56e));
    EXPECT_EQ(ctx.r[0], 22050u);
    mem.record(out).word(kVolume, u32(-7)).word(kPan + 4, 15).word(kParam0A, 3).word(kParam0B, u32(-45))
        .word(kParam1A, 9).word(kParam1B, 10).word(kParam2Level, u32(-2));
    ASSERT_TRUE(run(fn_8c04d658));
    EXPECT_EQ(ctx.r[0], u32(-7));
    ctx.r[5] = 1;
    ASSERT_TRUE(run(fn_8c04d6b0));
    EXPECT_EQ(ctx.r[0], 15u);
    ASSERT_TRUE(run(fn_8c04d86a));
    EXPECT_EQ(ctx.r[0], u32(-2));
    ctx.r[5] = 0x8c2b0000;
    ctx.r[6] = 0x8c2b0004;
    ASSERT_TRUE(run(fn_8c04d754));
    EXPECT_EQ(mem.get32(0x8c2b0000), 3u);
    EXPECT_EQ(mem.get32(0x8c2b0004), u32(-45));
    ASSERT_TRUE(run(fn_8c04d7f2));
    EXPECT_EQ(mem.get32(0x8c2b0000), 9u);
    EXPECT_EQ(mem.get32(0x8c2b0004), 10u);
}

}  // namespace
}  // namespace orvex::gen::test
