// A render set-up's memory, step by step as the render-pass set-up runs it: the pool in both
// modes, the frame-buffer area, the frame buffers reserved from the pool and described, the
// TA-list buffers laid out; then a texture placed (first fit, at a boundary, at a fixed
// range), its mipmap levels uploaded into texture memory, and released.
#include <gtest/gtest.h>

#include "gen/records/gfx_display_image.h"
#include "gen/records/gfx_pass_state.h"
#include "gen/records/gfx_pool.h"
#include "gen/records/gfx_texture_desc.h"
#include "gen/tavun_part_03/gfx_pool_setup.h"
#include "gen/tavun_part_03/list_buffer_layout.h"
#include "gen/tavun_part_03/render_setup_steps.h"
#include "gen/tavun_part_03/texture_uploads.h"
#include "gen/tavun_part_03/vram_pool.h"
#include "gen/tavun_part_04/gfx_pool_place.h"
#include "tests/gen/gfx_pool/pool_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace gfx_pool;
namespace di = gfx_display_image;
namespace td = gfx_texture_desc;
using Blocks = std::vector<std::pair<u32, u32>>;

constexpr u32 S = gfx_pass_state::kBase;
constexpr u32 kConfig = 0x8c330000, kFbArray = 0x8c331000, kFrameBuffers = 0x8c332000, kBufferRecord = 0x8c333000;
constexpr u32 kTexture = 0x8c334000, kLevel = 0x8c335000;

// Texture memory as the 64-bit access path sees it: bytes kept as written.
class TextureMemory : public DeviceModel {
public:
    std::vector<u8> bytes = std::vector<u8>(0x800000, 0);
    u64 read(u32 address, u32 size) override {
        u64 v = 0;
        for (u32 i = 0; i < size; ++i) v |= u64(bytes[(address + i) & 0x7fffff]) << (8 * i);
        return v;
    }
    void write(u32 address, u32 size, u64 value) override {
        for (u32 i = 0; i < size; ++i) bytes[(address + i) & 0x7fffff] = u8(value >> (8 * i));
    }
};

class RenderSetupFlow : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_02") for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device(0xa05f8000, 0xa05f8200);
        mem.add_device_model(0xa4000000, 0xa4800000, vram);
        // Image tables: bytes per pixel, bits per pixel, the 4-bit level tables.
        mem.put_words(0x8c10bb6c, {2, 2, 2, 2, 3, 4});
        mem.put_words(0x8c10bc14, {16, 16, 16, 16, 24, 32});
        mem.put_float(0x8c04618c, 1000.0f);
        for (u32 k = 0; k <= 10; ++k) {
            mem.put32(0x8c10bcdc + 4 * k, k == 3 ? 12 : k == 4 ? 44 : 0x100 * k);
            mem.put32(0x8c10bd08 + 4 * k, k == 3 ? 32 : 0x80);
        }
        mem.record(di::kBase).word(di::kModeFlags, 0x31).word(di::kWidth, 640).word(di::kHeight, 480);
        mem.record(S).word(24, 1).word(2040, 0x800000);
        mem.put_words(kFbArray, {kFrameBuffers, kFrameBuffers + 0x40});
        mem.record(kConfig).word(4, 0).word(8, kFbArray).word(12, 2).word(20, 0x400000).word(36, kBufferRecord)
            .word(40, 2).word(44, 0x8c400000).word(48, 0x20000).word(52, 1);
        mem.put_float(kConfig + 56 + 16, 500.0f);
        mem.put_float(kConfig + 56 + 24, 500.0f);
    }
    void step(sh4::GuestFn fn, std::vector<u32> args = {}, std::vector<u32> stack = {}) {
        fill_registers();
        for (u32 i = 0; i < args.size(); ++i) ctx.r[4 + i] = args[i];
        ctx.r[15] -= 4 * u32(stack.size());
        mem.put_words(ctx.r[15], stack);
        ASSERT_TRUE(run(fn));
        ctx.r[15] += 4 * u32(stack.size());
        EXPECT_EQ(ctx.r[0], 0u);
    }
    TextureMemory vram;
};

