// The glyph renderer, glyph sets and character codes: font set-up by size and variant, the
// palette, glyph indexes and expansion, the glyph quad's strip, the releases, the digit drawer,
// the filter toggle, an exhaustive Shift-JIS/JIS round trip and the name filter.
#include <cstring>

#include "gen/records/game_state.h"
#include "gen/records/glyph.h"
#include "gen/tavun_part_14/glyph_renderer.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

using namespace glyph;

class Glyphs : public TaskTest {
protected:
    u32 r0_of(sh4::GuestFn fn, u32 r4, u32 r5 = 0) {
        EXPECT_TRUE(call(fn, r4, r5));
        return ctx.r[0];
    }
    static float fl(u32 w) {
        float x;
        std::memcpy(&x, &w, 4);
        return x;
    }
};

TEST_F(Glyphs, FontSetUpBySizeAndVariant) {
    struct Case {
        u32 size;
        u8 variant;
        u16 rows, row_bytes, width;
        u32 height;
        u8 text_size, advance;
        u32 record_bytes;
        u32 font_name;  // 0: no load
    };
    const Case cases[] = {
        {24, 1, 24, 6, 32, 32, 24, 12, 160, kFont24Name},
        {24, 0, 24, 6, 32, 32, 24, 24, 160, kFont24Name},
        {16, 0, 16, 4, 16, 16, 16, 16, 80, kFont16Name},
        {16, 2, 16, 4, 16, 16, 16, 9, 80, kFont16Name},
        {0x110, 2, 16, 4, 16, 16, 16, 9, 80, kFont16Name},  // only the low byte counts
    };
    mem.put_words(kDefaultPalette, {0x11112222, 0x33334444});
    stubs.stub(0x8c0f20b8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        stubs.calls.clear();
        mem.put8(game_state::kVariantByte, c.variant);
        mem.put8(kTextAdvance, 9);
        ASSERT_TRUE(call(fn_8c0ef9c4, c.size));
        EXPECT_EQ(mem.get16(kRows), c.rows);
        EXPECT_EQ(mem.get16(kRowBytes), c.row_bytes);
        EXPECT_EQ(mem.get16(kTextureWidth), c.width);
        EXPECT_EQ(mem.get32(kTextureHeight), c.height);
        EXPECT_EQ(mem.get8(kTextSize), c.text_size);
        EXPECT_EQ(mem.get8(kTextAdvance), c.advance);
        EXPECT_EQ(mem.get32(kRecordBytes), c.record_bytes);
        EXPECT_EQ(mem.get_bytes(kPalette, 8), (std::vector<u8>{0x22, 0x22, 0x11, 0x11, 0x44, 0x44, 0xff, 0xff}));
        const auto loads = stubs.calls_to(0x8c0f20b8);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].r[0], c.font_name);
        EXPECT_EQ(loads[0].r[1], 4u);
    }
    // Another size: only the palette and the record length.
    stubs.calls.clear();
    mem.put16(kRows, 10);
    mem.put16(kRowBytes, 3);
    ASSERT_TRUE(call(fn_8c0ef9c4, 20));
    EXPECT_TRUE(stubs.calls_to(0x8c0f20b8).empty());
    EXPECT_EQ(mem.get32(kRecordBytes), 46u);
}

TEST_F(Glyphs, PaletteEntries) {
    const std::tuple<u32, u32, u16> cases[] = {
        {0xffffffff, 3, 0xffff}, {0xffffffff, 0, 0x7fff}, {0xff808080, 1, 0xc210}, {0x00000000, 2, 0x8000},
        {0x12f80800, 0x103, 0xfc20}};
    for (const auto& [colour, index, entry] : cases) {
        mem.put32(kPaletteChanged, 0);
        ASSERT_TRUE(call(fn_8c0eff5c, colour, index));
        EXPECT_EQ(mem.get16(kPalette + 2 * (index & 0xff)), entry) << std::hex << colour;
        EXPECT_EQ(mem.get32(kPaletteChanged), 1u);
    }
}

