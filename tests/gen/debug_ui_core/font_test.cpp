// Debug UI fonts: the glyph table over a shared texture, the metrics and their saturation, the
// texture's ownership, the allocation caller, destruction and the colour copy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gen/tavun_part_00/debug_ui_font.h"
#include "tests/gen/debug_ui_core/core_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kFont = 0x8c500000;
constexpr u32 kRoot = 0x8c510000;
constexpr u32 kTexture = 0x8c520000;
constexpr u32 kTextureClass = 0x8c530000;
constexpr u32 kTextureDestroy = 0x8c0fe100;
constexpr u32 kBlock = 0x8c540000;

class DebugUiFont : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        mem.put32(ui::kRootWord, kRoot);
        mem.record(kRoot).real(ui::kScaleX, 1.0f).real(ui::kScaleY, 1.0f);
        mem.record(kTexture).word(ui::kClassTable, kTextureClass)
            .real(ui::kInvWidth, 1.0f / 256).real(ui::kInvHeight, 1.0f / 256);
        mem.record(kTextureClass).word(0, kTextureDestroy).word(4, 0);
        mem.put_string(ui::kFontName, "Font");
        mem.put_string(ui::kPlainName, "Object");
        mem.put_string(ui::kDestroyedName, "Destroyed");
        stubs.stub(kTextureDestroy);
        stubs.stub(dh::kAllocateEntry, returns(kBlock));
        StubResult constructed;
        constructed.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4]; };
        stubs.stub(0x8c02c99a, constructed);
        stubs.stub(0x8c02cb2a, returns(1));
        call(fn_8c0166f2, kFont);
    }
    void share(u32 texture, u32 x, u32 y, u32 px, u32 py) {
        stack_args({px, py});
        call(fn_8c016808, kFont, texture, x, y);
    }
    void metrics(u32 gw, u32 gh, u32 cw, u32 ch) {
        stack_args({ch});
        call(fn_8c01684c, kFont, gw, gh, cw);
    }
    float glyph(u32 table, u32 i) const { return mem.get_float(kFont + table + 4 * i); }
};

TEST_F(DebugUiFont, ConstructedWithoutTexture) {
    EXPECT_EQ(ctx.r[0], kFont);
    EXPECT_EQ(mem.get32(kFont + ui::kKind), 6u);
    EXPECT_EQ(mem.get_string(kFont + ui::kName), "Font");
    EXPECT_EQ(mem.get32(kFont + ui::kClassTable), ui::kFontClass);
    EXPECT_EQ(mem.get32(kFont + ui::kFontTexture), 0u);
    EXPECT_EQ(mem.get32(kFont + ui::kOwnsTexture), 0u);
    // No texture: the metrics are stored, the table is left alone.
    mem.clear_logs();
    metrics(5, 8, 5, 8);
    for (const StoreRecord& s : mem.stores)
        EXPECT_FALSE(s.address >= kFont + ui::kGlyphU0 && s.address < kFont + ui::kCellWidthF);
}

TEST_F(DebugUiFont, SmallFontGlyphTable) {
    share(kTexture, 0, 192, 5, 8);
    metrics(5, 8, 5, 8);
    struct Case {
        u32 i;
        float u0, v0, u1, v1;
    };
    const Case cases[] = {
        {0, 0, 192, 5, 200},
        {17, 5, 200, 10, 208},  // '1'
        {95, 75, 232, 80, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(glyph(ui::kGlyphU0, c.i), c.u0 / 256);
        EXPECT_EQ(glyph(ui::kGlyphV0, c.i), c.v0 / 256);
        EXPECT_EQ(glyph(ui::kGlyphU1, c.i), c.u1 / 256);
        EXPECT_EQ(glyph(ui::kGlyphV1, c.i), c.v1 / 256);
    }
    EXPECT_EQ(mem.get32(kFont + ui::kCellWidth), 5u);
    EXPECT_EQ(mem.get_float(kFont + ui::kLineHeightF), 8.0f);
    // The four entries of a glyph in table order, stored by the block that forms them.
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kFont + ui::kGlyphU0 && s.address < kFont + ui::kCellWidthF) {
            EXPECT_EQ(s.pc, 0x8c0168feu);
            if (order.size() < 4) order.push_back(s.address - kFont);
        }
    EXPECT_EQ(order, (std::vector<u32>{ui::kGlyphU0, ui::kGlyphV0, ui::kGlyphU1, ui::kGlyphV1}));
}

TEST_F(DebugUiFont, UpperCoordinateIsOneFusedMultiplyAdd) {
    // u0 = 1/3 rounded; u1 = u0 + 7 * (1/3) rounded once.
    const float inv = 1.0f / 3;
    mem.record(kTexture).real(ui::kInvWidth, inv).real(ui::kInvHeight, inv);
    share(kTexture, 1, 1, 0, 0);
    metrics(7, 7, 1, 1);
    EXPECT_EQ(glyph(ui::kGlyphU1, 0), std::fmaf(7.0f, inv, 1.0f * inv));
}

