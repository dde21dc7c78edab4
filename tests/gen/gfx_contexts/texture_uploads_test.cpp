// Texture uploads on a texture memory kept by the test: sub-rectangles, codebooks, and mipmap
// level updates with their block merges that keep the neighbouring levels' bytes.
#include <gtest/gtest.h>

#include "gen/records/gfx_texture_desc.h"
#include "gen/tavun_part_03/texture_uploads.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

namespace td = gfx_texture_desc;
constexpr u32 kDesc = 0x8c300000, kSource = 0x8c310000;
constexpr u32 kUpload = 0x8c040ec0, kReadBack = 0x8c053000, kEmpty = 0x8c0406f8;
constexpr u32 kVram = 0x10000;

class TextureUploads : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03") for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        vram.assign(0x20000, 0xee);
        stubs.stub(kUpload, {.r0 = 0, .action = [this](sh4::Ctx& c, Memory& m) {
                                 for (u32 i = 0; i < c.r[6]; ++i) vram.at(c.r[4] + i) = m.read8(c.r[5] + i);
                             }});
        stubs.stub(kReadBack, {.r0 = 0, .action = [this](sh4::Ctx& c, Memory& m) {
                                   for (u32 i = 0; i < c.r[6]; ++i) m.write8(c.r[4] + i, vram.at(c.r[5] + i));
                               }});
        stubs.stub(kEmpty);
        for (u32 i = 0; i < 0x1000; ++i) mem.put8(kSource + i, u8(i));
        // The image's level tables: 4-bit offsets and counts, VQ index and cumulative bytes.
        for (u32 k = 0; k <= 10; ++k) {
            mem.put32(0x8c10bcdc + 4 * k, k == 3 ? 12 : k == 4 ? 44 : 0x100 * k);
            mem.put32(0x8c10bd08 + 4 * k, k == 3 ? 32 : 0x80);
            mem.put32(0x8c10bd98 + 4 * k, k == 3 ? 16 : 0x40);
            mem.put32(0x8c10bdc4 + 4 * k, k == 2 ? 6 : k == 3 ? 22 : 0x200 * k);
            mem.put32(0x8c10bc2c + 4 * k, 0x20 * k);
            mem.put32(0x8c10bc58 + 4 * k, 0x10 * k);
            mem.put32(0x8c10bd50 + 4 * k, 0x100 + k);
            mem.put32(0x8c10bd34 + 4 * k, 0x200 + k);
        }
    }
    void texture(u32 kind, u32 pixel_format, u32 width, u32 flags) {
        mem.record(kDesc).word(0, kind).word(td::kPixelFormat, pixel_format).word(td::kWidth, width)
            .word(td::kFlags, flags).word(td::kVramOffset, kVram);
    }
    u32 call(sh4::GuestFn fn, u32 r5, u32 r6 = 0, u32 r7 = 0, std::vector<u32> stack = {}) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kDesc;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.r[15] -= 4 * u32(stack.size());
        mem.put_words(ctx.r[15], stack);
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        ctx.r[15] += 4 * u32(stack.size());
        return ctx.r[0];
    }
    std::vector<std::vector<u32>> uploads() const {
        std::vector<std::vector<u32>> out;
        for (const StubCall& c : stubs.calls_to(kUpload)) out.push_back({c.r[0], c.r[1], c.r[2], c.r[3]});
        return out;
    }
    std::vector<u8> bytes(u32 at, u32 n) const { return std::vector<u8>(vram.begin() + at, vram.begin() + at + n); }
    std::vector<u8> vram;
};

TEST_F(TextureUploads, SubRectangles) {
    texture(2, 0x08000000, 64, td::kScanOrder);
    EXPECT_EQ(call(fn_8c046920, kSource, 10, 4, {3, 2, 0, 0, 0}), 0u);
    EXPECT_EQ(uploads(), (std::vector<std::vector<u32>>{{0x10106, kSource, 20, 0},
                                                         {0x10186, kSource + 20, 20, 0},
                                                         {0x10206, kSource + 40, 20, 0},
                                                         {0x10286, kSource + 60, 20, 0}}));
    EXPECT_EQ(call(fn_8c046920, kSource, 10, 2, {3, 2, 5, 1, 100}), 0u);
    EXPECT_EQ(uploads()[0][1], kSource + 208);
    EXPECT_EQ(uploads()[1][1], kSource + 408);
    EXPECT_EQ(call(fn_8c046920, kSource, 10, 0, {0, 0, 0, 0, 0}), 0u);
    EXPECT_TRUE(stubs.calls.empty());
    for (u32 flags : {0u, td::kScanOrder | td::kMipmapped, td::kScanOrder | td::kVq, td::kScanOrder | td::kPalettised}) {
        texture(2, 0x08000000, 64, flags);
        EXPECT_EQ(call(fn_8c046920, kSource, 10, 4, {0, 0, 0, 0, 0}), 4u) << flags;
        EXPECT_TRUE(stubs.calls.empty());
    }
}

