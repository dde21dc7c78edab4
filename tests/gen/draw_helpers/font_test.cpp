// The text font: the records a load rewrites, the calls it makes in order with their
// arguments, the result it folds, the palette set-up's calls and colour, the release and the
// colour setter.
#include <gtest/gtest.h>

#include "gen/records/draw_helpers.h"
#include "gen/tavun_part_11/font.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace draw_helpers;

StubResult answer(u32 r0) {
    StubResult out;
    out.r0 = r0;
    return out;
}

class Font : public GuestTest {};

TEST_F(Font, LoadRewritesTheSetAndFoldsTheResult) {
    for (u32 load : {1u, 0xffffffffu}) {
        SCOPED_TRACE(load);
        mem.put32(kFontSet, 0x12345678);
        mem.put32(kFontSet + 4, 9);
        for (u32 t : {0x8c0129c0u, 0x8c01307cu, 0x8c0124c2u}) stubs.stub(t, answer(0));
        stubs.stub(0x8c0f33c6, answer(load));
        stubs.stub(0x8c01306a, answer(1));
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0c8662));
        EXPECT_EQ(ctx.r[0], load | 1);
        EXPECT_EQ(mem.get32(kFontSet), kFontEntry);
        EXPECT_EQ(mem.get32(kFontSet + 4), 1u);
        struct Call {
            u32 target, pr, r4, r5, r6, r7;
        };
        const Call expected[] = {
            {0x8c0129c0, 0x8c0c8684, kFontEntry, kFontSource, 0, kFontControl},
            {0x8c0f33c6, 0x8c0c8694, kFontSet, 0, 0, 0},
            {0x8c01306a, 0x8c0c86a4, kFontSet, 0, 0, 0},
            {0x8c01307c, 0x8c0c86b4, 0, 0, 0, 0},
            {0x8c0124c2, 0x8c0c86c4, 0, 0, 0, 0},
        };
        ASSERT_EQ(stubs.calls.size(), std::size(expected));
        for (size_t i = 0; i < std::size(expected); ++i) {
            EXPECT_EQ(stubs.calls[i].target, expected[i].target) << i;
            EXPECT_EQ(stubs.calls[i].pr, expected[i].pr) << i;
            EXPECT_EQ(stubs.calls[i].r[0], expected[i].r4) << i;
        }
        EXPECT_EQ(stubs.calls[0].r[1], kFontSource);
        EXPECT_EQ(stubs.calls[0].r[2], 0u);
        EXPECT_EQ(stubs.calls[0].r[3], kFontControl);
        EXPECT_EQ(stubs.calls[4].r[1], 0u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(Font, PaletteSetUpSetsFormatEntriesAndWhite) {
    struct Case {
        u32 load;
        u16 format;
        u16 count;
    };
    for (const Case& c : {Case{0, 3, 16}, Case{0xfffffffe, 1, 0}, Case{5, 0x8001, 0xffff}}) {
        SCOPED_TRACE(c.count);
        mem.put16(kFontPaletteDescriptor + kPaletteFormat, c.format);
        mem.put16(kFontPaletteDescriptor + kPaletteCount, c.count);
        mem.put32(kTextColour, 0xff00ff00);
        stubs.stub(0x8c0f2ebc, answer(c.load));
        for (u32 t : {0x8c012530u, 0x8c0125a2u}) stubs.stub(t, answer(0));
        stubs.allow(0x8c0c8758);
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0c86e4));
        EXPECT_EQ(ctx.r[0], c.load);
        EXPECT_EQ(mem.get32(kTextColour), 0xffffffffu);
        const std::vector<StubCall> files = stubs.calls_to(0x8c0f2ebc);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].r[0], kFontPaletteFile);
        EXPECT_EQ(files[0].r[1], kFontPaletteDescriptor);
        const std::vector<StubCall> formats = stubs.calls_to(0x8c012530);
        ASSERT_EQ(formats.size(), 1u);
        EXPECT_EQ(formats[0].r[0], c.format);
        const std::vector<StubCall> copies = stubs.calls_to(0x8c0125a2);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].r[0], 0u);
        EXPECT_EQ(copies[0].r[1], u32(s32(s16(c.count))));
        EXPECT_EQ(copies[0].r[2], kFontPalette);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(Font, ReleaseForwardsTheSet) {
    stubs.stub(0x8c012928, answer(0xffffffff));
    ASSERT_TRUE(run(fn_8c0c8748));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], kFontSet);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0c8754u);
    EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
}

TEST_F(Font, ColourSetterStoresAllBits) {
    for (u32 colour : {0xffffffffu, 0xffff0000u, 0x00000001u}) {
        ctx.r[0] = 0x5555;
        ctx.r[4] = colour;
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c0c8758));
        EXPECT_EQ(mem.get32(kTextColour), colour);
        EXPECT_EQ(ctx.r[0], 0x5555u);
        ASSERT_EQ(mem.stores.size(), 1u);
        EXPECT_EQ(mem.stores[0].pc, 0x8c0c8758u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
