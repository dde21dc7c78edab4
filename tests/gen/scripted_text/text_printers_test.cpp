// Formatted text printers: the formatter's arguments from the stack words, the font selected and
// a polygon begun and ended around the glyphs, each glyph's position by member (cells or pixels,
// newline, advance), the running x left in the first argument word, and the result.
#include <gtest/gtest.h>

#include <string>

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/tavun_part_11/text_printers.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace draw_helpers;

constexpr u32 kFormatter = 0x8c0fca24, kSelect = 0x8c01306a, kBind = 0x8c01307c;
constexpr u32 kPush = 0x8c0131b8, kStart = 0x8c015630, kEnd = 0x8c01565e, kPop = 0x8c013188;
constexpr u32 kFixedGlyph = 0x8c0c8ca8, kDepthGlyph = 0x8c0c8f68;
constexpr u32 kFormat = 0x8c300000;

struct Glyph {
    s32 x, y;
    u32 c;
    bool operator==(const Glyph&) const = default;
};

struct Case {
    const char* name;
    sh4::GuestFn fn;
    u32 self;
    s32 x, y;
    float depth;
    s32 advance;
    std::string text;
    s32 length;  // the formatter's result
    std::vector<Glyph> glyphs;
    s32 last_x;
};

class TextPrinters : public GuestTest {};

TEST_F(TextPrinters, GlyphPositionsByMember) {
    const Case cases[] = {
        {"cells", fn_8c0c8774, 0x8c0c8774, 2, 3, 0, 0, "AB\nC", 4,
         {{32, 48, 'A'}, {48, 48, 'B'}, {32, 64, 'C'}}, 3},
        {"cells at 15,16", fn_8c0c8774, 0x8c0c8774, 15, 16, 0, 0, "AB", 2,
         {{240, 256, 'A'}, {256, 256, 'B'}}, 17},
        {"cells, tab drawn", fn_8c0c8774, 0x8c0c8774, 0, 0, 0, 0, "\t\r", 2,
         {{0, 0, 9}, {16, 0, 13}}, 2},
        {"depth cells", fn_8c0c88e4, 0x8c0c88e4, 1, 2, 2.5f, 10, "ab\nc", 4,
         {{16, 32, 'a'}, {26, 32, 'b'}, {16, 48, 'c'}}, 26},
        {"depth cells, no advance", fn_8c0c88e4, 0x8c0c88e4, 0, 0, 1.0f, 0, "xyz", 3,
         {{0, 0, 'x'}, {0, 0, 'y'}, {0, 0, 'z'}}, 0},
        {"pixels, backwards", fn_8c0c8acc, 0x8c0c8acc, 100, 50, 0.25f, -8, "xy\nz", 4,
         {{100, 50, 'x'}, {92, 50, 'y'}, {100, 66, 'z'}}, 92},
        {"pixels, high byte", fn_8c0c8acc, 0x8c0c8acc, -5, -7, 0.5f, 16, "\xe9", 1,
         {{-5, -7, 0xffffffe9}}, 11},
        {"empty", fn_8c0c88e4, 0x8c0c88e4, 4, 4, 1.0f, 8, "", 0, {}, 64},
        {"formatter failed", fn_8c0c8acc, 0x8c0c8acc, 7, 8, 1.0f, 8, "", -1, {}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool cells = c.self == 0x8c0c8774;
        // Argument words: x, y, [depth, advance,] format, first format argument.
        std::vector<u32> words = {u32(c.x), u32(c.y)};
        if (!cells) {
            words.push_back(fpu::bits(c.depth));
            words.push_back(u32(c.advance));
        }
        words.push_back(kFormat);
        words.push_back(0x1234);
        for (size_t i = 0; i < words.size(); ++i) mem.put32(kStackTop + 4 * u32(i), words[i]);
        StubResult formatter;
        formatter.action = [&c, this](sh4::Ctx& cx, Memory&) {
            for (size_t i = 0; i < c.text.size(); ++i) mem.put8(cx.r[4] + u32(i), u8(c.text[i]));
        };
        formatter.r0 = u32(c.length);
        stubs.stub(kFormatter, formatter);
        for (u32 t : {kSelect, kBind, kPush, kStart, kEnd, kPop, kFixedGlyph, kDepthGlyph}) {
            stubs.stub(t, returns(0x77));
        }
        stubs.calls.clear();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], u32(c.length));
        EXPECT_EQ(s32(mem.get32(kStackTop)), c.last_x);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);

        const u32 frame = kStackTop - 4 - 144;
        const u32 glyph = cells ? kFixedGlyph : kDepthGlyph;
        std::vector<Glyph> drawn;
        std::vector<u32> order;
        for (const StubCall& call : stubs.calls) {
            order.push_back(call.target == glyph ? 0 : call.target);
            if (call.target != glyph) continue;
            drawn.push_back({s32(call.r[0]), s32(call.r[1]), call.r[2]});
            EXPECT_EQ(call.pr, c.self + 0xa0);
            if (!cells) {
                EXPECT_EQ(call.fr[0], c.depth);
            }
        }
        EXPECT_EQ(drawn, c.glyphs);
        std::vector<u32> expected = {kFormatter, kSelect, kBind, kPush, kStart};
        expected.insert(expected.end(), c.glyphs.size(), 0);
        expected.push_back(kEnd);
        expected.push_back(kPop);
        EXPECT_EQ(order, expected);
        const StubCall format = stubs.calls_to(kFormatter).at(0);
        EXPECT_EQ(format.r[0], frame);
        EXPECT_EQ(format.r[1], kFormat);
        EXPECT_EQ(format.r[2], kStackTop + 4 * u32(words.size() - 1));
        EXPECT_EQ(stubs.calls_to(kSelect).at(0).r[0], kFontSet);
        EXPECT_EQ(stubs.calls_to(kBind).at(0).r[0], 0u);
        EXPECT_EQ(stubs.calls_to(kStart).at(0).r[0], 1u);
        EXPECT_EQ(stubs.calls_to(kPop).at(0).pr, c.self + 0xc0);
    }
}

}  // namespace
}  // namespace orvex::gen::test
