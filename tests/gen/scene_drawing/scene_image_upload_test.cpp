// The scene image upload: which steps run for which entries, in which order, and the palette
// bank, texture numbers and texel addresses they are given.
#include "gen/tavun_part_13/scene_image_upload.h"

#include <vector>

#include "gen/records/scene_images.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_images;

constexpr u32 kFormat = 0x8c012530;
constexpr u32 kPalette = 0x8c0125a2;
constexpr u32 kTexels = 0x8c0f3d5e;
constexpr u32 kEntries = 0x8c0de74c;
constexpr u32 kImage = 0x8c3a0000;
constexpr u32 kGroup = 0x8c3a1000;
constexpr u32 kSet = 0x8c3a2000;

class SceneImageUpload : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kFormat, kPalette, kEntries}) stubs.stub(a);
        stubs.stub(kTexels, returns(u32(-1)));  // a failed load changes nothing
        mem.put32(kImage + kPaletteOffset, 0x40);
        mem.put32(kImage + kTexelOffset, 0x240);
        mem.put16(kImage + kTileWidth, 300);
        mem.put16(kImage + kTileHeight, 200);  // 60000: past 16 bits
        mem.put8(kImage + kColumns, 3);
        mem.put8(kImage + kRows, 1);
        mem.put16(kImage + kPaletteSize, 16);
        mem.put8(kImage + kPaletteFormat, 6);
        mem.put32(kGroup + kGroupFirstTexture, 100);
        mem.put8(kGroup + kGroupPaletteBank, 0x83);
        mem.put16(kBlockStride, 64);
    }
    void put_entry(u32 i, u8 steps, u32 block = 2) {
        const u32 e = kLoadList + kLoadEntrySize * i;
        mem.put32(e + kEntryImage, kImage);
        mem.put32(e + kEntryGroup, kGroup);
        mem.put32(e + kEntryTextureSet, kSet + 12 * i);
        mem.put32(e + kEntryBlock, block);
        mem.put8(e + kEntrySteps, steps);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(SceneImageUpload, AllThreeStepsInOrder) {
    put_entry(0, 0x83);
    mem.put8(kLoadCount, 1);
    ctx.r[4] = 0xff;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0e0172));
    EXPECT_EQ(targets(), (std::vector<u32>{kFormat, kPalette, kTexels, kTexels, kTexels, kEntries}));
    EXPECT_EQ(stubs.calls[0].r[0], 6u);
    EXPECT_EQ(stubs.calls[1].r[0], 0x83u * 16);
    EXPECT_EQ(stubs.calls[1].r[1], 16u);
    EXPECT_EQ(stubs.calls[1].r[2], kImage + 0x40);
    for (u32 j = 0; j < 3; ++j) {
        const StubCall& t = stubs.calls[2 + j];
        EXPECT_EQ(t.r[0], 100 + 128 + j) << "block 2 of stride 64";
        EXPECT_EQ(t.r[1], kImage + 0x240 + j * 60000);
        EXPECT_EQ(t.r[2], 0x40000000u);
        EXPECT_EQ(t.r[3], 0u);
    }
    const StubCall& e = stubs.calls[5];
    EXPECT_EQ(e.r[0], kImage);
    EXPECT_EQ(e.r[1], kSet);
    EXPECT_EQ(e.r[2], 0xffffff83u) << "the bank as a signed byte";
    EXPECT_EQ(e.r[3], 100u);
    EXPECT_EQ(e.stack[0], 2u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST_F(SceneImageUpload, StepsNeedTheMaskAndTheEntry) {
    struct Case {
        const char* what;
        u32 mask;
        u8 steps0, steps1;
        u32 count;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"palette only where both ask", 0x02, 0x83, 0x01, 2, {kFormat, kPalette}},
        {"texels of the second entry", 0x01, 0x82, 0x01, 2, {kTexels, kTexels, kTexels}},
        {"entries of both", 0x80, 0x80, 0x80, 2, {kEntries, kEntries}},
        {"count 1 stops at the first", 0x83, 0x00, 0x83, 1, {}},
        {"no entries", 0x83, 0x83, 0x83, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_entry(0, c.steps0);
        put_entry(1, c.steps1);
        mem.put8(kLoadCount, u8(c.count));
        stubs.calls.clear();
        ctx.r[4] = c.mask;
        ASSERT_TRUE(run(fn_8c0e0172));
        EXPECT_EQ(targets(), c.calls);
    }
    // An image without tiles loads no texels.
    mem.put8(kImage + kRows, 0);
    put_entry(0, 0x01);
    mem.put8(kLoadCount, 1);
    stubs.calls.clear();
    ctx.r[4] = 0x01;
    ASSERT_TRUE(run(fn_8c0e0172));
    EXPECT_TRUE(targets().empty());
}

}  // namespace
}  // namespace orvex::gen::test
