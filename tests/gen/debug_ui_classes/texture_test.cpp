// The debug UI texture object.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_01/debug_ui_texture.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kTexture = 0x8c300000, kRoot = 0x8c301000, kHeader = 0x8c302000, kSource = 0x8c302100;
constexpr u32 kData = 0x8c303000, kName = 0x8c304000, kWork = 0x8c500000;
constexpr u32 kReleaseSet = 0x8c012928, kGuestAlloc = 0x8c02193a, kGuestFree = 0x8c021a08;

class DebugUiTextureObject : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_01" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.put32(ui::kRootWord, kRoot);
        mem.put32(kRoot + ui::kTextureSerial, 40);
        stubs.stub(kReleaseSet);
        stubs.stub(kGuestAlloc, returns(kWork));
        stubs.stub(kGuestFree);
        stubs.stub(tools::kLoaderWorkBuffer);
        loader_result = 0;
        StubResult loader;
        loader.action = [this](sh4::Ctx& c, Memory& m) {
            // The loader puts the texture header into the entry's third word.
            if (loader_result != 0xffffffff) m.write32(m.read32(c.r[4]) + 8, kHeader);
            c.r[0] = loader_result;
        };
        stubs.stub(tools::kLoadTextureList, loader);
        mem.put32(kHeader + 12, kSource);
        mem.put32(kSource + 4 + 12, 64);
        mem.put32(kSource + 4 + 16, 8);
        fill_registers();
    }
    u32 word(u32 offset) const { return mem.get32(kTexture + offset); }
    float real(u32 offset) const { return std::bit_cast<float>(word(offset)); }
    u32 call(sh4::GuestFn fn, u32 r5 = 0) {
        ctx.r[4] = kTexture;
        ctx.r[5] = r5;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    void expect_loaded(u32 number) {
        EXPECT_EQ(word(tools::kTextureLoaded), 1u);
        EXPECT_EQ(word(tools::kTextureNumber), number);
        EXPECT_EQ(word(tools::kTextureSourceFormat), kSource + 4);
        EXPECT_EQ(word(tools::kTextureWidth), 64u);
        EXPECT_EQ(word(tools::kTextureHeight), 8u);
        EXPECT_EQ(real(tools::kTextureInvWidth), 1.0f / 64);
        EXPECT_EQ(real(tools::kTextureInvHeight), 0.125f);
    }
    u32 loader_result = 0;
};

TEST_F(DebugUiTextureObject, ConstructionAndDestruction) {
    mem.put_string(tools::kTextureTag, "Texture");
    EXPECT_EQ(call(fn_8c02c99a), kTexture);
    EXPECT_EQ(word(ui::kClassTable), tools::kTextureClassTable);
    EXPECT_EQ(word(ui::kKind), 5u);
    EXPECT_EQ(mem.get_string(kTexture + 4), "Texture");
    EXPECT_EQ(word(tools::kTextureSet), kTexture + tools::kTextureEntry);
    EXPECT_EQ(word(tools::kTextureSetCount), 1u);
    EXPECT_EQ(word(tools::kTextureSourceFormat), 0u);
    EXPECT_EQ(word(tools::kTextureLoaded), 0u);
    // Release without a texture does nothing; with one it releases the set.
    call(fn_8c02cbda);
    EXPECT_TRUE(stubs.calls_to(kReleaseSet).empty());
    mem.put32(kTexture + tools::kTextureLoaded, 1);
    stubs.stub(0x8c01647e);
    EXPECT_EQ(call(fn_8c02c9c0, 1), kTexture);
    EXPECT_EQ(stubs.calls_to(kReleaseSet)[0].r[0], kTexture + tools::kTextureSet);
    EXPECT_EQ(word(tools::kTextureLoaded), 0u);
    EXPECT_EQ(word(ui::kKind), 0u);
    EXPECT_EQ(stubs.calls_to(0x8c01647e)[0].r[0], kTexture);
    EXPECT_EQ(call(fn_8c02c9e2), kTexture);
    EXPECT_EQ(stubs.calls_to(0x8c01647e).size(), 1u);
}

