// Texture control words and size codes.
#include <gtest/gtest.h>

#include "gen/records/gfx_texture_desc.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_01/texture_words.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace texture;
namespace desc = gfx_texture_desc;

constexpr u32 kHeader = 0x8c300000, kRecord = 0x8c310000;

class TextureWords : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c024360);
    }
};

TEST_F(TextureWords, SizeCodes) {
    const std::pair<u32, u32> cases[] = {{8, 0},   {16, 1},  {32, 2},  {64, 3},   {128, 4},
                                         {256, 5}, {512, 6}, {1024, 7}, {4, 4},   {2048, 2048},
                                         {0, 0},   {24, 24}};
    for (auto [in, out] : cases) {
        ctx.r[4] = in;
        ASSERT_TRUE(run(fn_8c024360));
        EXPECT_EQ(ctx.r[0], out) << in;
    }
}

TEST_F(TextureWords, Composition) {
    struct Case {
        const char* name;
        u32 width, height;
        u32 format_code;
        u32 palette;
        u32 mode, pixel, vram;
        u32 size_bits, tcw;
    };
    const Case cases[] = {
        {"256 x 64", 256, 64, 1, 0xffffffff, 0, 0, 0, 0x2b, 0},
        {"width 4", 4, 8, 1, 0xffffffff, 0, 0, 0, 32, 0},
        {"width 2048", 2048, 8, 1, 0xffffffff, 0, 0, 0, 2048u << 3, 0},
        {"address bits", 8, 8, 1, 0xffffffff, 0, 0, 0x100000, 0, 0x20000},
        {"16 colours, palette 0x45", 8, 8, 5, 0x45, 0x84000000, 0x28000000, 0, 0, 0xa8a00000},
        {"256 colours, palette 0x25", 8, 8, 7, 0x25, 0x00000000, 0x30000000, 0, 0, 0x34000000},
        {"not palettised keeps 26-23", 8, 8, 1, 0xffffffff, 0x47800000, 0x08000000, 8, 0, 0x4f800001},
        {"mode bits below 23 dropped", 8, 8, 1, 0xffffffff, 0x007fffff, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.record(kRecord + kRecordDescriptor)
            .word(desc::kFormat, c.format_code << 24 | 2)
            .word(desc::kPixelBits, c.pixel)
            .word(desc::kWidth, c.width)
            .word(desc::kHeight, c.height)
            .word(desc::kModeBits, c.mode)
            .word(desc::kVramOffset, c.vram);
        mem.record(kHeader).word(kHeaderRecord, kRecord).word(kHeaderPalette, c.palette);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kHeader;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0243b6));
        EXPECT_EQ(mem.get32(kHeader + kHeaderSizeBits), c.size_bits);
        EXPECT_EQ(mem.get32(kHeader + kHeaderTcw), c.tcw);
        std::vector<u32> header_stores;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kHeader && s.address < kHeader + kHeaderSize) header_stores.push_back(s.address);
        EXPECT_EQ(header_stores, (std::vector<u32>{kHeader + kHeaderSizeBits, kHeader + kHeaderTcw}));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
    }
}

TEST_F(TextureWords, PalettisedFormats) {
    for (u32 code = 0; code < 32; ++code) {
        const bool palettised = (code >= 5 && code <= 8) || (code >= 19 && code <= 22);
        ctx.r[4] = code << 8 | 0xaa;
        ASSERT_TRUE(run(fn_8c024502));
        EXPECT_EQ(ctx.r[0], palettised ? 1u : 0u) << code;
    }
}

}  // namespace
}  // namespace orvex::gen::test
