// Cell strips: appends by read-back and by copy, blank runs, the strip texture ring and reused
// linked entries, and the flush's closing blank cell, registration and drawing.
#include <gtest/gtest.h>

#include "gen/records/sprite_object.h"
#include "gen/records/tile_strip.h"
#include "gen/tavun_part_08/cell_strips.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace tile_strip;

constexpr u32 kStrip = 0x8c300000;
constexpr u32 kSprite = 0x8c310000;
constexpr u32 kCharRecord = 0x8c320000;
constexpr u32 kCells = 0x8c330000;
constexpr u32 kSelectSet = 0x8c01306a;
constexpr u32 kReadback = 0x8c092aba;
constexpr u32 kRegister = 0x8c0923ec;
constexpr u32 kCopy = 0x8c022ac4;
constexpr u32 kStripDraw = 0x8c08db72;

class CellStrips : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kSelectSet, kReadback, kCopy, kStripDraw}) stubs.stub(a);
        stubs.stub(kRegister, returns(0));
        mem.put32(kSprite + sprite_object::kCharData, kCharRecord);
        mem.put32(kSprite + sprite_object::kTextureSet, 0x8c12b000);
        mem.put32(kCharRecord, kCells);
        mem.put32(kCellBlockCount, 10);
        mem.put32(kDrawStamp, 7);
        mem.put32(kStrip + kLinkedStamp, 0xffffffff);
    }
    void strip(u32 cell, u16 blanks, u8 linked) {
        mem.put32(kStrip + kCell, cell);
        mem.put16(kStrip + kBlankRun, blanks);
        mem.put8(kSprite + sprite_object::kLinked, linked);
    }
    u32 block(u32 k) const { return kCellBlockPool + 32 * k; }
};

TEST_F(CellStrips, AppendQueuesOrCopiesCells) {
    struct Case {
        const char* name;
        u32 cell;
        u16 blanks;
        u8 linked;
        u32 stamp;
        u32 char_data;
        u32 blocks;  // appended
    };
    const Case cases[] = {
        {"read back 0x25", 0x25, 0, 0, 0xffffffff, kCells, 1},
        {"read back three blanks", 0, 3, 0, 0xffffffff, kCells, 3},
        {"no blanks", 0, 0, 0, 0xffffffff, kCells, 0},
        {"negative blank run", 0, 0xffff, 0, 0xffffffff, kCells, 0},
        {"copy cell 5", 5, 0, 1, 0xffffffff, kCells, 1},
        {"copy two blanks", 0, 2, 1, 0xffffffff, kCells, 2},
        {"linked reuse", 5, 0, 1, 4, kCells, 0},
        {"cell data absent", 5, 0, 1, 0xffffffff, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        strip(c.cell, c.blanks, c.linked);
        mem.put32(kStrip + kLinkedStamp, c.stamp);
        mem.put32(kCharRecord, c.char_data);
        mem.put32(kCellBlockCount, 10);
        fill_registers();
        ctx.r[4] = kStrip;
        ctx.r[5] = kSprite;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c08e400));
        EXPECT_EQ(ctx.r[0], c.cell);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(mem.get32(kCellBlockCount), 10 + c.blocks);
        const auto reads = stubs.calls_to(kReadback);
        const auto copies = stubs.calls_to(kCopy);
        EXPECT_EQ(stubs.calls_to(kSelectSet).size(), c.linked ? 0u : 1u);
        EXPECT_EQ((c.linked ? copies : reads).size(), c.blocks);
        for (u32 k = 0; k < c.blocks; ++k) {
            if (c.linked) {
                EXPECT_EQ(copies[k].r[0], block(10 + k));
                EXPECT_EQ(copies[k].r[1], kCells + 32 * c.cell);
                EXPECT_EQ(copies[k].r[2], 1u);
            } else {
                EXPECT_EQ(reads[k].r[0], kCellTextureSet);
                EXPECT_EQ(reads[k].r[1], c.cell >> 4);
                EXPECT_EQ(reads[k].r[2], block(10 + k));
                EXPECT_EQ(reads[k].r[3], (c.cell & 15) * 32);
                EXPECT_EQ(reads[k].stack[0], 32u);
            }
        }
    }
}

