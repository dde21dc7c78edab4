// Texts end to end: a synthetic font, a two-byte text rendered into glyph textures and drawn
// by the text drawers through the real glyph quad into a strip stub; the single-byte variants
// through the glyph-code conversion; line breaks, slots, the cursor and the entry routines'
// choice; the glyph-code dump.
#include <cstring>

#include "gen/records/game_state.h"
#include "gen/records/glyph.h"
#include "gen/tavun_part_14/glyph_renderer.h"
#include "gen/tavun_part_14/text_drawers.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

using namespace glyph;

constexpr u32 kFont = 0x8c480000;
constexpr u32 kText = 0x8c300000;
constexpr u32 kDest = 0x8c4a0000;
constexpr u32 kPixelBuffer = 0x8c4c0000;
constexpr u32 kG = 2 * 16 * 16;

class Texts : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        // A 16-pixel font: glyph i's bitmap bytes all hold i & 0xff.
        mem.put16(kRows, 16);
        mem.put16(kRowBytes, 4);
        mem.put16(kTextureWidth, 16);
        mem.put32(kTextureHeight, 16);
        mem.put32(kRecordBytes, 80);
        mem.put32(kFontData, kFont);
        mem.put_words(kPalette, {0x80018000, 0x80038002});
        mem.put8(kTextSize, 16);
        mem.put8(kTextAdvance, 16);
        mem.put_string(kTextFormat, "%s");
        for (u32 g : {0u, 94u, 203u, 8u * 94 + 0x20, 8u * 94 + 0x21})
            for (u32 k = 0; k < 64; ++k) mem.put8(kFont + 80 * g + 16 + k, u8(g));
        // The single-byte conversion: each byte c to 0x2900 | c, line breaks to 0x0a0d.
        StubResult codes;
        codes.action = [](sh4::Ctx& c, Memory& m) {
            u32 src = c.r[4], dst = c.r[5];
            c.r[0] = dst;
            for (;;) {
                const u8 b = m.read8(src++);
                if (b == 0) {
                    m.write16(dst, 0);
                    break;
                }
                if (b == 0x0d || b == 0x0a) {
                    m.write16(dst, 0x0a0d);
                    if (m.read8(src) == (b ^ 0x07)) ++src;
                } else {
                    m.write16(dst, u16(0x2900 | b));
                }
                dst += 2;
            }
        };
        stubs.stub(0x8c0f1e88, codes);
        stubs.stub(0x8c01306a);
        stubs.stub(0x8c01307c);
        StubResult strip;
        strip.action = [this](sh4::Ctx& c, Memory& m) {
            float x, y;
            const u32 xw = m.read32(c.r[4]), yw = m.read32(c.r[4] + 4);
            std::memcpy(&x, &xw, 4);
            std::memcpy(&y, &yw, 4);
            quads.push_back({x, y});
        };
        stubs.stub(0x8c0135f0, strip);
    }
    std::vector<u32> bound() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(0x8c01307c)) out.push_back(c.r[0]);
        return out;
    }
    std::vector<std::pair<float, float>> quads;
};

TEST_F(Texts, TwoByteTextRenderedAndDrawn) {
    // 0x81 0x40 (JIS 0x2121, glyph 0), 0x81 0x9f (0x2221, glyph 94), a line break, 0x82 0x4f (0x2330).
    mem.put_bytes(kText, {0x81, 0x40, 0x81, 0x9f, 0x0d, 0x0a, 0x82, 0x4f, 0});
    mem.put8(game_state::kVariantByte, 0);
    for (u32 k = 0; k < 4 * kG; k += 2) mem.put16(kDest + k, 0x5a5a);
    ASSERT_TRUE(call(fn_8c0f1b0e, kText, kDest));
    const u16 first[] = {0x8000, 0x8001, 0x8002, 0x8003};
    // Glyph 0: byte 0 → palette[0]; glyph 94 (0x5e = 01 01 11 10); glyph 203 (0xcb = 11 00 10 11).
    EXPECT_EQ(mem.get16(kDest), first[0]);
    EXPECT_EQ(mem.get16(kDest + kG), first[1]);
    EXPECT_EQ(mem.get16(kDest + kG + 4), first[3]);
    EXPECT_EQ(mem.get16(kDest + 2 * kG), first[3]);
    EXPECT_EQ(mem.get16(kDest + 2 * kG + 2), first[0]);
    EXPECT_EQ(mem.get16(kDest + 3 * kG), 0x5a5au);  // three textures only

    // The short-text drawer draws them from slots 5, 6, 7 of set 3.
    const u32 set = kSets18 + 880 * 3;
    mem.put32(set + kPixels, kPixelBuffer);
    mem.put32(kStackTop + 4, 0x11);
    mem.put32(kStackTop + 8, 2);
    ctx.fr[4] = 100.0f;
    ctx.fr[5] = 50.0f;
    ASSERT_TRUE(call(fn_8c0f0cc0, kText, 0x103, 5, 0x80, 0xff00ff));
    EXPECT_EQ(stubs.calls_to(0x8c01306a).back().r[0], set);
    EXPECT_EQ(bound(), (std::vector<u32>{5, 6, 7}));
    EXPECT_EQ(quads, (std::vector<std::pair<float, float>>{{100, 50}, {116, 50}, {100, 66}}));
    EXPECT_EQ(mem.get32(set + kCursor), kPixelBuffer + 3 * kG);
}