TEST_F(DebugUiTextureObject, LoadsTakeFreshNumbersAndReleaseFirst) {
    call(fn_8c02c99a);
    // From a file: a work buffer for the loader, the entry {name, 0x800000, n}.
    EXPECT_EQ(call(fn_8c02c9f4, kName), 1u);
    expect_loaded(41);
    EXPECT_EQ(stubs.calls_to(tools::kLoaderWorkBuffer)[0].r[0], kWork);
    EXPECT_EQ(stubs.calls_to(tools::kLoaderWorkBuffer)[0].r[1], 65536u);
    EXPECT_EQ(stubs.calls_to(kGuestFree)[0].r[0], kWork);
    EXPECT_EQ(word(tools::kTextureEntry), kName);
    EXPECT_EQ(word(tools::kTextureEntry + 4), tools::kTextureFileControl);
    // From an image description: the descriptor, then the entry {descriptor, 0x40800000, n}.
    mem.put_words(0x8c305000, {0x0500, 32, 16, 0x8c306000});
    EXPECT_EQ(call(fn_8c02ca94, 0x8c305000), 1u);
    EXPECT_EQ(stubs.calls_to(kReleaseSet).size(), 1u);  // the file's texture first
    expect_loaded(42);
    EXPECT_EQ(word(tools::kTextureSource), 0x8c306000u);
    EXPECT_EQ(word(tools::kTextureEntry), kTexture + tools::kTextureSource);
    EXPECT_EQ(word(tools::kTextureEntry + 4), tools::kTextureSourceControl);
    // From PVR data: signed 16-bit width and height.
    mem.put_words(kData, {tools::kPvrGlobalIndex, 0, 0, 0, tools::kPvrTexture, 0, 0x0301});
    mem.put16(kData + 28, 0xfff0);
    mem.put16(kData + 30, 32);
    EXPECT_EQ(call(fn_8c02cb2a, kData), 1u);
    expect_loaded(43);
    EXPECT_EQ(word(tools::kTextureSource), kData + 32);
    EXPECT_EQ(mem.get32(kTexture + tools::kTextureSource + 16), 0xfffffff0u);  // the descriptor's width
    EXPECT_EQ(mem.get32(kTexture + tools::kTextureSource + 20), 32u);
    EXPECT_EQ(stubs.calls_to(kReleaseSet).size(), 2u);
}

TEST_F(DebugUiTextureObject, RefusedLoadsLeaveTheObjectUnloaded) {
    call(fn_8c02c99a);
    // Chunk ids that do not match change nothing, a loaded texture included.
    call(fn_8c02cb2a, kData);
    mem.put_words(kData, {tools::kPvrGlobalIndex, 0, 0, 0, tools::kPvrTexture});
    EXPECT_EQ(call(fn_8c02cb2a, kData), 1u);
    mem.put32(kData + 16, 0x12345678);
    mem.clear_logs();
    EXPECT_EQ(call(fn_8c02cb2a, kData), 0u);
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_EQ(word(tools::kTextureLoaded), 1u);
    EXPECT_EQ(mem.get32(kRoot + ui::kTextureSerial), 41u);
    // No work buffer: nothing handed to the loader.
    stubs.stub(kGuestAlloc, returns(0));
    EXPECT_EQ(call(fn_8c02c9f4, kName), 0u);
    EXPECT_EQ(word(tools::kTextureLoaded), 0u);
    EXPECT_TRUE(stubs.calls_to(tools::kLoaderWorkBuffer).empty());
    // The loader refuses: 0, unloaded, the work buffer freed.
    stubs.stub(kGuestAlloc, returns(kWork));
    loader_result = 0xffffffff;
    EXPECT_EQ(call(fn_8c02c9f4, kName), 0u);
    EXPECT_EQ(word(tools::kTextureLoaded), 0u);
    EXPECT_EQ(stubs.calls_to(kGuestFree).size(), 1u);
    mem.put_words(0x8c305000, {0x0500, 32, 16, 0x8c306000});
    EXPECT_EQ(call(fn_8c02ca94, 0x8c305000), 0u);
    EXPECT_EQ(word(tools::kTextureLoaded), 0u);
}

TEST_F(DebugUiTextureObject, BindSelectsTheSetAndBindsEntryZero) {
    call(fn_8c02c99a);
    stubs.stub(0x8c01306a, returns(1));
    stubs.stub(0x8c01307c, returns(1));
    EXPECT_EQ(call(fn_8c02cbfc), 1u);
    EXPECT_EQ(stubs.calls_to(0x8c01306a)[0].r[0], kTexture + tools::kTextureSet);
    EXPECT_EQ(stubs.calls_to(0x8c01307c)[0].r[0], 0u);
    EXPECT_EQ(stubs.calls_to(0x8c01307c)[0].pr, kCallerPr);
}

}  // namespace
}  // namespace orvex::gen::test
