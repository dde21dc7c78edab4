// The stage files loaded within one call: the shared body of fn_8c088c24 on its frame (the
// rows after its entry entered at their blocks, the native stack flat over a long index), the
// synchronous texture set-up and the stage palette. The shared body runs through run_guest: a
// thread switch at its loop heads, which start rows of their own, resumes there as a fresh call,
// which ends with a non-local return to the first caller.
#include <gtest/gtest.h>

#include "gen/guest.h"
#include "gen/tavun_part_07/stage_files.h"
#include "tests/gen/stage_loading/loading_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace stage_loader;

constexpr u32 kStageFile = 0x8c300000;
constexpr u32 kPackedTextures = 0x8c310000;
constexpr u32 kStageTextures = 0x8c320000;
constexpr u32 kCommonNames[4] = {0x8c111300, 0x8c111310, 0x8c111320, 0x8c111330};
constexpr u32 kPackedCommon[4] = {0x8c330000, 0x8c331000, 0x8c332000, 0x8c333000};
constexpr u32 kCommonBlocks[4] = {0x8c340000, 0x8c341000, 0x8c342000, 0x8c343000};

// The 100-byte frame below the pushed r8 and pr of a run started at kStackTop.

class StageFiles : public StageLoadingTest {
protected:
    static constexpr u32 kFrame = kStackTop - 8 - 100;

    void SetUp() override {
        StageLoadingTest::SetUp();
        mem.put8(stage::kStageNumber, 2);
        for (u32 j = 0; j < 4; ++j) mem.put32(kCommonTextureNames + 4 * j, kCommonNames[j]);
        stubs.script(kWholeFile, {returns(kStageFile), returns(kPackedTextures), returns(kPackedCommon[0]),
                                  returns(kPackedCommon[1]), returns(kPackedCommon[2]), returns(kPackedCommon[3])});
        stubs.script(kUnpack, {returns(kStageTextures), returns(kCommonBlocks[0]), returns(kCommonBlocks[1]),
                               returns(kCommonBlocks[2]), returns(kCommonBlocks[3])});
        stubs.stub(kList4Count, returns(3));
        put_index(kStageFile, {{0, 0x40}, {3, 0x80}, {1, 0xc0}, {2, 0x100}, {7, 0x140}});
        put_index(kStageTextures, {{0, 0x20}, {0, 0x240}, {0, 0x400}});
    }
};

