// Texture format words: the object description's fields and result, the size index, the
// object sizes of each routine and the format-word sizes, over size tables the test places.
#include <gtest/gtest.h>

#include "gen/records/gfx_texture_desc.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_00/texture_formats.h"
#include "gen/tavun_part_01/texture_sizes.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace td = gfx_texture_desc;
constexpr u32 kObject = 0x8c300000;
constexpr u32 kHeader = 0x8c300100;

// Table words a program image could hold: distinct per table and index.
u32 m_of(u32 n) { return 0x10000 + 0x100 * n; }
u32 a_of(u32 n) { return 0x2000 + n; }
u32 b_of(u32 n) { return 0x3000 + 2 * n; }
u32 c_of(u32 n) { return 0x4000 + 3 * n; }
u32 d_of(u32 n) { return 0x5000 + 4 * n; }

class TextureFormats : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n <= 10; ++n) mem.put32(texture::kFormat2Bytes + 4 * n, m_of(n));
        for (u32 n = 0; n <= 6; ++n) {
            mem.put32(texture::kCodebookBytes + 4 * n, a_of(n));
            mem.put32(texture::kIndexBytes + 4 * n, b_of(n));
            mem.put32(texture::kCodebookBytesMip + 4 * n, c_of(n));
            mem.put32(texture::kIndexBytesMip + 4 * n, d_of(n));
        }
        for (u32 a : {0x8c011dbeu, 0x8c011e4cu, 0x8c01229cu, 0x8c0122ceu, 0x8c01231cu, 0x8c012366u,
                      0x8c0123c4u})
            stubs.allow(a);
    }
    u32 obj(u32 offset) const { return mem.get32(kObject + offset); }
    u32 describe(u32 width, u32 height, u32 format) {
        for (u32 off = 0; off < 32; off += 4) mem.put32(kObject + off, 0xeeeeeeee);
        fill_registers();
        ctx.r[4] = kObject, ctx.r[5] = width, ctx.r[6] = height, ctx.r[7] = format;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c011af0));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(obj(4), 1u);
        EXPECT_EQ(obj(td::kWidth), width);
        EXPECT_EQ(obj(td::kHeight), height);
        EXPECT_EQ(obj(td::kVramOffset), 0xeeeeeeeeu);
        return ctx.r[0];
    }
    u32 size_of(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        fill_registers();
        ctx.r[4] = r4, ctx.r[5] = r5, ctx.r[6] = r6;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
};

TEST_F(TextureFormats, DescriptionFillsEveryFieldAndReportsRejects) {
    struct Case {
        const char* name;
        u32 width, height, format;
        u32 result, word0, pixel_bits, mode, size;
    };
    const Case cases[] = {
        {"mipmapped 256 square", 256, 256, 0x0201, 0, 0x02010002, 0x08000000, 0x8000002d, m_of(8) + 4},
        {"twiddled must be square", 64, 32, 0x0101, 4, 0x01010002, 0x08000000, 0x1a, 2 * 64 * 32},
        {"scan order may be rectangular", 64, 32, 0x0901, 0, 0x09010002, 0x08000000, 0x0400001a, 4096},
        {"stride", 64, 32, 0x0b02, 0, 0x0b020002, 0x10000000, 0x0600001a, 4096},
        {"small VQ is kind 3", 32, 32, 0x1000, 0, 0x10000003, 0, 0x40000012, a_of(5) + b_of(5)},
        {"small VQ mipmapped", 32, 32, 0x1101, 0, 0x11010003, 0x08000000, 0xc0000012, c_of(5) + d_of(5) + 10},
        {"palette overrides pixel code 7", 64, 16, 0x0707, 0, 0x07070002, 0x30000000, 0x8019, 64 * 16},
        {"pixel code 7 rejected", 64, 64, 0x0107, 4, 0x01070002, 0xeeeeeeee, 0x1b, 2 * 4096},
        {"VQ 8 by 8", 8, 8, 0x0300, 0, 0x03000002, 0, 0x40000000, 0x820},
        {"4-bit palette VQ mipmapped", 16, 16, 0x1404, 0, 0x14040002, 0x28000000, 0xc0008009,
         0x800 + ((m_of(4) + 84) >> 5)},
        {"width 12 rejected", 12, 16, 0x0d00, 4, 0x0d000002, 0, 0x01, 2 * 12 * 16},
        {"height 2048 rejected", 1024, 2048, 0x0d00, 4, 0x0d000002, 0, 0x38, 2 * 1024 * 2048},
        {"upper format bits dropped from the halfword", 8, 8, 0xabcd0100, 0, 0x01000002, 0, 0, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(c.width, c.height, c.format), c.result);
        EXPECT_EQ(obj(td::kFormat), c.word0);
        EXPECT_EQ(obj(td::kPixelBits), c.pixel_bits);
        EXPECT_EQ(obj(td::kModeBits), c.mode);
        EXPECT_EQ(obj(td::kSize), c.size);
    }
}