TEST_F(CellStrips, RegisterTakesRingOrReusedEntries) {
    struct Case {
        const char* name;
        u8 linked;
        u32 stamp, base, draw_stamp;
        u32 entry, next_stamp, next_draw;
        u32 set;  // 0: nothing registered
    };
    const Case cases[] = {
        {"ring", 0, 0xffffffff, 0, 7, 7, 0xffffffff, 8, kStripTextureSet},
        {"ring wraps", 0, 0xffffffff, 0, 1023, 1023, 0xffffffff, 0, kStripTextureSet},
        {"linked, new", 1, 0xffffffff, 0, 7, 7, 0xffffffff, 8, 0x8c12b000},
        {"linked reuse", 1, 5, 0, 7, 5, 6, 7, 0},
        {"linked reuse wraps", 1, 1023, 100, 7, 1123, 0, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        strip(0, 1, c.linked);
        mem.put16(kStrip + kCellCount, 4);
        mem.put32(kStrip + kLinkedStamp, c.stamp);
        mem.put32(kStrip + kEntryBase, c.base);
        mem.put32(kDrawStamp, c.draw_stamp);
        fill_registers();
        ctx.r[4] = kSprite;
        ctx.r[5] = block(3);
        ctx.r[6] = kStrip;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c08e598));
        EXPECT_EQ(ctx.r[0], c.entry);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(mem.get32(kStrip + kLinkedStamp), c.next_stamp);
        EXPECT_EQ(mem.get32(kDrawStamp), c.next_draw);
        // The closing blank is taken back.
        EXPECT_EQ(mem.get16(kStrip + kCellCount), 3);
        EXPECT_EQ(mem.get16(kStrip + kBlankRun), 0);
        const auto regs = stubs.calls_to(kRegister);
        ASSERT_EQ(regs.size(), c.set ? 1u : 0u);
        if (c.set) {
            EXPECT_EQ(regs[0].r[0], c.set);
            EXPECT_EQ(regs[0].r[1], c.entry);
            EXPECT_EQ(regs[0].r[2], block(3));
            EXPECT_EQ(regs[0].r[3], 0u);
            EXPECT_EQ(regs[0].stack[0], 128u);
        }
    }
}

TEST_F(CellStrips, FlushClosesRegistersAndDraws) {
    stubs.allow(0x8c08e400);
    stubs.allow(0x8c08e598);
    struct Case {
        s16 cells, blanks;
        u32 closing_blocks;
        u32 bytes;
        s16 drawn_cells;
    };
    for (const Case& c : {Case{3, 0, 1, 128, 3}, Case{16, 0, 0, 512, 16}, Case{0, 0, 0, 0, 0},
                          Case{5, 4, 1, 192, 5}, Case{0, 1, 0, 0, -1}}) {
        SCOPED_TRACE(c.cells * 100 + c.blanks);
        stubs.calls.clear();
        strip(0x44, u16(c.blanks), 0);
        mem.put16(kStrip + kCellCount, u16(c.cells));
        mem.put32(kCellBlockCount, 10);
        mem.put32(kDrawStamp, 9);
        s16 cells_at_draw = 0x7777;
        StubResult draw;
        draw.r0 = 0x55;
        draw.action = [&cells_at_draw](sh4::Ctx& ctx2, Memory& m) {
            cells_at_draw = s16(m.read16(ctx2.r[4] + kCellCount));
        };
        stubs.stub(kStripDraw, draw);
        fill_registers();
        ctx.r[4] = kStrip;
        ctx.r[5] = kSprite;
        ctx.r[6] = block(2);
        ctx.r[7] = 6;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c08e6e4));
        EXPECT_EQ(ctx.r[0], 0x55u);
        EXPECT_EQ(mem.get32(kCellBlockCount), 10 + c.closing_blocks);
        const auto regs = stubs.calls_to(kRegister);
        ASSERT_EQ(regs.size(), 1u);
        EXPECT_EQ(regs[0].stack[0], c.bytes);
        EXPECT_EQ(regs[0].r[2], block(2));
        EXPECT_EQ(mem.get32(kStrip + kCell), 9u);
        EXPECT_EQ(mem.get32(kDrawStamp), 10u);
        const auto draws = stubs.calls_to(kStripDraw);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].r[0], kStrip);
        EXPECT_EQ(draws[0].r[1], 6u);
        EXPECT_EQ(cells_at_draw, c.drawn_cells);
        for (int n : {8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

TEST_F(CellStrips, VisibilityIsAlwaysYes) {
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c08e690));
    EXPECT_EQ(ctx.r[0], 1u);
    expect_kept(before, {0});
}

}  // namespace
}  // namespace orvex::gen::test