TEST_F(StageFiles, LoadsEveryFileWithTheArgument) {
    fill_registers();
    ctx.r[4] = 7;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run_guest(fn_8c088c24));
    EXPECT_EQ(ctx.r[0], 1u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before.r[8], kCallerPr}));
    // Both names are formatted from the argument, not the stage number, into the frame's buffer.
    const auto formats = stubs.calls_to(kFormat);
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[0].stack[0], kStageFileFormat);
    EXPECT_EQ(formats[1].stack[0], kStageTextureFormat);
    for (const StubCall& c : formats) {
        EXPECT_EQ(c.stack[1], 7u);
        EXPECT_EQ(c.r[0], kFrame + 32);
    }
    const auto loads = stubs.calls_to(kWholeFile);
    ASSERT_EQ(loads.size(), 6u);
    EXPECT_EQ(loads[0].r[0], kFrame + 32);
    EXPECT_EQ(loads[1].r[0], kFrame + 32);
    for (u32 j = 0; j < 4; ++j) EXPECT_EQ(loads[2 + j].r[0], kCommonNames[j]);
    // Sections and the element group from the index.
    EXPECT_EQ(mem.get32(kStageFileBlock), kStageFile);
    EXPECT_EQ(mem.get32(stage::kDescription), kStageFile + 0x40);
    EXPECT_EQ(mem.get32(stage::kScriptIndex), kStageFile + 0xc0);
    EXPECT_EQ(mem.get32(stage::kScriptTable), kStageFile + 0x100);
    const auto groups = stubs.calls_to(kElementGroup);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].r[0], kStageFile);
    EXPECT_EQ(groups[0].r[1], 3u);
    EXPECT_EQ(groups[0].r[2], kStageTextureSet);
    EXPECT_EQ(groups[0].r[3], 1u);
    EXPECT_EQ(groups[0].stack[0], 256u);
    // Each packed file is unpacked, then freed through the frame's scratch word.
    const auto unpacks = stubs.calls_to(kUnpack);
    const auto releases = stubs.calls_to(kRelease);
    ASSERT_EQ(unpacks.size(), 5u);
    ASSERT_EQ(releases.size(), 5u);
    EXPECT_EQ(unpacks[0].r[0], kPackedTextures);
    for (u32 j = 0; j < 4; ++j) EXPECT_EQ(unpacks[1 + j].r[0], kPackedCommon[j]);
    for (const StubCall& c : releases) EXPECT_EQ(c.r[0], kFrame);
    EXPECT_EQ(mem.get32(kStageWorkBlock), kStageTextures);
    for (u32 j = 0; j < 4; ++j) EXPECT_EQ(mem.get32(kCommonTextureBlocks + 4 * j), kCommonBlocks[j]);
    // The frame's words as the run left them.
    EXPECT_EQ(mem.get32(kFrame + 96), 7u);
    EXPECT_EQ(mem.get32(kFrame + 20), kStageFile);
    EXPECT_EQ(mem.get32(kFrame + 16), 5u);
    EXPECT_EQ(mem.get32(kFrame + 28), 4u);
    EXPECT_EQ(mem.get32(kFrame + 12), 7u << 24 | 0x140);  // the last index entry
    EXPECT_EQ(mem.get32(kFrame + 8), 7u);
    EXPECT_EQ(mem.get32(kFrame + 4), 0x140u);
}

TEST_F(StageFiles, StoresCarryTheirRowsAddress) {
    ASSERT_TRUE(run_guest(fn_8c088c24));
    struct Case {
        u32 address;
        u32 pc;
    };
    for (const Case& c : {Case{kStageFileBlock, 0x8c088c24}, Case{stage::kDescription, 0x8c088c74},
                          Case{kStageWorkBlock, 0x8c088d0e}, Case{kCommonTextureBlocks + 8, 0x8c088d54}}) {
        SCOPED_TRACE(c.address);
        bool found = false;
        for (const StoreRecord& s : mem.stores)
            if (s.address == c.address) {
                EXPECT_EQ(s.pc, c.pc);
                found = true;
            }
        EXPECT_TRUE(found);
    }
    u32 steps = 0;
    for (const StoreRecord& s : mem.stores)
        if (s.address == kFrame + 28 && s.pc == 0x8c088d0a) ++steps;
    EXPECT_EQ(steps, 5u);  // one counter step per index entry
}

TEST_F(StageFiles, LongIndexKeepsTheNativeStackFlat) {
    plain_only("measures the native nesting of translated functions");
    std::vector<std::pair<u32, u32>> index;
    for (u32 i = 0; i < 600; ++i) index.emplace_back(i % 2 ? 3 : 5, 0x10);
    put_index(kStageFile, index);
    std::vector<u32> depths;
    StubResult group;
    group.action = [&depths](sh4::Ctx&, Memory&) { depths.push_back(guest_depth()); };
    stubs.stub(kElementGroup, group);
    ASSERT_TRUE(run_guest(fn_8c088c24));
    ASSERT_EQ(depths.size(), 300u);
    for (u32 d : depths) EXPECT_EQ(d, depths.front());
    EXPECT_EQ(ctx.r[0], 1u);
}

