// The render-context table: start-up and node routines, the reset, allocation with its
// register records, release, the header's tile orders and the register record pool.
#include <gtest/gtest.h>

#include "gen/records/gfx_context.h"
#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/gfx_ctx_table.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace gfx_context;
namespace image = gfx_display_image;

constexpr u32 kRejected = 0xeeee;
constexpr u32 kOut = 0x8c310000;
constexpr u32 kTileMap = 0x8c320000;

u32 entry(u32 i) { return kTable + kTableEntries + kSize * i; }
u32 regs_record(u32 i) { return kTable + kTableRegsPool + kRegsSize * i; }

class ContextTable : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        fill_registers();
    }
    // The table after a reset, with nothing allocated.
    void reset_table() {
        mem.record(kTable).word(kTableBytes, kTableSize).word(kTableUsedMask, 0).word(kTableUsedCount, 0)
            .word(kTableCount, 4).word(kTableRegsUsedMask, 0).word(kTableRegsUsedCount, 0);
        for (u32 i = 0; i < 4; ++i) mem.put32(entry(i), i);
        mem.record(image::kBase).word(image::kYCoeff, 0x80ff).word(image::kScalerCtl, 0x00020400);
    }
    // Allocation into kOut with area base, size and the scaling flag as stack word 0.
    u32 allocate(u32 table, u32 base, u32 size, u32 hscale) {
        fill_registers();
        ctx.r[4] = table;
        ctx.r[5] = kOut;
        ctx.r[6] = base;
        ctx.r[7] = size;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], hscale);
        mem.put32(kOut, 0x12345678);
        EXPECT_TRUE(run(fn_8c045b40));
        ctx.r[15] += 4;
        return ctx.r[0];
    }
    u32 release(u32 table, u32 context) {
        fill_registers();
        ctx.r[4] = table;
        ctx.r[5] = context;
        EXPECT_TRUE(run(fn_8c045c00));
        return ctx.r[0];
    }
    u32 word(u32 offset) const { return mem.get32(kTable + offset); }
};

TEST_F(ContextTable, TableCheck) {
    for (u32 address : {kTable, kTable + 1, 0u, entry(0)}) {
        fill_registers();
        ctx.r[4] = address;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0459c0));
        const u32 ok = address == kTable;
        EXPECT_EQ(ctx.r[0], ok);
        EXPECT_EQ(ctx.r[4], ok);
        EXPECT_EQ(ctx.t, ok);
        EXPECT_EQ(ctx.r[5], kTable);
        expect_kept(before, {0, 4, 5});
    }
}

TEST_F(ContextTable, StartUpAttachesTheNodeAndResetsThroughIt) {
    constexpr u32 kAttach = 0x8c0ff100;
    mem.put32(0x8c15b164 + 20, kAttach);
    // The driver block's attach: records the state, then calls the node's attach routine.
    stubs.stub(kAttach, {.action = [](sh4::Ctx& c, Memory& m) {
                             m.write32(c.r[5] + 8, c.r[6]);
                             c.r[0] = 0;
                         }});
    mem.put32(entry(2) + 4, 0x77);
    mem.record(kTable).word(kTableUsedMask, 0xf).word(kTableUsedCount, 4).word(kTableRegsUsedMask, 0x3)
        .word(kTableLastVscale, 0x400);
    ctx.r[4] = kOut;
    ASSERT_TRUE(run(fn_8c045a9e));
    EXPECT_EQ(mem.get32(kOut), kTable);
    EXPECT_EQ(mem.get32(kTableNode + 12), 0x8c045a60u);
    const std::vector<StubCall> calls = stubs.calls_to(kAttach);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r[0], 0x8c15b164u);
    EXPECT_EQ(calls[0].r[1], kTableNode);
    EXPECT_EQ(calls[0].r[2], kTable);
    EXPECT_EQ(calls[0].pr, kCallerPr);  // a tail transfer

    // The node's attach routine: the detach routine, then the reset in its order.
    mem.clear_logs();
    fill_registers();
    ctx.r[4] = kTableNode;
    ASSERT_TRUE(run(fn_8c045a60));
    EXPECT_EQ(ctx.r[0], 0u);
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores) order.push_back(s.address);
    EXPECT_EQ(order, (std::vector<u32>{kTableNode + 20, kTable, kTable + 4, kTable + 8, kTable + 16,
                                       kTable + 20, kTable + 12, entry(0), entry(1), entry(2),
                                       entry(3)}));
    EXPECT_EQ(word(kTableBytes), 952u);
    EXPECT_EQ(word(kTableUsedMask), 0u);
    EXPECT_EQ(word(kTableUsedCount), 0u);
    EXPECT_EQ(word(kTableCount), 4u);
    EXPECT_EQ(word(kTableColumnOrder), 0x8c0459cau);
    EXPECT_EQ(word(kTableRowOrder), 0x8c0459e4u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get32(entry(i)), i);
    EXPECT_EQ(mem.get32(kTableNode + 20), 0x8c0459feu);
    // What the reset leaves alone.
    EXPECT_EQ(mem.get32(entry(2) + 4), 0x77u);
    EXPECT_EQ(word(kTableRegsUsedMask), 3u);
    EXPECT_EQ(word(kTableLastVscale), 0x400u);

    // The detach routine resets again.
    mem.put32(kTable + kTableUsedMask, 5);
    mem.put32(entry(3), 9);
    fill_registers();
    ctx.r[4] = kTableNode;
    ASSERT_TRUE(run(fn_8c0459fe));
    EXPECT_EQ(word(kTableUsedMask), 0u);
    EXPECT_EQ(mem.get32(entry(3)), 3u);
}