TEST_F(DebugUiFont, MetricsScaleAndSaturate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float scale_x;
        u32 cw;
        u32 cell_width;
    };
    const Case cases[] = {
        {"wide screen", 2.0f, 6, 12},
        {"truncated", 1.5f, 5, 7},
        {"negative truncated", 1.5f, u32(-5), u32(-7)},
        {"too large", 1e10f, 6, 0x7fffffff},
        {"too small", -1e10f, 6, 0x80000000},
        {"not a number", nan, 6, 0x80000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.record(kRoot).real(ui::kScaleX, c.scale_x);
        metrics(5, 8, c.cw, 8);
        EXPECT_EQ(mem.get32(kFont + ui::kCellWidth), c.cell_width);
        EXPECT_EQ(mem.get_float(kFont + ui::kCellWidthF), float(s32(c.cell_width)));
        EXPECT_EQ(mem.get32(kFont + ui::kLineHeight), 8u);
        EXPECT_EQ(mem.get32(kFont + ui::kGlyphWidth), 5u);
    }
}

TEST_F(DebugUiFont, OnlyAnOwnedTextureIsDestroyed) {
    // Loading an own texture: the allocation records the loader's call site as its caller.
    stack_args({8, 11});
    call(fn_8c016784, kFont, 0x8c560000, 0, 112);
    ASSERT_EQ(stubs.calls_to(dh::kAllocateEntry).size(), 1u);
    EXPECT_EQ(stubs.calls_to(dh::kAllocateEntry)[0].pr, 0x8c0167a2u);
    EXPECT_EQ(stubs.calls_to(dh::kAllocateEntry)[0].r[0], ui::kTextureBytes);
    EXPECT_EQ(stubs.calls_to(0x8c02cb2a)[0].r[0], kBlock);
    EXPECT_EQ(stubs.calls_to(0x8c02cb2a)[0].r[1], 0x8c560000u);
    EXPECT_EQ(mem.get32(kFont + ui::kFontTexture), kBlock);
    EXPECT_EQ(mem.get32(kFont + ui::kOwnsTexture), 1u);
    EXPECT_EQ(mem.get32(kFont + ui::kSheetY), 112u);
    EXPECT_EQ(mem.get32(kFont + ui::kPitchX), 8u);
    EXPECT_EQ(mem.get32(kFont + ui::kPitchY), 11u);
    // Sharing another texture destroys the owned one (slot 0, flags 1) and leaves ownership 0.
    mem.record(kBlock).word(ui::kClassTable, kTextureClass);
    share(kTexture, 0, 0, 12, 16);
    ASSERT_EQ(stubs.calls_to(kTextureDestroy).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kTextureDestroy)[0].r[0], kBlock);
    EXPECT_EQ(stubs.calls_to(kTextureDestroy)[0].r[1], 1u);
    EXPECT_EQ(mem.get32(kFont + ui::kFontTexture), kTexture);
    EXPECT_EQ(mem.get32(kFont + ui::kOwnsTexture), 0u);
    // A shared texture is left alone, word and all.
    mem.clear_logs();
    call(fn_8c01674c, kFont);
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_EQ(stubs.calls_to(kTextureDestroy).size(), 1u);
}

TEST_F(DebugUiFont, FailedTextureAllocationSkipsTheLoader) {
    stubs.stub(dh::kAllocateEntry, returns(0));
    stack_args({8, 11});
    call(fn_8c016784, kFont, 0x8c560000, 0, 112);
    EXPECT_TRUE(stubs.calls_to(0x8c02c99a).empty());
    EXPECT_TRUE(stubs.calls_to(0x8c02cb2a).empty());
    EXPECT_EQ(mem.get32(kFont + ui::kFontTexture), 0u);
    EXPECT_EQ(mem.get32(kFont + ui::kOwnsTexture), 1u);
    call(fn_8c01674c, kFont);
    EXPECT_EQ(mem.get32(kFont + ui::kOwnsTexture), 0u);
}

TEST_F(DebugUiFont, DestroyAndColour) {
    stubs.stub(dh::kRelease);
    struct Case {
        sh4::GuestFn fn;
        u32 flags;
        bool freed;
    };
    for (const Case& c : {Case{fn_8c016718, 1, true}, Case{fn_8c016718, 0, false},
                          Case{fn_8c01673a, 1, false}}) {
        stubs.calls.clear();
        call(fn_8c0166f2, kFont);
        mem.record(kFont).word(ui::kFontTexture, kTexture).word(ui::kOwnsTexture, 1);
        call(c.fn, kFont, c.flags);
        EXPECT_EQ(ctx.r[0], kFont);
        EXPECT_EQ(mem.get32(kFont + ui::kKind), 0u);
        EXPECT_EQ(mem.get_string(kFont + ui::kName), "Destroyed");
        EXPECT_EQ(stubs.calls_to(kTextureDestroy).size(), 1u);
        EXPECT_EQ(stubs.calls_to(dh::kRelease).size(), c.freed ? 1u : 0u);
    }
    mem.put32(0x8c570000, 0xff80ff80);
    call(fn_8c016844, kFont, 0x8c570000);
    mem.put32(0x8c570000, 0);
    EXPECT_EQ(mem.get32(kFont + ui::kTextColour), 0xff80ff80u);
    EXPECT_EQ(mem.get32(kFont + ui::kFontTexture), 0u);  // released with the font
    mem.put32(kFont + ui::kFontTexture, kTexture);
    call(fn_8c016840, kFont);
    EXPECT_EQ(ctx.r[0], kTexture);
}

}  // namespace
}  // namespace orvex::gen::test