TEST_F(RenderSetupFlow, PoolInBothModes) {
    mem.put32(kBase + kMode, 1);
    step(fn_8c042700, {0x800000, 32, kNodeTable, 4}, {kPageRecords});
    EXPECT_EQ(blocks(0, kFreeHead), (Blocks{{0, 0x800000}}));
    mem.put32(kBase + kMode, 0);
    step(fn_8c042700, {0x800000, 32, kNodeTable, 4}, {kPageRecords});
    EXPECT_EQ(blocks(0, kFreeHead), (Blocks{{0, 0x400000}}));
    EXPECT_EQ(blocks(1, kFreeHead), (Blocks{{0x400000, 0x400000}}));
}

TEST_F(RenderSetupFlow, FrameBuffersListsAndATexture) {
    mem.put32(kBase + kMode, 1);
    step(fn_8c042700, {0x800000, 32, kNodeTable, 4}, {kPageRecords});
    step(fn_8c0465e0, {kConfig});
    EXPECT_EQ(mem.get32(S + 2052), 2 * 640 * 480 * 2u);
    step(fn_8c0466a0, {kConfig});
    // The pair reserved from the pool: one block of twice the rounded buffer size.
    EXPECT_EQ(blocks(0, kUsedHead), (Blocks{{0, 2 * 0x96000}}));
    EXPECT_NE(mem.get32(kFrameBuffers + 28), mem.get32(kFrameBuffers + 0x40 + 28));
    step(fn_8c0467ec, {kConfig});
    EXPECT_EQ(mem.get32(kFrameBuffers + 12), 640u);
    EXPECT_EQ(mem.get32(kFrameBuffers + 0x40 + 16), 480u);
    step(fn_8c045fe0, {kConfig});
    EXPECT_EQ(mem.get32(S + 368), 0xe0400000u);
    EXPECT_EQ(mem.get32(S + 368 + 8), 0xe0408000u);

    // A 4-bit mipmapped texture: first fit, then a boundary-aware block and a fixed claim.
    constexpr u32 kOwners = 0x8c336000;
    step(fn_8c040960, {0, 0x2b0, kOwners});
    const u32 texture_at = mem.get32(kOwners);
    EXPECT_EQ(texture_at, 2 * 0x96000u);
    step(fn_8c040960, {1, 0x600, kOwners + 4});  // too big for the room below the next boundary
    EXPECT_EQ(mem.get32(kOwners + 4), 0x12c800u) << "claimed at the boundary above the free block's start 0x12c2c0";
    mem.put32(kOwners + 8, 0x700000);
    step(fn_8c053c80, {0, 0x800, kOwners + 8, 0});
    EXPECT_EQ(mem.get32(kOwners + 8), 0x700000u);

    mem.record(kTexture).word(0, 2).word(td::kPixelFormat, td::kPalette4).word(td::kWidth, 256)
        .word(td::kFlags, td::kMipmapped).word(td::kVramOffset, texture_at);
    for (u32 i = 0; i < 32; ++i) mem.put8(kLevel + i, u8(0x80 + i));
    vram.bytes[texture_at + 44] = 0x5a;  // the next level's first byte
    step(fn_8c046aa0, {kTexture, kLevel, 8});
    for (u32 i = 0; i < 32; ++i) ASSERT_EQ(vram.bytes[texture_at + 12 + i], 0x80 + i) << i;
    EXPECT_EQ(vram.bytes[texture_at + 44], 0x5a) << "the neighbouring level keeps its byte";

    for (u32 owner : {kOwners, kOwners + 4, kOwners + 8}) step(fn_8c041a60, {mem.get32(owner)});
    EXPECT_EQ(blocks(0, kUsedHead), (Blocks{{0, 2 * 0x96000}})) << "only the frame buffers stay";
}

}  // namespace
}  // namespace orvex::gen::test
