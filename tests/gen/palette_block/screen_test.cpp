// The palette inspection screen: cursor moves, a colour set applied to the selected fighter,
// the text line and the grids of swatches.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/palette_block.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/palette_screen.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace pb = palette_block;
constexpr u32 kInput = 0x8c07a52a, kChoice = 0x8c060934, kPrint = 0x8c0fc934, kLoad = 0x8c0bd75e;
constexpr u32 kSets = 0x8c0cf258, kFree = 0x8c0beb70, kText = 0x8c0c8774, kGrid = 0x8c0d0094;
constexpr u32 kRect = 0x8c0cffa8, kStrip = 0x8c013554;
constexpr u32 kTask = 0x8c300000, kWork = 0x8c300100, kFile = 0x8c400000;

class PaletteScreen : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + task::kData, kWork);
        mem.put32(0x8c35ab3c, 0x80);
        for (u32 a : {kPrint, kSets, kFree, kText, kGrid}) stubs.stub(a);
    }
    void step(u32 input, u32 choice, u32 file = kFile) {
        stubs.calls.clear();
        stubs.stub(kInput, returns(input));
        stubs.stub(kChoice, returns(choice));
        stubs.stub(kLoad, returns(file));
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0d0206));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
    s8 side() const { return s8(mem.get8(kWork)); }
    s16 slot() const { return s16(mem.get16(kWork + 2)); }
};

TEST_F(PaletteScreen, CursorMovesAndWraps) {
    struct Case {
        s8 side;
        s16 slot;
        u32 input;
        s8 side_after;
        s16 slot_after;
    };
    const Case cases[] = {
        {0, 0, 0x1, 3, 0}, {3, 0, 0x2, 0, 0}, {1, 0, 0x4, 1, 2}, {1, 2, 0x8, 1, 0},
        {0, 1, 0x3, 0, 1}, {2, 1, 0xf, 2, 1}, {2, 1, 0x10006, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        mem.put8(kWork, u8(c.side));
        mem.put16(kWork + 2, u16(c.slot));
        step(c.input, 0xffffffff);
        EXPECT_EQ(side(), c.side_after);
        EXPECT_EQ(slot(), c.slot_after);
        const auto grid = stubs.calls_to(kGrid);
        ASSERT_EQ(grid.size(), 1u);
        EXPECT_EQ(grid[0].r[0], 10u);
        EXPECT_EQ(grid[0].r[1], 128u);
        EXPECT_EQ(grid[0].r[2], u32(c.side_after * 3 + c.slot_after));
        EXPECT_TRUE(stubs.calls_to(kLoad).empty());
    }
}

TEST_F(PaletteScreen, DisabledDoesNothing) {
    mem.put32(0x8c35ab3c, 0x7f);
    mem.put8(kWork, 2);
    step(0x1, 4);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(side(), 2);
}

TEST_F(PaletteScreen, ColourSetAppliedToTheSelectedFighter) {
    mem.put8(kWork, 3);
    mem.put16(kWork + 2, 2);
    const u32 slot = player::team_slot(3, 2);
    mem.put8(slot + player::kSlotCharId, 0x91);
    mem.put8(slot + player::kSlotColor, 1);
    step(0, 7);
    const auto prints = stubs.calls_to(kPrint);
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].stack[0], 0x8c111ef0u);
    EXPECT_EQ(prints[0].stack[1], 0x91u);
    EXPECT_EQ(stubs.calls_to(kLoad)[0].r[0], prints[0].r[0]);
    EXPECT_EQ(mem.get8(slot + player::kSlotColor), 7);
    EXPECT_EQ(mem.get8(slot + player::kSlotColorCopy), 7);
    const auto sets = stubs.calls_to(kSets);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].r[0], kFile);
    EXPECT_EQ(sets[0].r[1], 11u);
    EXPECT_EQ(sets[0].r[2], 7u);
    EXPECT_EQ(sets[0].r[3], 7u);
    const auto frees = stubs.calls_to(kFree);
    ASSERT_EQ(frees.size(), 1u);
    EXPECT_EQ(mem.get32(frees[0].r[0]), kFile);  // the frame word holding the file
    // The text line shows the new set.
    EXPECT_EQ(prints[1].stack[0], 0x8c111f08u);
    EXPECT_EQ(prints[1].stack[1], 3u);
    EXPECT_EQ(prints[1].stack[2], 2u);
    EXPECT_EQ(prints[1].stack[3], 7u);
    const auto text = stubs.calls_to(kText);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].stack[0], 2u);
    EXPECT_EQ(text[0].stack[1], 6u);
    EXPECT_EQ(text[0].stack[2], prints[1].r[0]);
}