TEST_F(TextureFormats, DescriptionCallsTheDispatcherLast) {
    stubs.stub(0x8c011e4c, returns(0x1234));
    describe(8, 8, 0x0100);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c011da8u);
    EXPECT_EQ(stubs.calls[0].r[0], kObject);
    EXPECT_EQ(mem.stores.back().address, kObject + td::kSize);
    EXPECT_EQ(mem.stores.back().value, 0x1234u);
    EXPECT_EQ(mem.stores.back().pc, 0x8c011af0u);
}

TEST_F(TextureFormats, SizeIndexOfTheSmallerSide) {
    struct Case {
        u32 width, height, index;
    };
    for (const Case& c : {Case{512, 64, 6}, Case{64, 512, 6}, Case{48, 64, u32(-1)}, Case{0, 8, u32(-1)},
                          Case{1, 1, 0}, Case{1024, 1024, 10}, Case{2048, 2048, u32(-1)},
                          Case{0xffffffff, 2, 1}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(size_of(fn_8c011dbe, c.width, c.height), c.index);
    }
}

TEST_F(TextureFormats, ObjectSizesByRoutine) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 kind, pixel_bits, mode, width, height;
        u32 size;
    };
    const u32 mip = 0x80000000, vq = 0x40000000, pal = 0x8000;
    const Case cases[] = {
        {"plain", fn_8c01229c, 2, 0, 0, 64, 32, 4096},
        {"plain mipmapped", fn_8c01229c, 2, 0, mip, 64, 64, m_of(6) + 4},
        {"VQ", fn_8c0122ce, 2, 0, vq, 64, 64, 0x800 + 1024},
        {"VQ 8 by 8", fn_8c0122ce, 2, 0, vq, 8, 8, 0x800 + 16 + 16},
        {"VQ mipmapped", fn_8c0122ce, 2, 0, vq | mip, 32, 32, 0x800 + ((m_of(5) + 4) >> 3) + 10},
        {"4-bit", fn_8c01231c, 2, 0x28000000, pal, 32, 16, 256},
        {"8-bit", fn_8c01231c, 2, 0x30000000, pal, 32, 16, 512},
        {"4-bit mipmapped", fn_8c01231c, 2, 0x28000000, pal | mip, 32, 32, ((m_of(5) + 4) >> 1) + 40},
        {"8-bit mipmapped", fn_8c01231c, 2, 0x30000000, pal | mip, 32, 32, ((m_of(5) + 4) >> 1) + 8},
        {"small VQ", fn_8c012366, 3, 0, vq, 16, 16, a_of(4) + b_of(4)},
        {"small VQ mipmapped", fn_8c012366, 3, 0, vq | mip, 16, 16, c_of(4) + d_of(4) + 10},
        {"VQ 4-bit", fn_8c0123c4, 2, 0x28000000, vq | pal, 32, 32, 0x800 + 64},
        {"VQ 4-bit 8 by 8", fn_8c0123c4, 2, 0x28000000, vq | pal, 8, 8, 0x800 + 4 + 28},
        {"VQ 4-bit 16 by 16", fn_8c0123c4, 2, 0x28000000, vq | pal, 16, 16, 0x800 + 16 + 16},
        {"VQ 8-bit 8 by 8", fn_8c0123c4, 2, 0x30000000, vq | pal, 8, 8, 0x800 + 8 + 24},
        {"VQ 4-bit mipmapped", fn_8c0123c4, 2, 0x28000000, vq | pal | mip, 64, 64,
         0x800 + ((m_of(6) + 84) >> 5)},
        {"VQ 8-bit mipmapped", fn_8c0123c4, 2, 0x30000000, vq | pal | mip, 64, 64,
         0x800 + ((m_of(6) + 20) >> 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.record(kObject)
            .word(td::kFormat, 0xabcd0000 | c.kind)
            .word(td::kPixelBits, c.pixel_bits)
            .word(td::kWidth, c.width)
            .word(td::kHeight, c.height)
            .word(td::kModeBits, c.mode);
        EXPECT_EQ(size_of(c.fn, kObject), c.size);
        EXPECT_EQ(size_of(fn_8c011e4c, kObject), c.size);  // the dispatcher picks the same routine
    }
}

TEST_F(TextureFormats, FormatWordSizes) {
    struct Case {
        u32 format, width, height;
        u32 size, four_byte;
    };
    const Case cases[] = {
        {0x0100, 64, 32, 4096, 8192},
        {0x0d00, 16, 8, 256, 512},
        {0x0200, 64, 64, m_of(6), 24 + 2 * m_of(6)},
        {0x1200, 64, 64, m_of(6) + 8, 24 + 2 * m_of(6)},
        {0x0300, 8, 8, 0x810, 256},
        {0x1000, 32, 32, a_of(5) + b_of(5), 4096},
        {0x0400, 32, 32, ((m_of(5) + 4) >> 3) + 0x800, 20 + 2 * m_of(5)},
        {0x1100, 32, 32, c_of(5) + d_of(5), 20 + 2 * m_of(5)},
        {0x0500, 32, 16, 256, 2048},
        {0x0600, 32, 32, (m_of(5) + 4) >> 2, 20 + 2 * m_of(5)},
        {0x0700, 32, 16, 512, 2048},
        {0x0800, 32, 32, (m_of(5) + 4) >> 1, 20 + 2 * m_of(5)},
        {0x1300, 32, 32, 64 + 0x800, 4096},
        {0x1400, 32, 32, ((m_of(5) + 84) >> 5) + 0x800, 20 + 2 * m_of(5)},
        {0x1500, 32, 32, 128 + 0x800, 4096},
        {0x1600, 32, 32, ((m_of(5) + 20) >> 4) + 0x800, 20 + 2 * m_of(5)},
        {0x0e00, 32, 32, 0, 0},
        {0x0a00, 32, 32, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(size_of(fn_8c011ea0, c.width, c.height, c.format | 0x12340001), c.size);
        EXPECT_EQ(size_of(fn_8c0121b8, c.width, c.height, c.format | 0x02), c.four_byte);
        mem.record(kHeader).word(0, c.format | 0x01).half(4, u16(c.width)).half(6, u16(c.height));
        EXPECT_EQ(size_of(fn_8c012038, kHeader), c.size);
    }
}

TEST_F(TextureFormats, HeaderSizesReadAnUnsignedWidthAndSignedHeight) {
    stubs.stub(0x8c011dbe, returns(3));
    mem.record(kHeader).word(0, 0x0700).half(4, 0x8000).half(6, 0xfffe);
    EXPECT_EQ(size_of(fn_8c012038, kHeader), u32(0x8000 * -2));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], 0x8000u);
    EXPECT_EQ(stubs.calls[0].r[1], 0xfffffffeu);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c012038u + 0x1c);
}

