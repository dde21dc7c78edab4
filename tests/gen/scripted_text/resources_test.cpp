// Scripted-text resources: the set-up's calls in order with the entry and file chosen by the
// settings byte and the words it resets; the release's frees in order, skipping empty words; the
// script file release.
#include <gtest/gtest.h>

#include "gen/records/draw_helpers.h"
#include "gen/tavun_part_11/script_text_resources.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace draw_helpers;

constexpr u32 kFree = 0x8c021a08;

class ScriptTextResources : public GuestTest {};

TEST_F(ScriptTextResources, SetUpLoadsByTheSettingsByteAndResetsTheWords) {
    struct Case {
        u8 settings;
        u32 entry, file, table;
    };
    const Case cases[] = {
        {0, kGlyphEntrySettings0, kGlyphTableFile0, 0x8c500000},
        {1, kGlyphEntryOther, kGlyphTableFileOther, 0},
        {2, kGlyphEntryOther, kGlyphTableFileOther, 0x8c510000},
        {255, kGlyphEntryOther, kGlyphTableFileOther, 0x8c520000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.settings));
        mem.put8(kSettingsByte, c.settings);
        mem.put16(kGlyphPaletteDescriptor + kPaletteFormat, 0x8002);
        mem.put16(kGlyphPaletteDescriptor + kPaletteCount, 0xfff0);
        mem.put32(kOverlayInitial, 0x3f400000);
        mem.put32(kTextScriptTable, 0x8c600000);
        mem.put8(kTextStepFlags, 3);
        mem.put32(kTextStripKind, 7);
        for (u32 t : {0x8c0f2ebcu, 0x8c012530u, 0x8c0125a2u, 0x8c0f33c6u, 0x8c01306au,
                      0x8c0124c2u}) {
            stubs.stub(t, returns(0xffffffff));
        }
        stubs.stub(0x8c0ddffc, returns(c.table));
        stubs.calls.clear();
        ctx.r[0] = 0x55;
        ASSERT_TRUE(run(fn_8c0c7308));
        EXPECT_EQ(ctx.r[0], 0u);
        struct Call {
            u32 target, pr, r4, r5, r6;
        };
        const Call expected[] = {
            {0x8c0f2ebc, 0x8c0c7318, kGlyphPaletteFile, kGlyphPaletteDescriptor, 0},
            {0x8c012530, 0x8c0c7328, 0x8002, 0, 0},
            {0x8c0125a2, 0x8c0c7338, 96, 0xfffffff0, kGlyphPalette},
            {0x8c0f33c6, 0x8c0c7368, kGlyphTextureSet, 0, 0},
            {0x8c01306a, 0x8c0c7378, kGlyphTextureSet, 0, 0},
            {0x8c0124c2, 0x8c0c7388, 0, 6, 0},
            {0x8c0ddffc, 0x8c0c73a8, c.file, 0, 0},
        };
        ASSERT_EQ(stubs.calls.size(), std::size(expected));
        for (size_t i = 0; i < std::size(expected); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(stubs.calls[i].target, expected[i].target);
            EXPECT_EQ(stubs.calls[i].pr, expected[i].pr);
            EXPECT_EQ(stubs.calls[i].r[0], expected[i].r4);
            if (expected[i].r5) {
                EXPECT_EQ(stubs.calls[i].r[1], expected[i].r5);
            }
            if (expected[i].r6) {
                EXPECT_EQ(stubs.calls[i].r[2], expected[i].r6);
            }
        }
        EXPECT_EQ(mem.get32(kGlyphTextureSet), c.entry);
        EXPECT_EQ(mem.get32(kGlyphTextureSet + 4), 1u);
        EXPECT_EQ(mem.get32(kGlyphTable), c.table);
        EXPECT_EQ(mem.get32(kTextScriptTable), 0u);
        EXPECT_EQ(mem.get32(kOverlayValue), 0x3f400000u);
        EXPECT_EQ(mem.get8(kTextStepFlags), 0u);
        EXPECT_EQ(mem.get32(kTextStripKind), 1u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(ScriptTextResources, SetUpResetsTheWordsInOrder) {
    mem.put8(kSettingsByte, 0);
    for (u32 t : {0x8c0f2ebcu, 0x8c012530u, 0x8c0125a2u, 0x8c0f33c6u, 0x8c01306au, 0x8c0124c2u,
                  0x8c0ddffcu}) {
        stubs.stub(t, returns(0));
    }
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0c7308));
    std::vector<u32> addresses;
    for (const StoreRecord& s : mem.stores) {
        const u32 a = (s.address & 0x1fffffff) | 0x80000000;
        if (a >= kOverlayValue && a < kGlyphPalette) addresses.push_back(a);
    }
    const std::vector<u32> expected = {kGlyphTable, kTextScriptTable, kOverlayValue,
                                       kTextStepFlags, kTextStripKind};
    EXPECT_EQ(addresses, expected);
}

