// Debug settings screen: off resets the mode and grid cursor only; list cursor and value steps
// with their wrap to the other bound; the grid cursor and cells; bit 13's mode switches; the
// settings applied (players' control, entry 11 before 10); and the text calls of a frame.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/debug_flags.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/debug_settings.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSettings = 0x8c12c9cc;
constexpr u32 kGridCursor = 0x8c12ca16;
constexpr u32 kMode = 0x8c35ab7c;
constexpr u32 kGrid = 0x8c35ab50;
constexpr u32 kInput = 0x8c07a52a;
constexpr u32 kSetColour = 0x8c01386e;
constexpr u32 kText = 0x8c01401c;

u32 value(u32 e) { return kSettings + 2 + 6 * e; }

class DebugSettings : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        StubResult copy;  // the word block move
        copy.action = [this](sh4::Ctx& c, Memory&) {
            for (u32 i = 0; i < c.r[0]; i += 4) mem.put32(c.r[1] + i, mem.get32(c.r[2] + i));
        };
        stubs.stub(0x8c0fc4f4, copy);
        stubs.allow(0x8c0fc658);
        stubs.stub(kSetColour);
        stubs.stub(kText);
        mem.put32(0x8c1118a0, 0x8c1118f0);
        mem.put32(0x8c1118a4, 0x8c1118f8);
        for (u32 e = 0; e < 12; ++e) {
            mem.put16(value(e), 0);
            mem.put16(value(e) + 2, 0);
            mem.put16(value(e) + 4, e < 3 || e == 8 ? 20 : 1);
        }
        mem.put32(debug_flags::kWord1, debug_flags::kSettingsScreen);
    }
    void frame(u32 input) {
        stubs.stub(kInput, returns(input));
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0b9c2c));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
};

TEST_F(DebugSettings, OffResetsModeAndGridCursorOnly) {
    mem.put32(debug_flags::kWord1, ~debug_flags::kSettingsScreen);
    mem.put32(kMode, 1);
    mem.put8(kGridCursor, 9);
    mem.put8(kSettings, 5);
    mem.clear_logs();
    frame(0x2003);
    EXPECT_EQ(mem.get32(kMode), 0u);
    EXPECT_EQ(mem.get8(kGridCursor), 0);
    EXPECT_EQ(mem.get8(kSettings), 5);
    for (const StubCall& c : stubs.calls) EXPECT_NE(c.target, kText);
    for (const StoreRecord& s : mem.stores)
        EXPECT_TRUE(s.address == kMode || s.address == kGridCursor || s.address >= kStackTop - 0x40);
}

TEST_F(DebugSettings, ListCursorAndValueSteps) {
    struct Case {
        u8 cursor;
        s16 v;
        u32 input;
        u8 cursor_after;
        s16 v_after;  // of the entry under the cursor after the move
    };
    const Case cases[] = {
        {0, 0, 0x1, 11, 0},      {11, 0, 0x2, 0, 0},       {0, 0, 0x3, 0, 0},
        {2, 0, 0x100, 2, 20},    {2, 20, 0x200, 2, 0},     {2, 18, 0x1000, 2, 0},
        {2, 3, 0x800, 2, 20},    {2, 7, 0x300, 2, 7},      {8, 5, 0x200, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.cursor) << " " << c.input);
        mem.put8(kSettings, c.cursor);
        mem.put32(kMode, 0);
        mem.put16(value(c.cursor_after), u16(c.v));
        frame(c.input);
        EXPECT_EQ(mem.get8(kSettings), c.cursor_after);
        EXPECT_EQ(s16(mem.get16(value(c.cursor_after))), c.v_after);
    }
    mem.put8(kSettings, 11);
    frame(0x2000);
    EXPECT_EQ(mem.get32(kMode), 1u);
    mem.put32(kMode, 0);
    mem.put8(kSettings, 10);
    frame(0x2000);
    EXPECT_EQ(mem.get32(kMode), 0u);
}

TEST_F(DebugSettings, GridCursorAndCells) {
    struct Case {
        u8 cursor;
        u32 input;
        u8 cursor_after, cell_before, cell_after;
    };
    const Case cases[] = {
        {0, 0x4, 31, 0, 0},  {31, 0x8, 0, 0, 0},   {3, 0x1, 27, 0, 0},
        {29, 0x2, 5, 0, 0},  {7, 0x100, 7, 0, 255}, {7, 0x1000, 7, 250, 10},
    };
    for (const Case& c : cases) {
        mem.put32(kMode, 1);
        mem.put8(kSettings, 4);
        mem.put8(kGridCursor, c.cursor);
        mem.put8(kGrid + c.cursor_after, c.cell_before);
        frame(c.input);
        EXPECT_EQ(mem.get8(kGridCursor), c.cursor_after);
        EXPECT_EQ(mem.get8(kGrid + c.cursor_after), c.cell_after);
        EXPECT_EQ(mem.get8(kSettings), 4);
    }
    frame(0x2000);
    EXPECT_EQ(mem.get32(kMode), 0u);
}