TEST_F(PaletteScreen, FileThatDoesNotLoadChangesNothing) {
    const u32 slot = player::team_slot(0, 0);
    mem.put8(slot + player::kSlotColor, 2);
    mem.put8(slot + player::kSlotColorCopy, 3);
    step(0, 5, 0);
    EXPECT_EQ(mem.get8(slot + player::kSlotColor), 2);
    EXPECT_EQ(mem.get8(slot + player::kSlotColorCopy), 3);
    EXPECT_TRUE(stubs.calls_to(kSets).empty());
    EXPECT_TRUE(stubs.calls_to(kFree).empty());
    EXPECT_EQ(stubs.calls_to(kGrid).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kPrint)[1].stack[3], 2u);
}

class PaletteGrid : public GuestTest {};

TEST_F(PaletteGrid, SwatchesOfBothBlocksInOrder) {
    stubs.stub(kRect);
    const u32 k = 11;
    for (u32 i = 0; i < 256; ++i) {
        mem.put16(pb::kFighterPalettes + 2 * (256 * k + i), u16(0x8000 | i * 0x51));
        mem.put16(pb::kFighterPalettes + 2 * (256 * k + i + 3072), 0x3def);
    }
    fill_registers();
    ctx.r[4] = 10;
    ctx.r[5] = 128;
    ctx.r[6] = k;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0d0094));
    for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    ASSERT_EQ(stubs.calls.size(), 512u);
    for (u32 row = 0; row < 16; ++row)
        for (u32 col = 0; col < 16; ++col) {
            const StubCall& p = stubs.calls[2 * (16 * row + col)];
            const StubCall& a = stubs.calls[2 * (16 * row + col) + 1];
            EXPECT_EQ(p.r[0], 10 + 8 * col);
            EXPECT_EQ(p.r[1], 128 + 8 * row);
            EXPECT_EQ(p.r[2], 8u);
            EXPECT_EQ(p.r[3], 8u);
            const u32 c = 0x8000 | (16 * row + col) * 0x51 & 0xffff;
            EXPECT_EQ(p.stack[0], 0xff000000u | ((c >> 7) & 0xf8) << 16 | ((c >> 2) & 0xf8) << 8 |
                                      ((c << 3) & 0xf8));
            EXPECT_EQ(a.r[1], 128 + 8 * row + 136);
            EXPECT_EQ(a.stack[0], 0xff787878u);
        }
}

TEST_F(PaletteGrid, RectangleVertices) {
    stubs.stub(kStrip);
    mem.put_float(0x8c0d002c, 0.5f);
    fill_registers();
    ctx.r[4] = u32(-3);
    ctx.r[5] = 20;
    ctx.r[6] = 8;
    ctx.r[7] = 6;
    ctx.r[15] -= 4;
    mem.put32(ctx.r[15], 0xff102030);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0cffa8));
    EXPECT_EQ(ctx.r[15], before.r[15]);
    ASSERT_EQ(stubs.calls.size(), 1u);
    const u32 v = stubs.calls[0].r[0];
    EXPECT_EQ(stubs.calls[0].r[1], 4u);
    EXPECT_EQ(stubs.calls[0].r[2], 1u);
    const float want[4][2] = {{-3, 20}, {-3, 26}, {5, 20}, {5, 26}};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(mem.get_float(v + 16 * i), want[i][0]);
        EXPECT_EQ(mem.get_float(v + 16 * i + 4), want[i][1]);
        EXPECT_EQ(mem.get_float(v + 16 * i + 8), 0.5f);
        EXPECT_EQ(mem.get32(v + 16 * i + 12), 0xff102030u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
