// Console character drawing: each glyph writer's stores for a set bit, its extent for a full
// glyph, nothing for an empty one, dropped stores outside video memory; the drawer's
// destination, pixel values, glyph address and writer choice.
#include <gtest/gtest.h>

#include "gen/tavun_part_02/console_glyphs.h"
#include "tests/gen/fb_console/video_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kGlyph = 0x8c310000;
constexpr u32 kStride = 640;
constexpr u32 kText = 0x1234, kShadow = 0x0567;

struct Writer {
    const char* name;
    sh4::GuestFn fn;
    u32 glyph_bytes;
    u32 width, height;  // extent of a full glyph's stores
};

const Writer kWriters[] = {
    {"8x8", fn_8c031326, 8, 9, 9},          {"8x16", fn_8c0313b2, 8, 9, 17},
    {"16x16", fn_8c031460, 8, 17, 17},      {"12x24", fn_8c03154c, 36, 14, 26},
    {"24x24", fn_8c0316f4, 72, 26, 26},
};

class GlyphWriters : public ConsoleTest {
protected:
    void write(const Writer& w, u32 dest = kFrame) {
        prepare(kGlyph, dest);
        ctx.r[6] = 0xabcd0000 | kText;  // only the low 16 bits are stored
        ctx.r[7] = kShadow;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], kStride);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(w.fn));
        EXPECT_EQ(ctx.r[15], before.r[15]);
        expect_kept(before, {0, 1, 2, 3, 4, 5});
        ctx.r[15] += 4;
    }
    static std::pair<u32, u32> px(u32 x, u32 y, u32 v, u32 dest = kFrame) {
        return {dest + 2 * (x + kStride * y), v};
    }
};

TEST_F(GlyphWriters, OneSetBitStoresItsBodyThenItsShadow) {
    struct Case {
        const Writer& w;
        std::vector<u8> glyph;  // the glyph bytes up to the set bit
        std::vector<std::pair<u32, u32>> stores;
    };
    const auto T = kText, S = kShadow;
    const Case cases[] = {
        // row 2, column 3
        {kWriters[0], {0, 0, 0x10}, {px(3, 2, T), px(4, 2, S), px(3, 3, S)}},
        {kWriters[1], {0, 0, 0x10}, {px(3, 4, T), px(3, 5, T), px(4, 4, S), px(4, 5, S), px(3, 6, S)}},
        {kWriters[2], {0, 0, 0x10},
         {px(6, 4, T), px(7, 4, T), px(6, 5, T), px(7, 5, T), px(8, 4, S), px(8, 5, S), px(6, 6, S),
          px(7, 6, S)}},
        // group 1, second row (pixel line 3), column 2: mask 0x800 >> 2
        {kWriters[3], {0, 0, 0, 0x00, 0x02, 0x00},
         {px(2, 3, T), px(3, 3, T), px(2, 4, T), px(3, 4, T), px(4, 3, S), px(4, 4, S), px(2, 5, S),
          px(3, 5, S)}},
        // group 0, first row, column 11: mask 0x800000 >> 11
        {kWriters[3], {0x00, 0x10, 0x00},
         {px(11, 0, T), px(12, 0, T), px(11, 1, T), px(12, 1, T), px(13, 0, S), px(13, 1, S),
          px(11, 2, S), px(12, 2, S)}},
        // row 1, column 23
        {kWriters[4], {0, 0, 0, 0, 0, 0x01},
         {px(23, 1, T), px(24, 1, T), px(23, 2, T), px(24, 2, T), px(25, 1, S), px(25, 2, S),
          px(23, 3, S), px(24, 3, S)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w.name);
        std::vector<u8> glyph(c.w.glyph_bytes, 0);
        std::copy(c.glyph.begin(), c.glyph.end(), glyph.begin());
        mem.put_bytes(kGlyph, glyph);
        write(c.w);
        EXPECT_EQ(video_stores(), c.stores);
        for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.size, 2u);
    }
}

TEST_F(GlyphWriters, FullGlyphExtentAndEmptyGlyph) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        mem.put_bytes(kGlyph, std::vector<u8>(w.glyph_bytes, 0));
        write(w);
        EXPECT_TRUE(video_stores().empty());
        mem.put_bytes(kGlyph, std::vector<u8>(w.glyph_bytes, 0xff));
        write(w);
        u32 width = 0, height = 0;
        for (auto [a, v] : video_stores()) {
            const u32 pixel = (a - kFrame) / 2;
            width = std::max(width, pixel % kStride + 1);
            height = std::max(height, pixel / kStride + 1);
        }
        EXPECT_EQ(width, w.width);
        EXPECT_EQ(height, w.height);
        // The body overwrites earlier shadows: the cell's top-left pixel shows the text.
        EXPECT_EQ(video.byte(kFrame) | (video.byte(kFrame + 1) << 8), kText);
    }
}

