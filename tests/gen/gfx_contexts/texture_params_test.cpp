// Texture descriptor parameters: the fields filled from width, height and format word, the
// validity code, the data sizes of every layout, the size exponent and the slot class.
#include <gtest/gtest.h>

#include "gen/records/gfx_texture_desc.h"
#include "gen/tavun_part_03/texture_params.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace gfx_texture_desc;

constexpr u32 kDesc = 0x8c330000;

class TextureParams : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        // Codebook tables of the program image, made distinct per entry.
        for (u32 k = 0; k < 7; ++k) {
            mem.put32(kSmallVqCodebook + 4 * k, 0x100 + k);
            mem.put32(kSmallVqCodebookMip + 4 * k, 0x200 + k);
        }
    }
    u32 fill(u32 width, u32 height, u32 format, u32 old_pixel_format = 0xdeadbeef) {
        for (u32 off = 0; off < 32; off += 4) mem.put32(kDesc + off, 0xdeadbeef);
        mem.put32(kDesc + kPixelFormat, old_pixel_format);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kDesc;
        ctx.r[5] = width;
        ctx.r[6] = height;
        ctx.r[7] = format;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c047080));
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        return ctx.r[0];
    }
    u32 field(u32 offset) const { return mem.get32(kDesc + offset); }
};

TEST_F(TextureParams, FieldsCodeAndSize) {
    struct Case {
        const char* name;
        u32 width, height, format;
        u32 result, kind, pixel_format, flags, size;
    };
    const Case cases[] = {
        {"256 twiddled 565", 256, 256, 0x0101, 0, 2, 0x08000000, 0x2d, 131072},
        {"8 mipmapped", 8, 8, 0x0201, 0, 2, 0x08000000, 0x80000000, 176},
        {"16 mipmapped", 16, 16, 0x0201, 0, 2, 0x08000000, 0x80000009, 688},
        {"1024 mipmapped", 1024, 1024, 0x0201, 0, 2, 0x08000000, 0x8000003f, 2796208},
        {"8 VQ", 8, 8, 0x0300, 0, 2, 0, 0x40000000, 2080},
        {"16 VQ", 16, 16, 0x0300, 0, 2, 0, 0x40000009, 2112},
        {"8 VQ mipmapped", 8, 8, 0x0400, 0, 2, 0, 0xc0000000, 2080},
        {"64 VQ mipmapped", 64, 64, 0x0400, 0, 2, 0, 0xc000001b, 3424},
        {"8-bit palette", 8, 8, 0x0700, 0, 2, 0x30000000, 0x8000, 64},
        {"8-bit palette mipmapped", 8, 8, 0x0800, 0, 2, 0x30000000, 0x80008000, 96},
        {"4-bit palette", 8, 8, 0x0500, 0, 2, 0x28000000, 0x8000, 32},
        {"4-bit palette mipmapped", 8, 8, 0x0600, 0, 2, 0x28000000, 0x80008000, 64},
        {"4-bit palette mipmapped 32", 32, 32, 0x0600, 0, 2, 0x28000000, 0x80008012, 704},
        {"small VQ", 16, 16, 0x1000, 0, 3, 0, 0x40000009, 64 + 0x104},
        {"small VQ mipmapped", 16, 16, 0x1100, 0, 3, 0, 0xc0000009, 96 + 0x204},
        {"scan order 64 x 32", 64, 32, 0x0901, 0, 2, 0x08000000, 0x0400001a, 4096},
        {"stride", 64, 32, 0x0b02, 0, 2, 0x10000000, 0x0600001a, 4096},
        {"twiddled needs square", 64, 32, 0x0101, 4, 2, 0x08000000, 0x1a, 4096},
        {"format 0x12", 8, 8, 0x1204, 0, 2, 0x20000000, 0x80000100, 176},
        {"format 0x0f", 8, 8, 0x0f03, 0, 2, 0x18000000, 0x80000000, 176},
        {"high bits ignored", 256, 256, 0xffff0101, 0, 2, 0x08000000, 0x2d, 131072},
        {"width 12", 12, 8, 0x0d00, 4, 2, 0, 0x0, 192},
        {"pixel code 5 refused", 8, 8, 0x0105, 4, 2, 0xdeadbeef, 0x0, 128},
        {"pixel code 5 with a palette", 8, 8, 0x0705, 0, 2, 0x30000000, 0x8000, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fill(c.width, c.height, c.format), c.result);
        EXPECT_EQ(field(kKind), c.kind);
        EXPECT_EQ(field(kTexelCode), 1u);
        EXPECT_EQ(field(kPixelFormat), c.pixel_format);
        EXPECT_EQ(field(kWidth), c.width);
        EXPECT_EQ(field(kHeight), c.height);
        EXPECT_EQ(field(kFlags), c.flags);
        EXPECT_EQ(field(kDataSize), c.size);
        EXPECT_EQ(field(kVramOffset), 0xdeadbeefu);
    }
}

TEST_F(TextureParams, FlagsAreBuiltOneBitAtATime) {
    fill(64, 64, 0x0400);
    std::vector<u64> flag_values;
    for (const StoreRecord& s : mem.stores)
        if (s.address == kDesc + kFlags) flag_values.push_back(s.value);
    EXPECT_EQ(flag_values, (std::vector<u64>{0, 0x80000000, 0xc0000000, 0xc000001b}));
}

TEST_F(TextureParams, SizeExponent) {
    struct Case {
        u32 a, b, exponent;
    };
    const Case cases[] = {
        {16, 8, 3}, {1024, 1024, 10}, {1, 1, 0}, {2, 64, 1}, {12, 12, 3},
        {0, 0, 3},  {2048, 2048, 3},  {0xfffffff8, 16, 3}, {16, 0xfffffff8, 3}, {512, 1024, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        fill_registers();
        ctx.r[4] = c.a;
        ctx.r[5] = c.b;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c047388));
        EXPECT_EQ(ctx.r[0], c.exponent);
        expect_kept(before, {0, 1});
    }
}

TEST_F(TextureParams, SlotClass) {
    struct Case {
        u32 width, flags, slot_class;
    };
    const Case cases[] = {
        {8, 0, 1}, {8, 0x80000000, 2}, {16, 0, 3}, {16, 0xc0000000, 4}, {32, 0x40000000, 5},
        {64, 0x80000000, 8}, {64, 0, 7}, {128, 0, 5}, {128, 0x80000000, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        mem.record(kDesc).word(kWidth, c.width).word(kHeight, 999).word(kFlags, c.flags);
        fill_registers();
        ctx.r[4] = kDesc;
        ASSERT_TRUE(run(fn_8c04742e));
        EXPECT_EQ(ctx.r[0], c.slot_class);
    }
}

}  // namespace
}  // namespace orvex::gen::test