TEST_F(DebugSettings, SettingsAppliedAndDrawn) {
    mem.put8(kSettings, 5);  // a cursor on an entry whose value stays in range
    mem.put16(value(0), 0x0105);
    mem.put16(value(2), 9);
    mem.put16(value(3), 1);   // player 1 by the computer
    mem.put16(value(4), 0);   // player 2 by a person
    mem.put16(value(7), 0xffff);
    mem.put16(value(10), 1);
    mem.put16(value(11), 0);
    mem.put8(0x8c27cb5d, 0x05);
    for (u32 p = 0; p < 4; ++p)
        for (u32 j = 0; j < 3; ++j) mem.put32(player::record(p) + player::kFighterContext + 4 * j, 0);
    mem.put32(player::record(0) + player::kFighterContext + 8, 0x8c190000);
    mem.put32(0x8c190000 + task::kData, 0x8c200000);
    mem.put32(0x8c200000 + actor::kDescriptor, 0x1134);
    mem.put32(player::record(1) + player::kFighterContext, 0x8c190100);
    mem.put32(0x8c190100 + task::kData, 0x8c201000);
    mem.put32(0x8c201000 + actor::kDescriptor, 0x0204);
    mem.put8(player::record(2) + 0x0a, 7);
    mem.clear_logs();
    frame(0);
    EXPECT_EQ(mem.get8(0x8c131e29), 5);
    EXPECT_EQ(mem.get16(0x8c131e2c), 90);
    EXPECT_EQ(mem.get32(0x8c200000 + actor::kDescriptor), 0x1234u);
    EXPECT_EQ(mem.get8(player::record(0) + 0x0a), 2);
    EXPECT_EQ(mem.get32(0x8c201000 + actor::kDescriptor), 0x0104u);
    EXPECT_EQ(mem.get8(player::record(1) + 0x0a), 1);
    EXPECT_EQ(mem.get8(player::record(2) + 0x0a), 7);
    EXPECT_EQ(mem.get8(0x8c27cb5d), 0x06);
    EXPECT_EQ(mem.get32(0x8c131e30), 0xffffffffu);
    EXPECT_EQ(mem.get8(0x8c35ab70), 0xff);
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address == 0x8c35ab74 || s.address == 0x8c131e40) order.push_back(s.address);
    EXPECT_EQ(order, (std::vector<u32>{0x8c35ab74, 0x8c131e40}));
    // 1 heading + 1 mark + 3 values + 4 players + 5 words + 4 × (1 + 8) grid texts.
    std::vector<StubCall> texts = stubs.calls_to(kText);
    ASSERT_EQ(texts.size(), 50u);
    EXPECT_EQ(texts[1].r[0], (20u << 16) | 31);  // the mark on the cursor's row
    EXPECT_EQ(texts[4].r[0], (21u << 16) | 28);
    EXPECT_EQ(texts[4].stack[1], 90u);
    EXPECT_EQ(texts[5].stack[0], 0x8c111900u);
    EXPECT_EQ(texts[5].stack[1], 1u);
    EXPECT_EQ(texts[5].stack[2], 0x8c1118f8u);  // label of value 1
    EXPECT_EQ(texts[6].stack[2], 0x8c1118f0u);
    EXPECT_EQ(texts[12].stack[1] - texts[13].stack[1], 4u);  // switch texts of 1 and 0 in the copy
    EXPECT_EQ(texts[49].r[0], ((26u + 21) << 16) | 41);
    std::vector<u32> colours;
    for (const StubCall& c : stubs.calls_to(kSetColour)) colours.push_back(c.r[0]);
    ASSERT_EQ(colours.size(), 2u + 4 * 9);
    EXPECT_EQ(colours[0], 0xffffffffu);
    EXPECT_EQ(colours[3], 0xff00ff00u);  // cell 0 under the grid cursor
    EXPECT_EQ(colours[4], 0xffff0000u);
}

}  // namespace
}  // namespace orvex::gen::test
