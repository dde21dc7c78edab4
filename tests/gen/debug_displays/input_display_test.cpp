// Input display helpers: the command row's columns right to left, its colours (hold red, the
// three modes, mode 3 keeping the last), the label table with the three-direction masks, the
// block and index checks and the odd offset; and the input log record clear.
#include <gtest/gtest.h>

#include "gen/tavun_part_10/input_display.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBlockOf = 0x8c0bc664;
constexpr u32 kSetColour = 0x8c0c8758;
constexpr u32 kDraw = 0x8c0c88e4;
constexpr u32 kBlock = 0x8c300000;

class CommandRow : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kBlockOf, returns(kBlock));
        stubs.stub(kSetColour);
        stubs.stub(kDraw);
        for (u32 a = 0x8c0babf0; a <= 0x8c0bafa4; a += 0xc0) mem.put32(a, 0x3f000000 + a);
        mem.put32(0x8c0bafa4, 0x3f0bafa4);
    }
    // Entry 1 at offset 0x11 (bit 0 ignored): steps of (first word, mask).
    void entry(std::vector<std::pair<u16, u16>> steps) {
        mem.put16(kBlock, 2);
        mem.put16(kBlock + 2, 0x40);
        mem.put16(kBlock + 4, 0x11);
        mem.put16(kBlock + 0x10, u16(steps.size()));
        u32 at = kBlock + 0x12;
        for (auto [first, mask] : steps) {
            mem.put16(at, first);
            mem.put16(at + 2, 0xffff);
            mem.put16(at + 4, mask);
            at += 6;
        }
    }
    u32 draw_row(u32 x, u32 y, u32 index, u32 mode) {
        ctx.r[4] = x;
        ctx.r[5] = y;
        ctx.r[6] = index;
        ctx.r[7] = mode;
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c0ba950));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
};

TEST_F(CommandRow, ColumnsColoursAndLabels) {
    // Three steps: a hold with mask 1, mask 49 (same label), mask 3 (no label).
    entry({{0x0020, 1}, {0x401f, 0x31}, {0, 3}});
    struct Case {
        u32 mode;
        u32 plain_colour;  // 0: none set
    };
    for (const Case c : {Case{0, 0xffffffff}, Case{1, 0xfffcb212}, Case{2, 0xff11fd43}, Case{3, 0}}) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(draw_row(0x1000a, 0xffff0004, 1, c.mode), 3u);
        std::vector<u32> colours;
        std::vector<StubCall> draws;
        for (const StubCall& call : stubs.calls) {
            if (call.target == kSetColour) colours.push_back(call.r[0]);
            if (call.target == kDraw) draws.push_back(call);
        }
        std::vector<u32> want = {0xffff0000};
        if (c.plain_colour) want.insert(want.end(), {c.plain_colour, c.plain_colour});
        EXPECT_EQ(colours, want);
        ASSERT_EQ(draws.size(), 2u);
        // The first stored step lands in column 10 + 2, the second in 11; row 4.
        EXPECT_EQ(draws[0].stack[0], 12u);
        EXPECT_EQ(draws[0].stack[1], 4u);
        EXPECT_EQ(draws[0].stack[2], 0x3f000000u + 0x8c0babf0);
        EXPECT_EQ(draws[0].stack[3], 16u);
        EXPECT_EQ(draws[1].stack[0], 11u);
        EXPECT_EQ(draws[1].stack[2], 0x3f000000u + 0x8c0bad70);
    }
}

TEST_F(CommandRow, LabelTable) {
    struct Case {
        u16 mask;
        u32 advance, depth;
    };
    const Case cases[] = {{0, 16, 0x8c0babf0},     {0x40, 16, 0x8c0bacb0},
                          {0xa8, 16, 0x8c0bae30},  {0x8a, 16, 0x8c0baef0},
                          {0x100, 12, 0x8c0baef0}, {0x2000, 12, 0x8c0bafa4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        entry({{0, c.mask}});
        EXPECT_EQ(draw_row(0, 0, 1, 0), 1u);
        const std::vector<StubCall> draws = stubs.calls_to(kDraw);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].stack[3], c.advance);
        EXPECT_EQ(draws[0].stack[2], mem.get32(c.depth));
    }
    for (u16 mask : {u16(3), u16(0x0c), u16(0x4000), u16(0x101)}) {
        entry({{0, mask}});
        EXPECT_EQ(draw_row(0, 0, 1, 0), 1u);
        EXPECT_TRUE(stubs.calls_to(kDraw).empty());
    }
}

TEST_F(CommandRow, NothingWithoutBlockEntryOrSteps) {
    entry({});
    EXPECT_EQ(draw_row(0, 0, 1, 0), 0u);  // n = 0
    EXPECT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(draw_row(0, 0, 2, 0), 0u);  // index not below N
    EXPECT_EQ(stubs.calls.size(), 1u);
    stubs.stub(kBlockOf, returns(0));
    ctx.r[0] = 0x55;
    EXPECT_EQ(draw_row(0, 0, 0, 0), 0u);
    EXPECT_EQ(stubs.calls.size(), 1u);
}

TEST_F(CommandRow, InputLogRecordClear) {
    for (u32 n : {0u, 1u}) {
        for (u32 a = 0x8c35af18; a < 0x8c35af18 + 160; ++a) mem.put8(a, 0xee);
        ctx.r[4] = n;
        ASSERT_TRUE(run(fn_8c0bafbc));
        for (u32 b = 0; b < 160; ++b)
            EXPECT_EQ(mem.get8(0x8c35af18 + b), (b / 80 == n) ? 0 : 0xee) << b;
    }
}

}  // namespace
}  // namespace orvex::gen::test