TEST_F(ScriptTextResources, ReleaseFreesEveryNonEmptyWordInOrder) {
    struct Case {
        u32 table, set, block, loaded, unpacked, sources;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0x8c400000, 0x8c410000, 0x8c420000, 0x8c430000, 0x8c440000, 0x8c450000},
        {0x8c400000, 0, 0x8c420000, 0, 0x8c440000, 0},
        {0, 0x8c410000, 0, 0x8c430000, 0, 0x8c450000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table | c.set);
        mem.put32(kGlyphTable, c.table);
        mem.put32(kFileSet, c.set);
        mem.put32(kFileSet + 4, 5);
        mem.put32(kFileBlock, c.block);
        mem.put32(kDrawLoadedBlock, c.loaded);
        mem.put32(kDrawUnpackedBlock, c.unpacked);
        mem.put32(kDrawTextureSources, c.sources);
        mem.put32(kTextScriptTable, 0x8c600000);
        mem.put32(kScriptFileBlock, 0x8c610000);
        for (u32 t : {0x8c0a9c54u, 0x8c0f3bf4u, 0x8c012928u, kFree}) stubs.stub(t, returns(1));
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0c7488));
        std::vector<std::pair<u32, u32>> calls;  // target, r4
        for (const StubCall& call : stubs.calls) calls.push_back({call.target, call.r[0]});
        std::vector<std::pair<u32, u32>> expected = {{0x8c0a9c54, calls.at(0).second},
                                                     {0x8c0f3bf4, calls.at(1).second}};
        if (c.table) expected.push_back({kFree, c.table});
        if (c.set) {
            expected.push_back({0x8c012928, kFileSet});
            expected.push_back({kFree, c.set});
        }
        for (u32 block : {c.block, c.loaded, c.unpacked, c.sources}) {
            if (block) expected.push_back({kFree, block});
        }
        EXPECT_EQ(calls, expected);
        for (u32 word : {kGlyphTable, kFileBlock, kDrawLoadedBlock, kDrawUnpackedBlock,
                         kDrawTextureSources}) {
            EXPECT_EQ(mem.get32(word), 0u) << std::hex << word;
        }
        EXPECT_EQ(mem.get32(kFileSet), 0u);
        EXPECT_EQ(mem.get32(kFileSet + 4), c.set ? 0u : 5u);
        EXPECT_EQ(mem.get32(kTextScriptTable), 0x8c600000u);
        EXPECT_EQ(mem.get32(kScriptFileBlock), 0x8c610000u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(ScriptTextResources, ScriptFileReleaseFreesOnce) {
    mem.put32(kScriptFileBlock, 0x8c610000);
    mem.put32(kTextScriptTable, 0x8c600000);
    stubs.stub(kFree, returns(1));
    ASSERT_TRUE(run(fn_8c0c7570));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], 0x8c610000u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0c7588u);
    EXPECT_EQ(mem.get32(kScriptFileBlock), 0u);
    EXPECT_EQ(mem.get32(kTextScriptTable), 0x8c600000u);
    ASSERT_TRUE(run(fn_8c0c7570));
    EXPECT_EQ(stubs.calls.size(), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
