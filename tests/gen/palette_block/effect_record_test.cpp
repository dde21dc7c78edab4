// The PaletteEffectRecord helpers: base rows, the reset and the request-cell store, with their
// 12-byte frames and the request store's 12 cycles.
#include <gtest/gtest.h>

#include "gen/records/palette_block.h"
#include "gen/tavun_part_12/palette_records.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace pb = palette_block;
constexpr u32 kRecord = 0x8c300000;

class EffectRecord : public GuestTest {};

TEST_F(EffectRecord, BaseRowFromSideAndSlot) {
    struct Case {
        u32 descriptor, row;
    };
    const Case cases[] = {
        {0x00, 2}, {0x04, 20}, {0x10, 8}, {0x20, 14}, {0x24, 32}, {0x3c, 74},
        {0xffffffc3, 2}, {0x8124, 32}, {0x1ab, 2 + 18 * 2 + 6 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = c.descriptor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cf0d8));
        EXPECT_EQ(ctx.r[0], c.row);
        ASSERT_EQ(mem.stores.size(), 3u);
        EXPECT_EQ(mem.stores[0].address, before.r[15] - 4);
        EXPECT_EQ(mem.stores[0].value, c.descriptor);
        EXPECT_EQ(mem.stores[1].value, (c.descriptor >> 2) & 3);
        EXPECT_EQ(mem.stores[2].address, before.r[15] - 12);
        EXPECT_EQ(mem.stores[2].value, (c.descriptor >> 4) & 3);
        expect_kept(before, {0});
    }
}

TEST_F(EffectRecord, ResetKeepsTheFrameCount) {
    for (u32 i = 0; i < 20; ++i) mem.put8(kRecord + i, 0xaa);
    fill_registers();
    ctx.r[4] = kRecord;
    ctx.r[5] = 0x1234;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0cf110));
    EXPECT_EQ(ctx.r[0], 1u);
    const std::vector<u8> want = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x34, 0, 0, 0xaa, 0xaa};
    EXPECT_EQ(mem.get_bytes(kRecord, 17), want);
    // Record stores in their order, the frame words between them.
    std::vector<std::pair<u32, u32>> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kRecord && s.address < kRecord + 16) order.push_back({s.address - kRecord, s.size});
    const std::vector<std::pair<u32, u32>> want_order = {{12, 1}, {6, 2}, {8, 2}, {0, 2}, {2, 2},
                                                         {4, 2}, {13, 1}, {14, 1}, {10, 2}};
    EXPECT_EQ(order, want_order);
    EXPECT_EQ(mem.get32(before.r[15] - 12), 3u);  // the cell index ends at 3
    expect_kept(before, {0});
}

TEST_F(EffectRecord, RequestCellStore) {
    struct Case {
        u32 index, value;
        u32 at;
        u16 stored;
    };
    const Case cases[] = {{0, 0x17, 0, 0x17}, {2, 0x12345, 4, 0x2345}, {1, 0xffff, 2, 0xffff},
                          {0xffffffff, 7, u32(-2), 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        for (u32 i = 0; i < 8; ++i) mem.put8(kRecord - 4 + i, 0xaa);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kRecord;
        ctx.r[5] = c.index;
        ctx.r[6] = c.value;
        const sh4::Ctx before = regs();
        EXPECT_EQ(run_cycles(fn_8c0cf610), 12u);
        EXPECT_EQ(ctx.r[0], kRecord);
        EXPECT_EQ(mem.get16(kRecord + c.at), c.stored);
        ASSERT_EQ(mem.stores.size(), 4u);
        EXPECT_EQ(mem.stores[0].address, before.r[15] - 4);
        EXPECT_EQ(mem.stores[0].value, kRecord);
        EXPECT_EQ(mem.stores[1].value, c.index);
        EXPECT_EQ(mem.stores[2].address, before.r[15] - 12);
        EXPECT_EQ(mem.stores[2].value, c.value);
        EXPECT_EQ(mem.stores[3].address, kRecord + c.at);
        EXPECT_EQ(mem.stores[3].size, 2u);
        expect_kept(before, {0});
    }
}

}  // namespace
}  // namespace orvex::gen::test