TEST_F(ContextTable, AllocationTakesTheLowestFreeEntry) {
    reset_table();
    const u32 expected[] = {0x8c15b1d4, 0x8c15b260, 0x8c15b2ec, 0x8c15b378};
    for (u32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(allocate(kTable, 0x100000 * (i + 1), 0x80000, i & 1), 0u);
        EXPECT_EQ(mem.get32(kOut), expected[i]);
        EXPECT_EQ(mem.get32(expected[i] + kRegs), regs_record(i));
        EXPECT_EQ(mem.get32(regs_record(i) + kRegsSlotIndex), i);
        EXPECT_EQ(mem.get32(expected[i] + kAreaBase), 0x100000 * (i + 1));
        EXPECT_EQ(mem.get32(expected[i] + kAreaSize), 0x80000u);
        EXPECT_EQ(mem.get32(regs_record(i) + kRegsYCoeff), 0x80ffu);
        EXPECT_EQ(mem.get32(regs_record(i) + kRegsHscale), i & 1);
        EXPECT_EQ(mem.get32(regs_record(i) + kRegsScaler), (i & 1) ? 0x00030400u : 0x00020400u);
    }
    EXPECT_EQ(word(kTableUsedMask), 0xfu);
    EXPECT_EQ(word(kTableUsedCount), 4u);
    EXPECT_EQ(word(kTableRegsUsedCount), 4u);
    // A fifth: refused, with 0 in the out word.
    EXPECT_EQ(allocate(kTable, 0, 0, 0), kRejected);
    EXPECT_EQ(mem.get32(kOut), 0u);
    // Entry 1 released, then taken again.
    EXPECT_EQ(release(kTable, entry(1)), 0u);
    EXPECT_EQ(word(kTableUsedMask), 0xdu);
    EXPECT_EQ(word(kTableRegsUsedMask), 0xdu);
    EXPECT_EQ(mem.get32(entry(1) + kAreaSize), 0u);
    EXPECT_EQ(mem.get32(entry(1) + kParamBase), 0u);
    EXPECT_EQ(mem.get32(entry(1) + kAreaBase), 0x200000u);
    EXPECT_EQ(allocate(kTable, 0x500000, 0x1000, 0), 0u);
    EXPECT_EQ(mem.get32(kOut), entry(1));
    EXPECT_EQ(mem.get32(entry(1) + kRegs), regs_record(1));
}

TEST_F(ContextTable, AllocationRefusals) {
    struct Case {
        const char* name;
        u32 table, used_mask, used_count;
    };
    const Case cases[] = {
        {"wrong table", kTable + 4, 0, 0},
        {"count full", kTable, 0, 4},
        {"all bits taken", kTable, 0xf, 2},  // the bound 4 is fixed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_table();
        mem.record(kTable).word(kTableUsedMask, c.used_mask).word(kTableUsedCount, c.used_count);
        mem.clear_logs();
        EXPECT_EQ(allocate(c.table, 0, 0, 0), kRejected);
        EXPECT_EQ(mem.get32(kOut), 0u);
        std::vector<u32> outside;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64 || s.address >= kStackTop) outside.push_back(s.address);
        EXPECT_EQ(outside, (std::vector<u32>{kOut}));
        EXPECT_EQ(word(kTableUsedMask), c.used_mask);
    }
    // A refused register record keeps the entry taken.
    reset_table();
    stubs.stub(0x8c0536c2, returns(kRejected));
    EXPECT_EQ(allocate(kTable, 0, 0, 0), kRejected);
    EXPECT_EQ(word(kTableUsedMask), 1u);
    EXPECT_EQ(word(kTableUsedCount), 1u);
    EXPECT_EQ(mem.get32(kOut), 0u);
}