// A continuation row run as a new call on a frame its caller left.
TEST_F(StageFiles, ContinuationRowsEnterAtTheirBlocks) {
    struct Case {
        const char* name;
        sh4::GuestFn row;
        u32 counter;
        u32 index_entries;  // the element registrations it makes
        u32 common_files;   // common files it loads
    };
    const Case cases[] = {
        {"common loop test, done", fn_8c088d84, 4, 0, 0},
        {"common loop test, one left", fn_8c088d84, 3, 0, 1},
        {"one common file", fn_8c088d54, 1, 0, 3},
        {"index loop test on the last entry", fn_8c088d0e, 5, 0, 4},
        {"counter step", fn_8c088d0a, 0, 1, 4},  // entry 1 on: one element entry
        {"one index entry", fn_8c088c74, 1, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.script(kWholeFile, {returns(kPackedTextures), returns(kPackedCommon[0])});
        stubs.script(kUnpack, {returns(kStageTextures), returns(kCommonBlocks[0])});
        fill_registers();
        // The caller's frame: r8 and pr pushed, then the 100 bytes.
        mem.put32(kStackTop - 4, 0x1234);
        mem.put32(kStackTop - 8, kCallerPr);
        ctx.r[15] = kFrame;
        mem.put32(kFrame + 16, 5);
        mem.put32(kFrame + 20, kStageFile);
        mem.put32(kFrame + 28, c.counter);
        mem.put32(kFrame + 96, 9);
        ASSERT_TRUE(run_guest(c.row));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.r[8], 0x1234u);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(stubs.calls_to(kElementGroup).size(), c.index_entries);
        const auto loads = stubs.calls_to(kWholeFile);
        u32 common = 0;
        for (const StubCall& l : loads)
            if (l.r[0] != kFrame + 32) ++common;
        EXPECT_EQ(common, c.common_files);
        EXPECT_EQ(mem.get32(kFrame + 28), 4u);
    }
}

TEST_F(StageFiles, TextureSetUpFillsUploadsAndFrees) {
    for (u32 j = 0; j < 4; ++j) mem.put32(kCommonTextureBlocks + 4 * j, kCommonBlocks[j]);
    mem.put32(kStageWorkBlock, kStageTextures);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c088dc2));
    EXPECT_EQ(ctx.r[0], 1u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    for (u32 k = 0; k < 2; ++k) {
        EXPECT_EQ(mem.get32(stage::kTextureChunks + 4 * k), kStageTextures + (k ? 0x400u : 0x240u));
        expect_texture(kStageTextureEntries, kStageTextureSources, k, kStageTextures + (k ? 0x400 : 0x240), 33 + k);
    }
    for (u32 j = 0; j < 4; ++j)
        expect_texture(kCommonTextureEntries, kCommonTextureSources, j, kCommonBlocks[j], 160 + j);
    EXPECT_EQ(mem.get32(kStageTextureSet + kSetCount), 3u);
    EXPECT_EQ(mem.get32(kCommonTextureSet + kSetCount), 4u);
    std::vector<std::pair<u32, u32>> calls;
    for (const StubCall& c : stubs.calls) calls.emplace_back(c.target, c.r[0]);
    const std::vector<std::pair<u32, u32>> expected = {
        {kList4Count, calls[0].second},          {kUpload, kStageTextureSet},
        {kUpload, kCommonTextureSet},            {kRelease, kCommonTextureBlocks},
        {kRelease, kCommonTextureBlocks + 4},    {kRelease, kCommonTextureBlocks + 8},
        {kRelease, kCommonTextureBlocks + 12},
    };
    EXPECT_EQ(calls, expected);
    for (u32 j = 0; j < 4; ++j) EXPECT_EQ(mem.get32(kCommonTextureBlocks + 4 * j), 0u);
    EXPECT_EQ(mem.get32(kStageWorkBlock), kStageTextures);
}

TEST_F(StageFiles, PaletteTouchesOnlyThePalette) {
    mem.put32(kStageWorkBlock, kStageTextures);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c088fa0));
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].target, kPaletteFormat);
    EXPECT_EQ(stubs.calls[0].r[0], 0u);
    EXPECT_EQ(stubs.calls[1].target, kPaletteUpload);
    EXPECT_EQ(stubs.calls[1].r[0], 768u);
    EXPECT_EQ(stubs.calls[1].r[1], 256u);
    EXPECT_EQ(stubs.calls[1].r[2], kStageTextures + 0x20 + 16);
    EXPECT_TRUE(global_stores().empty());
}

}  // namespace
}  // namespace orvex::gen::test