TEST_F(GlyphWriters, StoresOutsideVideoMemoryAreDropped) {
    const u32 last_line = 0xa5800000 - 2 * kStride;  // the last frame line of video memory
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        mem.put_bytes(kGlyph, std::vector<u8>(w.glyph_bytes, 0xff));
        write(w, last_line);
        EXPECT_FALSE(video_stores().empty());
        for (const StoreRecord& s : mem.stores) EXPECT_LT(s.address, 0xa5800000u);
        EXPECT_TRUE(mem.unmapped.empty());
        write(w, 0x8c400000);  // main RAM is no frame
        EXPECT_TRUE(mem.stores.empty());
    }
}

class CharacterDrawer : public ConsoleTest {
protected:
    void console(u32 mode, u32 bpp, u32 kind) {
        mem.record(fc::kConsole)
            .word(fc::kPixelMode, mode)
            .word(fc::kBitsPerPixel, bpp)
            .word(fc::kLineStride, kStride)
            .word(fc::kFrameBase, kFrame)
            .word(fc::kFontKind, kind)
            .word(fc::kCursorX, 30)
            .word(fc::kCursorY, 7)
            .word(fc::kTextColour, 0xc0c0c0)
            .word(fc::kShadowColour, 0x505050);
    }
};

TEST_F(CharacterDrawer, PicksDestinationPixelsGlyphAndWriter) {
    struct Case {
        const char* name;
        u32 mode, bpp, kind, code;
        u32 writer;
        u32 glyph;
        u32 bytes_per_pixel;
        u32 text, shadow;
    };
    const u32 boot = 0xa0100020u + 0xac000000u;
    const Case cases[] = {
        {"RGB555, kind 3", 0, 16, 3, 'A', 0x8c031326, 0x8c10c620 + 8 * 'A', 2, 0x6318, 0x294a},
        {"RGB565, kind 2", 1, 16, 2, 'B', 0x8c0313b2, 0x8c10c620 + 8 * 'B', 2, 0xc618, 0x528a},
        {"RGB0888, kind 1", 2, 32, 1, 0x8141, 0x8c031460, 0x8c10c620 + 8 * 0x8141, 4, 0xc0c0c0,
         0x505050},
        {"RGB888, kind 7", 3, 24, 7, 'C', 0x8c031326, 0x8c10c620 + 8 * 'C', 3, 0xc0c0c0, 0x505050},
        {"boot font, one byte", 0, 16, 0, 0xff, 0x8c03154c, boot, 2, 0x6318, 0x294a},
        {"boot font, two bytes", 0, 16, 0, 0x100, 0x8c0316f4, boot, 2, 0x6318, 0x294a},
    };
    for (u32 w : {0x8c031326u, 0x8c0313b2u, 0x8c031460u, 0x8c03154cu, 0x8c0316f4u}) stubs.stub(w);
    stubs.stub(0x8c04ea6e, returns(0xac000000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console(c.mode, c.bpp, c.kind);
        prepare(c.code);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0317f2));
        const std::vector<StubCall> boot_calls = stubs.calls_to(0x8c04ea6e);
        if (c.kind == 0) {
            ASSERT_EQ(boot_calls.size(), 1u);
            EXPECT_EQ(boot_calls[0].r[0], 4u);
            EXPECT_EQ(boot_calls[0].r[1], c.code);
        } else {
            EXPECT_TRUE(boot_calls.empty());
        }
        const std::vector<StubCall> writes = stubs.calls_to(c.writer);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(stubs.calls.size(), c.kind == 0 ? 2u : 1u);
        const u32 p = c.bytes_per_pixel;
        EXPECT_EQ(writes[0].r[0], c.glyph);
        EXPECT_EQ(writes[0].r[1], kFrame + p * 7 * kStride + p * 30);
        EXPECT_EQ(writes[0].r[2], c.text);
        EXPECT_EQ(writes[0].r[3], c.shadow);
        EXPECT_EQ(writes[0].stack[0], kStride);
        EXPECT_EQ(writes[0].pr, 0x8c0319feu);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(CharacterDrawer, DrawsIntoTheFrame) {
    stubs.allow(0x8c031326);
    console(1, 16, 3);
    mem.put_bytes(0x8c10c620 + 8 * 'x', {0x80, 0, 0, 0, 0, 0, 0, 0});
    prepare('x');
    ASSERT_TRUE(run(fn_8c0317f2));
    const u32 origin = kFrame + 2 * (30 + 7 * kStride);
    const std::vector<std::pair<u32, u32>> stores = {
        {origin, 0xc618}, {origin + 2, 0x528a}, {origin + 2 * kStride, 0x528a}};
    EXPECT_EQ(video_stores(), stores);
}

}  // namespace
}  // namespace orvex::gen::test
