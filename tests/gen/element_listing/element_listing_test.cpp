// Element record listing: the header, one line per record in use, the column wrap after 24
// rows, and the formatter's values (the float as a pair with FPSCR.SZ set).
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/elements.h"
#include "gen/tavun_part_05/element_listing.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kFormat = 0x8c0fc934;
constexpr u32 kColour = 0x8c01386e;
constexpr u32 kDrawLine = 0x8c0c88e4;

class ElementListing : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 t : {kFormat, kColour, kDrawLine}) stubs.stub(t);
        for (u32 i = 0; i < 512; ++i) mem.put32(elements::kParams + elements::kParamSize * i, 0);
        mem.put16(elements::kSlots + elements::kSlotSize * 6 + 0x12, 0x1234);
        mem.put32(0x8c0660b4, 0x3f800000);
        mem.put32(0x8c0661b4, 0x40000000);
    }
    void use(u32 index) {
        const u32 r = elements::kParams + elements::kParamSize * index;
        mem.put32(r, 1);
        mem.put32(r + 0x08, 0x100 + index);
        mem.put32(r + 0x10, 0x3fc00000);
        mem.put16(r + 0x14, u16(0x8000 + index));
        mem.put16(r + 0x16, 0x7777);
    }
    // (column, row) of every line drawn.
    std::vector<std::pair<u32, u32>> positions() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls_to(kDrawLine)) out.push_back({c.stack[0], c.stack[1]});
        return out;
    }
};

TEST_F(ElementListing, HeaderOnlyWhenNoRecordIsInUse) {
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c066030));
    ASSERT_EQ(stubs.calls.size(), 2u);
    const StubCall header = stubs.calls_to(kFormat)[0];
    EXPECT_EQ(header.stack[0], 0x8c1104c4u);
    EXPECT_EQ(header.stack[1], 6u);
    EXPECT_EQ(header.stack[2], 0x1234u);
    const StubCall draw = stubs.calls_to(kDrawLine)[0];
    EXPECT_EQ(draw.stack[0], 5u);
    EXPECT_EQ(draw.stack[1], 4u);
    EXPECT_EQ(draw.stack[2], 0x3f800000u);
    EXPECT_EQ(draw.stack[3], 12u);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
}

TEST_F(ElementListing, LinesWrapToTheNextColumnAfter24Rows) {
    for (u32 i = 0; i < 26; ++i) use(3 + 7 * i);
    fill_registers();
    ASSERT_TRUE(run(fn_8c066030));
    std::vector<std::pair<u32, u32>> expected = {{5, 4}};
    for (u32 row = 5; row < 29; ++row) expected.push_back({5, row});
    expected.push_back({27, 5});
    expected.push_back({27, 6});
    EXPECT_EQ(positions(), expected);
    EXPECT_EQ(stubs.calls_to(kColour).size(), 26u);
    EXPECT_EQ(stubs.calls_to(kColour)[0].r[0], 0xffffffffu);
}

TEST_F(ElementListing, LineValuesFollowTheTransferSize) {
    struct Case {
        bool pair;
        std::vector<u32> words;
    };
    const Case cases[] = {
        {false, {0x8c1104d4, 10, 10, 0x10a, 0x3fc00000, 0x800a}},
        {true, {0x8c1104d4, 10, 10, 0x10a, 0x3fc00000, 0x7777800a, 0x800a}},
    };
    use(10);
    std::vector<std::vector<u32>> seen;  // the formatter's first seven stack words per call
    StubResult capture;
    capture.action = [&seen](sh4::Ctx& c, Memory& m) {
        std::vector<u32> words;
        for (u32 i = 0; i < 7; ++i) words.push_back(m.read32(c.r[15] + 4 * i));
        seen.push_back(words);
    };
    stubs.stub(kFormat, capture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        stubs.calls.clear();
        fill_registers();
        ctx.fpscr = c.pair ? fpu::kSz : 0;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c066030));
        ASSERT_GE(seen.size(), 2u);
        const std::vector<u32>& line = seen.back();
        for (u32 i = 0; i < c.words.size(); ++i) EXPECT_EQ(line[i], c.words[i]) << i;
        seen.clear();
        EXPECT_EQ(ctx.r[15], before.r[15]);
    }
}

}  // namespace
}  // namespace orvex::gen::test