TEST_F(TextureUploads, Codebooks) {
    texture(3, 0, 16, td::kMipmapped);
    EXPECT_EQ(call(fn_8c046a00, kSource), 0u);
    EXPECT_EQ(uploads(), (std::vector<std::vector<u32>>{{kVram, kSource, 0x104, 0}})) << "entry 4 of the mipmap table";
    texture(2, 0, 64, td::kVq);
    EXPECT_EQ(call(fn_8c046a00, kSource), 0u);
    EXPECT_EQ(uploads()[0][2], 2048u);
    texture(2, 0, 64, 0);
    EXPECT_EQ(call(fn_8c046a00, kSource), 4u);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(TextureUploads, LevelUpdates16Bit) {
    texture(2, 0x08000000, 256, td::kMipmapped);
    EXPECT_EQ(call(fn_8c046aa0, kSource, 2), 0u);
    EXPECT_EQ(bytes(kVram, 16), (std::vector<u8>{0xee, 0xee, 0xee, 0xee, 0xee, 0xee, 0xee, 0xee, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(stubs.calls_to(kEmpty).size(), 2u);
    EXPECT_EQ(stubs.calls_to(kEmpty)[1].r[0], stubs.calls_to(kEmpty)[0].r[0] + 32);
    EXPECT_EQ(call(fn_8c046aa0, kSource, 1), 0u);
    EXPECT_EQ(bytes(kVram + 6, 4), (std::vector<u8>{0, 1, 0, 1}));
    EXPECT_EQ(call(fn_8c046aa0, kSource, 8), 0u);
    EXPECT_EQ(uploads(), (std::vector<std::vector<u32>>{{kVram + 0x60, kSource, 0x30, 0}})) << "direct, k = 3";
}

TEST_F(TextureUploads, LevelUpdates4BitSplit) {
    texture(2, td::kPalette4, 256, td::kMipmapped);
    EXPECT_EQ(call(fn_8c046aa0, kSource, 8), 0u);
    EXPECT_EQ(bytes(kVram + 12, 4), (std::vector<u8>{0, 1, 2, 3}));
    std::vector<u8> middle;
    for (u8 i = 4; i < 20; ++i) middle.push_back(i);
    EXPECT_EQ(bytes(kVram + 16, 16), middle);
    EXPECT_EQ(uploads().at(1), (std::vector<u32>{kVram + 16, kSource + 4, 16, 0}));
    std::vector<u8> tail = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0xee, 0xee, 0xee, 0xee};
    EXPECT_EQ(bytes(kVram + 32, 16), tail) << "the next level's bytes unchanged";
}

TEST_F(TextureUploads, LevelUpdatesVq) {
    texture(2, 0, 256, td::kVq | td::kMipmapped);
    EXPECT_EQ(call(fn_8c046aa0, kSource, 1), 0u);
    EXPECT_TRUE(stubs.calls.empty()) << "side 1 writes nothing";
    EXPECT_EQ(call(fn_8c046aa0, kSource, 8), 0u);
    const u32 index = kVram + 2048;
    std::vector<u8> head(6, 0xee);
    for (u8 i = 0; i < 10; ++i) head.push_back(i);
    EXPECT_EQ(bytes(index, 16), head);
    std::vector<u8> next = {10, 11, 12, 13, 14, 15};
    EXPECT_EQ(bytes(index + 16, 6), next);
    EXPECT_EQ(uploads().size(), 2u) << "no middle piece";
}

TEST_F(TextureUploads, LevelDispatchRefusals) {
    for (const auto& [format, flags] : {std::pair(td::kPalette8, 0u), std::pair(0u, td::kScanOrder),
                                        std::pair(0u, 0u)}) {
        texture(2, format, 64, flags);
        EXPECT_EQ(call(fn_8c046aa0, kSource, 8), 4u);
        EXPECT_TRUE(stubs.calls.empty());
    }
    texture(2, td::kPalette8, 256, td::kMipmapped);
    EXPECT_EQ(call(fn_8c046aa0, kSource, 2), 0u);
    EXPECT_EQ(bytes(kVram, 8), (std::vector<u8>{0xee, 0xee, 0xee, 0xee, 0, 1, 2, 3}));
    EXPECT_EQ(stubs.calls_to(kReadBack).at(0).r[2], 8u) << "8-byte blocks";
}

}  // namespace
}  // namespace orvex::gen::test