TEST_F(Glyphs, GlyphIndexes) {
    const std::pair<u32, u32> cases[] = {{0x2121, 0}, {0x2330, 203}, {0x7e7e, 8835}, {0x2941, 8 * 94 + 0x20},
                                         {0x2120, 0xffffffff}, {0x12121, 0}};
    for (const auto& [code, index] : cases) EXPECT_EQ(r0_of(fn_8c0efb54, code), index) << std::hex << code;
}

TEST_F(Glyphs, ExpansionThroughThePalette) {
    constexpr u32 kFont = 0x8c480000, kDest = 0x8c490000;
    mem.put_words(kPalette, {0x22221111, 0x44443333});
    mem.put32(kFontData, kFont);
    // Size 24: 6 bytes a row, 24 rows, 32 x 32 textures.
    mem.put16(kRows, 24);
    mem.put16(kRowBytes, 6);
    mem.put16(kTextureWidth, 32);
    mem.put32(kRecordBytes, 160);
    for (u32 k = 0; k < 144; ++k) mem.put8(kFont + 160 * 5 + 16 + k, k == 0 ? 0x1b : 0xe4);
    for (u32 k = 0; k < 2048; k += 2) mem.put16(kDest + k, 0x5555);
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    ASSERT_TRUE(call(fn_8c0efb8a, 0x10005, kDest));
    EXPECT_EQ(mem.get_bytes(kDest, 8), (std::vector<u8>{0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0x44, 0x44}));
    EXPECT_EQ(mem.get16(kDest + 8), 0x4444u);  // 0xe4: 3, 2, 1, 0
    EXPECT_EQ(mem.get16(kDest + 14), 0x1111u);
    for (u32 y = 0; y < 32; ++y)
        for (u32 x = 0; x < 32; ++x) {
            const bool glyph = x < 24 && y < 24;
            const u16 v = mem.get16(kDest + 64 * y + 2 * x);
            if (!glyph) {
                EXPECT_EQ(v, 0x5555u) << x << "," << y;
            } else if (!(y == 0 && x < 4)) {
                EXPECT_EQ(v, (std::vector<u16>{0x4444, 0x3333, 0x2222, 0x1111})[x % 4]);
            }
        }
    // The loops poll at their heads.
    const auto pcs = hooks.poll_pcs();
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c0efbb0u), 24);
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c0efbc0u), 24 * 6);
}

TEST_F(Glyphs, QuadStrip) {
    mem.put16(kTextureWidth, 32);
    // Corner-order row 2: (0, 0), (1, 1), (2, 2), (3, 3); row 1: swapped u corners.
    mem.put_words(kUvOrders + 64, {0, 0, 1, 1, 2, 2, 3, 3});
    mem.put_words(kUvOrders + 32, {2, 0, 3, 1, 0, 2, 1, 3});
    std::vector<std::vector<u32>> strip;
    StubResult s;
    s.action = [&](sh4::Ctx& c, Memory&) {
        strip.clear();
        for (u32 k = 0; k < 4; ++k) {
            std::vector<u32> v;
            for (u32 w = 0; w < 7; ++w) v.push_back(mem.get32(c.r[4] + 28 * k + 4 * w));
            strip.push_back(v);
        }
    };
    stubs.stub(0x8c0135f0, s);
    for (u32 row : {0x102u, 0x101u}) {
        ctx.fr[4] = 10.0f;
        ctx.fr[5] = 20.0f;
        ctx.fr[6] = 0.5f;
        mem.put32(kStackTop + 4, row);
        ASSERT_TRUE(call(fn_8c0f08a4, 0x1280, 7, 0x10018, 0xab123456, 0xcafe));
        const auto calls = stubs.calls_to(0x8c0135f0);
        EXPECT_EQ(calls.back().r[1], 4u);
        EXPECT_EQ(calls.back().r[2], 7u);
        ASSERT_EQ(strip.size(), 4u);
        const float xs[] = {10, 10, 34, 34}, ys[] = {20, 44, 20, 44};
        const float u2[] = {0, 0, 0.75f, 0.75f}, v2[] = {0, 0.75f, 0, 0.75f};
        const float u1[] = {0.75f, 0.75f, 0, 0};
        for (u32 k = 0; k < 4; ++k) {
            EXPECT_EQ(fl(strip[k][0]), xs[k]);
            EXPECT_EQ(fl(strip[k][1]), ys[k]);
            EXPECT_EQ(fl(strip[k][2]), 0.5f);
            EXPECT_EQ(fl(strip[k][3]), row == 0x102 ? u2[k] : u1[k]);
            EXPECT_EQ(fl(strip[k][4]), v2[k]);
            EXPECT_EQ(strip[k][5], 0x80123456u);
            EXPECT_EQ(strip[k][6], 0xcafeu);
        }
    }
}

