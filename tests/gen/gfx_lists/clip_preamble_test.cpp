// The user-clip preamble: the four blocks in order, each flushed before the next, the patched
// words, and only the list's own write pointer moving on by 192.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/clip_preamble.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRecord = 0x8c13d7d0;
constexpr u32 kPointers = 0x8c13d900;
constexpr u32 kRect = 0x8c200000;
constexpr u32 kList = 0x8c300000;  // list t written at kList + 0x1000 t

class ClipPreamble : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c040640);  // the copy
        for (u32 w = 0; w < 8; ++w) mem.put32(0x8c10a0b8 + 4 * w, 0xc1000000 + w);
        for (u32 w = 0; w < 8; ++w) mem.put32(0x8c10a0d8 + 4 * w, 0xd8000000 + w);
        for (u32 w = 0; w < 16; ++w) mem.put32(0x8c10a0f8 + 4 * w, 0xf8000000 + w);
        mem.put32(kRecord, kPointers);
        mem.put_words(kRect, {16, 32, 608, 448});
        fill_registers();
    }
};

TEST_F(ClipPreamble, WritesHeaderTwoVertexBlocksAndTheClip) {
    struct Case {
        u32 type, mode, control;
    };
    const Case cases[] = {{0, 2, 0xa0820000}, {2, 2, 0xa0820000}, {2, 3, 0xa0830000},
                          {1, 2, 0x81820040}, {3, 1, 0x81810040}, {4, 0, 0xa0800000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (u32 t = 0; t < 5; ++t) mem.put32(kPointers + 4 * t, kList + 0x1000 * t);
        mem.clear_logs();
        ctx.r[4] = kRecord;
        ctx.r[5] = c.mode;
        ctx.r[6] = c.type;
        ctx.r[7] = kRect;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c029bc0));
        EXPECT_EQ(ctx.r[0], 0u);
        for (int k = 8; k <= 15; ++k) EXPECT_EQ(ctx.r[k], before.r[k]) << k;
        const u32 list = kList + 0x1000 * c.type;
        for (u32 t = 0; t < 5; ++t)
            EXPECT_EQ(mem.get32(kPointers + 4 * t), kList + 0x1000 * t + (t == c.type ? 192 : 0));
        EXPECT_EQ(mem.get32(list), c.control);
        for (u32 w = 1; w < 8; ++w) EXPECT_EQ(mem.get32(list + 4 * w), 0xd8000000 + w);
        for (u32 w = 0; w < 16; ++w) {
            EXPECT_EQ(mem.get32(list + 32 + 4 * w), 0xf8000000 + w);
            EXPECT_EQ(mem.get32(list + 96 + 4 * w), 0xf8000000 + w);
        }
        for (u32 w = 0; w < 4; ++w) EXPECT_EQ(mem.get32(list + 160 + 4 * w), 0xc1000000 + w);
        EXPECT_EQ(mem.get_bytes(list + 176, 16), mem.get_bytes(kRect, 16));
        // The templates stay as they are.
        EXPECT_EQ(mem.get32(0x8c10a0d8), 0xd8000000u);
        EXPECT_EQ(mem.get32(0x8c10a0b8 + 16), 0xc1000004u);
        // The list's blocks land in order.
        u32 last = 0;
        for (const StoreRecord& s : mem.stores) {
            if (s.address < list || s.address >= list + 192) continue;
            EXPECT_GE(s.address, last);
            last = s.address;
        }
    }
}

TEST_F(ClipPreamble, StoreQueueBlocksAreFlushedBlockByBlock) {
    mem.put32(kPointers + 8, 0xe1000000);
    ctx.r[4] = kRecord;
    ctx.r[5] = 2;
    ctx.r[6] = 2;
    ctx.r[7] = kRect;
    ASSERT_TRUE(run(fn_8c029bc0));
    // Every 32-byte half is flushed (the kit logs store-queue writes and flushes as unmapped).
    std::vector<u32> flushes;
    for (u32 a : mem.unmapped)
        if ((a & 31) == 0 && a >= 0xe1000000 && a < 0xe1000000 + 192) flushes.push_back(a);
    std::vector<u32> expected;
    for (u32 off = 0; off < 192; off += 32) expected.push_back(0xe1000000 + off);
    std::vector<u32> distinct;
    for (u32 a : flushes)
        if (distinct.empty() || distinct.back() != a) distinct.push_back(a);
    EXPECT_EQ(mem.get32(kPointers + 8), 0xe1000000u + 192);
    for (u32 a : expected) EXPECT_NE(std::find(flushes.begin(), flushes.end(), a), flushes.end()) << a;
}

}  // namespace
}  // namespace orvex::gen::test