TEST_F(Texts, SingleByteVariants) {
    mem.put_string(kText, "AB\r\nA");
    mem.put8(game_state::kVariantByte, 2);
    mem.put8(kTextAdvance, 9);
    ASSERT_TRUE(call(fn_8c0f1b0e, kText, kDest));
    // 'A' is code 0x2941, glyph 8 * 94 + 0x20 = 0x310: bytes 0x10 = 0, 1, 0, 0; 'B' 0x11.
    EXPECT_EQ(mem.get16(kDest), 0x8000u);
    EXPECT_EQ(mem.get16(kDest + 2), 0x8001u);
    EXPECT_EQ(mem.get16(kDest + kG + 6), 0x8001u);
    EXPECT_EQ(mem.get16(kDest + 2 * kG + 2), 0x8001u);
    mem.put32(kSet184 + kPixels, kPixelBuffer);
    ctx.fr[4] = 0.0f;
    ctx.fr[5] = 0.0f;
    mem.put32(kStackTop + 4, 3);
    ASSERT_TRUE(call(fn_8c0f160c, kText, 0xfffe, 0x80, 0xffffff, 0));
    EXPECT_EQ(bound(), (std::vector<u32>{0xfffffffe, 0xffffffff, 0}));
    EXPECT_EQ(quads, (std::vector<std::pair<float, float>>{{0, 0}, {9, 0}, {0, 16}}));
    EXPECT_EQ(mem.get32(kSet184 + kCursor), kPixelBuffer + 3 * kG);
}

// The short drawer's code buffer holds 17 codes and the end unit: the codes of an 18-character
// text run two bytes into the text buffer, which the conversion has read by then.
TEST_F(Texts, EighteenSingleByteCharactersRunIntoTheTextBuffer) {
    mem.put_string(kText, "ABABABABABABABABAB");
    mem.put8(game_state::kVariantByte, 1);
    const u32 set = kSets18;
    mem.put32(set + kPixels, kPixelBuffer);
    ctx.fr[4] = 0.0f;
    ctx.fr[5] = 0.0f;
    ASSERT_TRUE(call(fn_8c0f0cc0, kText, 0, 0, 0x80, 0));
    ASSERT_EQ(quads.size(), 18u);
    EXPECT_EQ(bound().back(), 17u);
    EXPECT_EQ(quads.back(), (std::pair<float, float>{17 * 16, 0}));
    EXPECT_EQ(mem.get32(set + kCursor), kPixelBuffer + 18 * kG);
}

TEST_F(Texts, LineBreaksAndEmptyTexts) {
    struct Case {
        std::vector<u8> bytes;
        std::vector<std::pair<float, float>> quads;
    };
    const Case cases[] = {
        {{0}, {}},
        {{0x0d, 0x0a, 0x0a, 0x0d, 0}, {}},
        {{0x0d, 0x0a, 0x81, 0x40, 0}, {{0, 16}}},
        {{0x81, 0x40, 0x0d, 0x0a, 0x0d, 0x0a, 0x81, 0x40, 0x81, 0x40, 0}, {{0, 0}, {0, 32}, {16, 32}}},
    };
    mem.put8(game_state::kVariantByte, 0);
    const u32 set = kSets92 + 4432;
    mem.put32(set + kPixels, kPixelBuffer);
    for (const Case& c : cases) {
        quads.clear();
        stubs.calls.clear();
        mem.put_bytes(kText, c.bytes);
        ctx.fr[4] = 0.0f;
        ctx.fr[5] = 0.0f;
        ASSERT_TRUE(call(fn_8c0f112e, kText, 1, 0, 0x80, 0));
        EXPECT_EQ(quads, c.quads);
        EXPECT_EQ(mem.get32(set + kCursor), kPixelBuffer + kG * u32(c.quads.size()));
    }
}

TEST_F(Texts, GlyphCodeDump) {
    stubs.stub(0x8c01401c);
    mem.put_words(kText, {0x00420041, 0x00430a0d, 0x0d0a0000});
    ASSERT_TRUE(call(fn_8c0f187e, kText));
    const auto prints = stubs.calls_to(0x8c01401c);
    ASSERT_EQ(prints.size(), 3u);
    const u32 cells[] = {1u << 16 | 48, 6u << 16 | 48, 1u << 16 | 49};
    const u32 units[] = {0x41, 0x42, 0x43};
    for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(prints[k].r[0], cells[k]);
        EXPECT_EQ(prints[k].stack[0], kDumpFormat);
        EXPECT_EQ(prints[k].stack[1], units[k]);
    }
}

// The dump's inner rows continue the walk on the frame its entry built: a fresh call of the
// line-break row moves to the next row at the line-start column.
TEST_F(Texts, DumpLineBreakRowContinuesTheWalk) {
    stubs.stub(0x8c01401c);
    mem.put_words(kText, {0x0a0d0041, 0x00000042});
    // The frame the entry builds: pr and r8-r11 saved, the printer's two words below them.
    ctx.r[15] = kStackTop - 28;
    for (u32 k = 0; k < 4; ++k) mem.put32(ctx.r[15] + 8 + 4 * k, 0x11110008 + k);
    mem.put32(ctx.r[15] + 24, kCallerPr);
    ctx.r[8] = kText + 2;  // at the line break
    ctx.r[9] = 50;
    ctx.r[10] = 11;
    ctx.r[11] = 6;
    ASSERT_TRUE(run(fn_8c0f18a2));
    const auto prints = stubs.calls_to(0x8c01401c);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].r[0], 6u << 16 | 51);
    EXPECT_EQ(prints[0].stack[1], 0x42u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.r[8], 0x11110008u);
}

}  // namespace
}  // namespace orvex::gen::test
