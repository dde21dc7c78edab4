// The input history debug page with the text primitives stubbed: off without its debug bit,
// paging by the raw record's directions, the calls per page (colours, markers, log entries,
// record words) with their cells, formats and sign-extended values.
#include <gtest/gtest.h>

#include "gen/records/input.h"
#include "gen/tavun_part_06/input_debug_page.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kColour = 0x8c01386e, kText = 0x8c01401c;
constexpr u32 kDebugFlags1 = 0x8c35ab38;
constexpr u32 kRawChannel = 2;

class InputDebugPage : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c07a52a);
        stubs.allow(0x8c07a1d0);
        stubs.stub(kColour);
        stubs.stub(kText);
        mem.put32(kDebugFlags1, 0x02000000);
    }
    void draw(u16 paging, u8 page) {
        mem.put16(input::raw_record(kRawChannel) + input::kPressEdges, paging);
        mem.put8(input::kDebugChannel, page);
        fill_registers();
        ctx.r[4] = kRawChannel;
        stubs.calls.clear();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c07c100));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
    u32 page() const { return mem.get8(input::kDebugChannel); }
};

TEST_F(InputDebugPage, OffWithoutItsDebugBit) {
    mem.put32(kDebugFlags1, 0xfdffffff);
    draw(0x3, 200);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_EQ(page(), 200u);
}

TEST_F(InputDebugPage, Paging) {
    const struct {
        u16 paging;
        u8 page;
        u32 shown;
    } cases[] = {{0, 3, 3}, {0, 200, 0}, {0x1, 0, 7}, {0x2, 7, 0}, {0x3, 0, 0}, {0x1, 8, 7},
                 {0x2, 4, 5}, {0xfffc, 6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paging << " from " << int(c.page));
        // The head of the shown record's change log marks entry 9.
        for (u32 ch = 0; ch < 8; ++ch) {
            mem.put16(input::live_record(ch) + input::kChangeHead, ch == c.shown ? 9 : 99);
            mem.put16(input::live_record(ch) + input::kFrameHead, 64);
        }
        draw(c.paging, c.page);
        EXPECT_EQ(page(), c.shown);
        std::vector<u32> markers;
        for (const auto& call : stubs.calls_to(kText))
            if (call.stack[0] == 0x8c110e44) markers.push_back(call.r[0]);
        EXPECT_EQ(markers, (std::vector<u32>{22u << 16 | 21}));
    }
}

TEST_F(InputDebugPage, CallsOfOnePage) {
    const u32 record = input::live_record(4);
    mem.put16(record + input::kChangeHead, 40);
    mem.put16(record + input::kFrameHead, 0x8003);  // outside 0-63: no marker
    mem.put16(record + input::kChangeLog + 4 * 40, 0x8000);
    mem.put16(record + input::kChangeLog + 4 * 40 + 2, 0x0105);
    mem.put16(record + input::kFrameLog + 4 * 63, 7);
    mem.put16(record + input::kFrameLog + 4 * 63 + 2, 0xffff);
    for (u32 k = 0; k < 6; ++k) mem.put16(record + input::kHoldFrames + 2 * k, u16(0x10 + k));
    mem.put16(record + input::kFrameFill, 0x8007);
    mem.put16(record + input::kState, 0x0204);
    draw(0, 4);
    // 128 entries with a white colour each, a red colour and a marker for the change log only,
    // then white and the twelve words.
    const auto colours = stubs.calls_to(kColour);
    const auto texts = stubs.calls_to(kText);
    EXPECT_EQ(colours.size(), 128u + 1 + 1);
    EXPECT_EQ(texts.size(), 128u + 1 + 12);
    // The order around the marked entry: white, red, marker, entry.
    std::vector<u32> order;
    for (const auto& call : stubs.calls) order.push_back(call.target == kColour ? call.r[0] : call.stack[0]);
    EXPECT_EQ(std::vector<u32>(order.begin() + 80, order.begin() + 84),
              (std::vector<u32>{0xffffffff, 0xffff0000, 0x8c110e44, 0x8c110e48}));
    // Change-log entry 40: second column (x 34), line 20; the count sign-extended.
    const auto& marked = texts[40 + 1];
    EXPECT_EQ(marked.r[0], 34u << 16 | 20);
    EXPECT_EQ(marked.stack[1], 0xffff8000u);
    EXPECT_EQ(marked.stack[2], 0x0105u);
    // Frame-log entry 63: x 57, line 43.
    const auto& last = texts[128];
    EXPECT_EQ(last.r[0], 57u << 16 | 43);
    EXPECT_EQ(last.stack[1], 7u);
    EXPECT_EQ(last.stack[2], 0xffffffffu);
    // The record words.
    const struct {
        u32 cell, format, value;
    } words[] = {
        {23u << 16 | 46, 0x8c110e60, 0x0204}, {33u << 16 | 45, 0x8c110e90, 0x10},
        {33u << 16 | 50, 0x8c110ecc, 0x15},   {45u << 16 | 45, 0x8c110ed8, 0xffff8007},
    };
    const u32 first_word = 129;
    const u32 picks[] = {1, 5, 10, 11};
    for (u32 n = 0; n < 4; ++n) {
        const auto& call = texts[first_word + picks[n]];
        EXPECT_EQ(call.r[0], words[n].cell);
        EXPECT_EQ(call.stack[0], words[n].format);
        EXPECT_EQ(call.stack[1], words[n].value);
        EXPECT_EQ(call.pr, 0x8c07c320 + 4 * picks[n]);
    }
}

}  // namespace
}  // namespace orvex::gen::test