// The header-index form: the object of the header's source record, described from a texture
// info record, with the results 1 and -1 and the same fields as the object form.
TEST_F(TextureFormats, HeaderObjectDescription) {
    constexpr u32 kHeaders = 0x8c310000, kSource = 0x8c320000, kInfo = 0x8c330000;
    const u32 object = kSource + texture::kRecordDescriptor;
    mem.put32(texture::kHeaderPoolBase, kHeaders);
    mem.put32(kHeaders + 3 * texture::kHeaderSize + texture::kHeaderRecord, kSource);
    struct Case {
        const char* name;
        u32 format, width, height;
        u32 result, kind, pixel_bits, mode;
    };
    const Case cases[] = {
        {"plain 256 x 256", 0x0101, 256, 256, 1, 2, 0x08000000, 0x2d},
        {"mipmapped, not square", 0x0201, 64, 32, u32(-1), 2, 0x08000000, 0x80000000 | 0x1a},
        {"rectangle of no power of two", 0x0901, 640, 480, u32(-1), 2, 0x08000000, 0x4000000},
        {"small VQ", 0x1001, 32, 32, 1, 3, 0x08000000, 0x40000000 | 0x12},
        {"4-bit palette ignores the pixel format", 0x0509, 64, 16, 1, 2, 0x28000000, 0x8000 | 0x19},
        {"unknown pixel format", 0x0107, 64, 64, u32(-1), 2, 0xeeeeeeee, 0x1b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The object form on the same values gives the twin fields.
        describe(c.width, c.height, c.format);
        u32 twin[6];
        for (u32 i = 0; i < 6; ++i) twin[i] = obj(4 * i);
        twin[2] = c.pixel_bits;  // the object form's pixel word started from the same filler

        for (u32 off = 0; off < 32; off += 4) mem.put32(object + off, 0xeeeeeeee);
        mem.put32(kInfo, c.format);
        mem.put16(kInfo + 4, u16(c.width));
        mem.put16(kInfo + 6, u16(c.height));
        fill_registers();
        ctx.r[4] = 3, ctx.r[5] = kInfo;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c012a1c));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(object + td::kFormat), (c.format << 16) | c.kind);
        EXPECT_EQ(mem.get32(object + td::kPixelBits), c.pixel_bits);
        EXPECT_EQ(mem.get32(object + td::kModeBits), c.mode);
        EXPECT_EQ(mem.get32(object + td::kWidth), c.width);
        EXPECT_EQ(mem.get32(object + td::kHeight), c.height);
        EXPECT_EQ(mem.get32(object + td::kVramOffset), 0xeeeeeeeeu);
        for (u32 i = 0; i < 6; ++i) EXPECT_EQ(mem.get32(object + 4 * i), twin[i]) << i;
    }
}

}  // namespace
}  // namespace orvex::gen::test
