// Flat rows and colour cycling of the palette block.
#include <gtest/gtest.h>

#include "gen/records/palette_block.h"
#include "gen/tavun_part_12/palette_records.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace pb = palette_block;

class PaletteBuffers : public GuestTest {
protected:
    u16 common(u32 row, u32 entry) const { return mem.get16(pb::kCommonPalette + 32 * row + 2 * entry); }
    void fill_common() {
        for (u32 row = 0; row < 32; ++row)
            for (u32 e = 0; e < 16; ++e) mem.put16(pb::kCommonPalette + 32 * row + 2 * e, u16(row << 8 | e));
    }
};

TEST_F(PaletteBuffers, FlatRowsTakeAlphaByEntry) {
    const u16 colours[6] = {0xffff, 0x0000, 0x7c00, 0x83e0, 0x001f, 0x1234};
    for (u32 i = 0; i < 6; ++i) mem.put16(pb::kFlatColourTable + 2 * i, colours[i]);
    mem.put32(pb::kControl, 0x11);
    mem.put16(pb::kFlatPalette + 192, 0x5555);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0cf1ca));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get32(pb::kControl), 0u);
    for (u32 i = 0; i < 6; ++i)
        for (u32 j = 0; j < 16; ++j)
            EXPECT_EQ(mem.get16(pb::kFlatPalette + 2 * (16 * i + j)),
                      j == 0 ? (colours[i] & 0x7fff) : (colours[i] | 0x8000))
                << i << " " << j;
    EXPECT_EQ(mem.get16(pb::kFlatPalette + 192), 0x5555);
    ASSERT_EQ(mem.stores.size(), 97u);
    EXPECT_EQ(mem.stores[0].address, pb::kControl);
    for (u32 n = 0; n < 96; ++n) EXPECT_EQ(mem.stores[1 + n].address, pb::kFlatPalette + 2 * n);
    expect_kept(before, {0, 1, 2, 3});
}

TEST_F(PaletteBuffers, CyclingCountsThenRotates) {
    struct Case {
        const char* name;
        u32 control;
        s32 counter;
        s32 after;
        bool rotates;
    };
    const Case cases[] = {
        {"paused", 1, 3, 3, false},       {"paused past four", 3, 9, 9, false},
        {"counts from 0", 0, 0, 1, false}, {"counts from 3", 2, 3, 4, false},
        {"negative counts", 0, -7, -6, false}, {"rotates at 4", 0, 4, 1, true},
        {"rotates above 4", 0, 7, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_common();
        mem.put32(pb::kControl, c.control);
        mem.put32(pb::kCycleCounter, u32(c.counter));
        mem.clear_logs();
        fill_registers();
        ASSERT_TRUE(run(fn_8c0cf4da));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(s32(mem.get32(pb::kCycleCounter)), c.after);
        for (u32 row = 0; row < 32; ++row) {
            EXPECT_EQ(common(row, 0), row << 8);
            for (u32 e = 1; e < 16; ++e) {
                const u32 from = c.rotates && row < 16 ? (e == 15 ? 1 : e + 1) : e;
                EXPECT_EQ(common(row, e), row << 8 | from) << row << " " << e;
            }
        }
        if (c.rotates) {
            // Counter cleared, then incremented: the last two stores.
            const std::size_t n = mem.stores.size();
            ASSERT_EQ(n, 16u * 15 + 2);
            EXPECT_EQ(mem.stores[n - 2].value, 0u);
            EXPECT_EQ(mem.stores[n - 1].value, 1u);
        }
    }
}

TEST_F(PaletteBuffers, FifteenRotationsRestoreTheRows) {
    fill_common();
    mem.put32(pb::kControl, 0);
    mem.put32(pb::kCycleCounter, 4);
    for (int n = 0; n < 15; ++n) {
        ASSERT_TRUE(run(fn_8c0cf4da));
        mem.put32(pb::kCycleCounter, 4);
    }
    for (u32 row = 0; row < 16; ++row)
        for (u32 e = 0; e < 16; ++e) EXPECT_EQ(common(row, e), row << 8 | e);
}

TEST_F(PaletteBuffers, FirstRotationOnTheFifthCall) {
    fill_common();
    mem.put32(pb::kControl, 0);
    mem.put32(pb::kCycleCounter, 0);
    for (int n = 1; n <= 9; ++n) {
        ASSERT_TRUE(run(fn_8c0cf4da));
        const bool rotated = common(0, 1) != 1;
        EXPECT_EQ(rotated, n >= 5) << n;
        if (n == 9) EXPECT_EQ(common(0, 1), 3);  // the second rotation on the ninth call
    }
}

}  // namespace
}  // namespace orvex::gen::test