TEST_F(ContextTable, ReleaseTwiceLowersTheCountOnce) {
    reset_table();
    ASSERT_EQ(allocate(kTable, 0x100000, 0x80000, 0), 0u);
    ASSERT_EQ(allocate(kTable, 0x200000, 0x80000, 0), 0u);
    EXPECT_EQ(release(kTable, entry(0)), 0u);
    EXPECT_EQ(release(kTable, entry(0)), 0u);
    EXPECT_EQ(word(kTableUsedCount), 1u);
    EXPECT_EQ(word(kTableUsedMask), 2u);
    EXPECT_EQ(word(kTableRegsUsedCount), 0u);  // lowered twice
    // Refusals change nothing.
    for (auto [table, context] : {std::pair{kTable + 1, entry(1)}, std::pair{kTable, entry(1) + 4}}) {
        mem.clear_logs();
        EXPECT_EQ(release(table, context), kRejected);
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
    }
    EXPECT_EQ(word(kTableUsedMask), 2u);
}

TEST_F(ContextTable, TileOrders) {
    struct Case {
        sh4::GuestFn fn;
        u32 index, columns, rows;
        u32 column, row;
    };
    const Case cases[] = {
        {fn_8c0459e4, 21, 20, 15, 1, 1}, {fn_8c0459e4, 0, 20, 15, 0, 0}, {fn_8c0459e4, 299, 20, 15, 19, 14},
        {fn_8c0459ca, 16, 20, 15, 1, 1}, {fn_8c0459ca, 14, 20, 15, 0, 14}, {fn_8c0459ca, 299, 20, 15, 19, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        mem.record(kTileMap).word(0, c.index).word(12, c.columns).word(16, c.rows);
        fill_registers();
        ctx.r[4] = kTileMap;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get32(kTileMap + 4), c.column);
        EXPECT_EQ(mem.get32(kTileMap + 8), c.row);
        EXPECT_EQ(ctx.r[0], c.row);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[4], before.r[4]);
    }
}

TEST_F(ContextTable, RegisterRecordPool) {
    mem.record(kTable).word(kTableRegsUsedMask, 0).word(kTableRegsUsedCount, 0);
    const auto take = [&]() {
        fill_registers();
        ctx.r[4] = kTable;
        ctx.r[5] = kOut;
        mem.put32(kOut, 0);
        EXPECT_TRUE(run(fn_8c0536c2));
        EXPECT_EQ(ctx.r[0], 0u);
        return mem.get32(kOut);
    };
    const auto give_back = [&](u32 address) {
        fill_registers();
        ctx.r[4] = address;
        EXPECT_TRUE(run(fn_8c05375c));
        return ctx.r[0];
    };
    EXPECT_EQ(take(), 0x8c15b410u);
    EXPECT_EQ(take(), 0x8c15b410u + 44);
    for (u32 i = 2; i < 8; ++i) EXPECT_EQ(take(), regs_record(i));
    EXPECT_EQ(mem.get32(regs_record(7)), 7u);
    EXPECT_EQ(word(kTableRegsUsedCount), 8u);
    // Full: 0 and nothing stored.
    EXPECT_EQ(take(), 0u);
    EXPECT_EQ(word(kTableRegsUsedCount), 8u);
    // Record 3 again, whatever higher ones are taken.
    EXPECT_EQ(give_back(regs_record(3)), 0u);
    EXPECT_EQ(take(), regs_record(3));
    // Twice lowers the count twice; inside a record is refused.
    EXPECT_EQ(give_back(regs_record(5)), 0u);
    EXPECT_EQ(give_back(regs_record(5)), 0u);
    EXPECT_EQ(word(kTableRegsUsedCount), 6u);
    EXPECT_EQ(word(kTableRegsUsedMask), 0xdfu);
    EXPECT_EQ(give_back(regs_record(0) + 2), kRejected);
    EXPECT_EQ(give_back(regs_record(8)), kRejected);
    EXPECT_EQ(word(kTableRegsUsedCount), 6u);
    // A null table is refused.
    fill_registers();
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c0536c2));
    EXPECT_EQ(ctx.r[0], kRejected);
}

TEST_F(ContextTable, RecordCheckComparesAllEight) {
    for (u32 i = 0; i < 9; ++i) {
        fill_registers();
        ctx.r[4] = regs_record(i);
        const u64 start = ctx.cycles;
        ASSERT_TRUE(run(fn_8c0536a0));
        EXPECT_EQ(ctx.r[0], i < 8 ? 1u : 0u);
        EXPECT_EQ(ctx.cycles - start, 1u + 7 + 2);  // entry, seven loop heads, return
    }
}

}  // namespace
}  // namespace orvex::gen::test