TEST_F(Glyphs, ShiftJisAndJisRoundTripEveryCode) {
    const std::pair<u32, u32> pairs[] = {{0xa082, 0x2422}, {0x9f88, 0x3021}, {0x4081, 0x2121}, {0x8081, 0x2160}};
    for (const auto& [sjis, jis] : pairs) {
        EXPECT_EQ(r0_of(fn_8c0f04cc, sjis), jis) << std::hex << sjis;
        EXPECT_EQ(r0_of(fn_8c0f06a0, jis), sjis) << std::hex << jis;
    }
    EXPECT_EQ(r0_of(fn_8c0f04cc, 0x7f81), 0x2160u);  // 0x7f converts like 0x80
    EXPECT_EQ(r0_of(fn_8c0f04cc, 0x3081), 0x2130u);  // an invalid trail byte: parity 0, cell kept
    EXPECT_EQ(r0_of(fn_8c0f04cc, 0x40fc), 0xffff9721u);  // sign-extended from 16 bits
    for (u32 row = 0x21; row <= 0x7e; ++row)
        for (u32 cell = 0x21; cell <= 0x7e; ++cell) {
            const u32 sjis = r0_of(fn_8c0f06a0, row << 8 | cell);
            ASSERT_EQ(r0_of(fn_8c0f04cc, sjis), row << 8 | cell) << std::hex << row << " " << cell;
        }
}

TEST_F(Glyphs, GlyphCodesAndTheNameFilter) {
    EXPECT_EQ(r0_of(fn_8c0f05ec, 0x141), 0x2941u);
    EXPECT_EQ(r0_of(fn_8c0f0658, 7), 0x2337u);
    EXPECT_EQ(r0_of(fn_8c0f067a, 7), 0x2937u);
    EXPECT_EQ(r0_of(fn_8c0f0658, 12), 0x233cu);
    for (u32 i = 0; i < 64; ++i) mem.put32(kNameCharset + 4 * i, 0x7f7f7f00u | (i < 26 ? 'A' + i : 0x20));
    mem.put8(kNameCharset + 4 * 63, 0xe0);
    EXPECT_EQ(r0_of(fn_8c0f0804, 'Q'), 1u);
    EXPECT_EQ(r0_of(fn_8c0f0804, 'q'), 0u);
    EXPECT_EQ(r0_of(fn_8c0f0804, 0xffffffe0), 1u);
    EXPECT_EQ(r0_of(fn_8c0f0804, 0x7f), 0u);
    const std::pair<std::string, std::string> names[] = {
        {"ABC1DEF", "ABC"}, {"1ABC", ""}, {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"}, {"", ""}};
    for (const auto& [in, out] : names) {
        mem.put_string(0x8c300000, in);
        mem.put8(0x8c300000 + in.size() + 1, 0x33);
        ASSERT_TRUE(call(fn_8c0f0858, 0x8c300000));
        EXPECT_EQ(mem.get_string(0x8c300000), out);
    }
}

TEST_F(Glyphs, ReleasesRunOnceEach) {
    stubs.stub(0x8c021a08);
    stubs.stub(0x8c012928, returns(1));
    mem.put32(kFontData, 0x8c4a0000);
    mem.put32(kDrawFileBlock, 0x8c4b0000);
    mem.record(kDigitSet).word(kSlotTable, 0x8c36a4c4).word(kSlotCount, 10).word(kPixels, 0x8c4c0000);
    mem.record(kSet184).word(kSlotTable, 0x8c36f934).word(kSlotCount, 184).word(kPixels, 0x8c4d0000);
    mem.record(kSets18 + 880 * 23).word(kPixels, 0x8c4e0000);
    mem.record(kSets92 + 4432).word(kSlotTable, 0x8c372d04 + 4432 - 4416).word(kPixels, 0x8c4f0000);
    for (int pass = 0; pass < 2; ++pass) ASSERT_TRUE(call(fn_8c0f0184));
    std::vector<u32> freed, sets;
    for (const StubCall& s : stubs.calls_to(0x8c021a08)) freed.push_back(s.r[0]);
    for (const StubCall& s : stubs.calls_to(0x8c012928)) sets.push_back(s.r[0]);
    EXPECT_EQ(sets, (std::vector<u32>{kDigitSet, kSet184, kSets92 + 4432}));
    EXPECT_EQ(freed, (std::vector<u32>{0x8c4a0000, 0x8c4b0000, 0x8c4c0000, 0x8c4e0000, 0x8c4d0000, 0x8c4f0000}));
    for (u32 d : {kDigitSet, kSet184, kSets92 + 4432})
        for (u32 w : {kSlotTable, kSlotCount, kPixels}) EXPECT_EQ(mem.get32(d + w), 0u);
    EXPECT_EQ(mem.get32(kFontData), 0u);
    EXPECT_EQ(mem.get32(kDrawFileBlock), 0u);
}

TEST_F(Glyphs, DigitDrawAndFilterToggle) {
    mem.put16(kTextureWidth, 32);
    mem.put32(kTextureHeight, 32);
    mem.put8(kTextSize, 24);
    mem.put32(kDigitSet + kPixels, 0x8c4c0000);
    mem.put_float(0x8c0f0cbc, 0.25f);
    for (u32 a : {0x8c01306au, 0x8c01307cu, 0x8c0f08a4u}) stubs.stub(a);
    for (u32 d : {0u, 9u}) {
        stubs.calls.clear();
        ctx.fr[4] = 3.0f;
        ctx.fr[5] = 4.0f;
        ASSERT_TRUE(call(fn_8c0f0bd0, d, 0x80, 0x123456, 0x654321, 0x1ff));
        EXPECT_EQ(mem.get32(kDigitSet + kCursor), 0x8c4c0000 + d * 2048);
        const auto binds = stubs.calls_to(0x8c01307c);
        ASSERT_EQ(binds.size(), 2u);
        EXPECT_EQ(binds[1].r[0], d);
        const auto quad = stubs.calls_to(0x8c0f08a4);
        ASSERT_EQ(quad.size(), 1u);
        EXPECT_EQ(quad[0].r[0], 0x80u);
        EXPECT_EQ(quad[0].r[1], 1u);
        EXPECT_EQ(quad[0].r[2], 24u);
        EXPECT_EQ(quad[0].r[3], 0x123456u);
        EXPECT_EQ(quad[0].stack[0], 0x654321u);
        EXPECT_EQ(quad[0].stack[1], 0xffu);
        EXPECT_EQ(quad[0].fr[0], 3.0f);
        EXPECT_EQ(quad[0].fr[1], 4.0f);
        EXPECT_EQ(quad[0].fr[2], 0.25f);
    }
    stubs.stub(0x8c010516);
    struct Case {
        u32 input;
        u32 flag, filter;
    };
    mem.put32(kTextFilterFlag, 0);
    for (const Case& c : {Case{0x100, 1, 0x2000}, Case{0xfeff, 1, 0x2000}, Case{0x100, 0, 0}}) {
        stubs.calls.clear();
        stubs.stub(0x8c07a52a, returns(c.input));
        ASSERT_TRUE(call(fn_8c0efae0));
        EXPECT_EQ(mem.get32(kTextFilterFlag), c.flag);
        ASSERT_EQ(stubs.calls_to(0x8c010516).size(), 1u);
        EXPECT_EQ(stubs.calls_to(0x8c010516)[0].r[0], c.filter);
        EXPECT_EQ(stubs.calls_to(0x8c07a52a)[0].r[1], 2u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
