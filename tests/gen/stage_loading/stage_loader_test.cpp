// The stage loader's twelve steps over stubbed stream, unpack and texture services, its dispatch
// through the displacement table, and the stage release's order.
#include <gtest/gtest.h>

#include "gen/tavun_part_07/stage_loader.h"
#include "tests/gen/stage_loading/loading_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace stage_loader;

constexpr u32 kStageFile = 0x8c300000;
constexpr u32 kPackedTextures = 0x8c310000;
constexpr u32 kStageTextures = 0x8c320000;
constexpr u32 kPackedCommon = 0x8c330000;
constexpr u32 kCommonTextures = 0x8c340000;
constexpr u32 kStageNumberValue = 5;
constexpr u16 kDisplacements[12] = {30, 82, 302, 354, 466, 794, 828, 874, 930, 1206, 1240, 1298};

class StageLoader : public StageLoadingTest {
protected:
    void SetUp() override {
        StageLoadingTest::SetUp();
        for (u32 i = 0; i < 12; ++i) mem.put16(kDispatchTable + 2 * i, kDisplacements[i]);
        mem.put8(stage::kStageNumber, kStageNumberValue);
        mem.put32(kStageTextureSet, 0x8c12a800);
        mem.put32(kCommonTextureSet, 0x8c12a900);
        stubs.script(kStreamStart, {returns(kStageFile), returns(kPackedTextures), returns(kPackedCommon)});
        stubs.script(kUnpack, {returns(kStageTextures), returns(kCommonTextures)});
        stubs.stub(kList4Count, returns(6));
        // Stage file: description, section 2, elements, section 1, an ignored kind.
        put_index(kStageFile, {{0, 0x40}, {2, 0x80}, {3, 0xc0}, {1, 0x100}, {9, 0x140}});
        // Stage texture file: the palette image, then three images.
        put_index(kStageTextures, {{0, 0x20}, {0, 0x240}, {0, 0x400}, {0x7f, 0x800}});
        // Common texture file: two images.
        put_index(kCommonTextures, {{0, 0x10}, {0, 0x200}});
    }

    void set_state(u16 state) { mem.put16(stage::kLoadStep, state); }
    u16 state() const { return mem.get16(stage::kLoadStep); }
};

// One call per line over a whole load, with the waiting states held by their services.
TEST_F(StageLoader, WholeLoadStepByStep) {
    stubs.script(kStreamDone, {returns(0), returns(1), returns(0), returns(1), returns(0xffffffff), returns(1)});
    stubs.script(kQueueIdle, {returns(0), returns(1)});
    stubs.script(kSetLoader, {returns(0), returns(1)});
    struct Step {
        u16 state_after;
        u32 answer;
        std::vector<u32> calls;
    };
    const Step steps[] = {
        {1, 0, {kFormat, kStreamStart}},
        {1, 0, {kStreamDone}},
        {2, 0, {kStreamDone, kElementGroup}},
        {3, 0, {kFormat, kStreamStart}},
        {3, 0, {kStreamDone}},
        {4, 0, {kStreamDone, kUnpack, kRelease}},
        {5, 0, {kPaletteFormat, kPaletteUpload, kList4Count, kSetRegister}},
        {5, 0, {kQueueIdle}},
        {6, 0, {kQueueIdle, kRelease}},
        {7, 0, {kFormat, kStreamStart}},
        {7, 0, {kStreamDone}},  // a read error keeps it waiting
        {8, 0, {kStreamDone, kUnpack, kRelease}},
        {9, 0, {kSetRegister}},
        {10, 0, {kQueueIdle, kRelease}},
        {10, 0, {kFormat, kSetLoader}},
        {11, 0, {kFormat, kSetLoader, kSlotReset}},
        {11, 1, {}},
        {11, 1, {}},
    };
    set_state(0);
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        const std::size_t from = stubs.calls.size();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0886ac));
        EXPECT_EQ(ctx.r[0], s.answer);
        EXPECT_EQ(state(), s.state_after);
        EXPECT_EQ(targets_since(from), s.calls);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
    EXPECT_EQ(mem.get32(kStageFileBlock), kStageFile);
    EXPECT_EQ(mem.get32(kStageWorkBlock), 0u);  // freed in state 9
}

TEST_F(StageLoader, FileNamesAndStreams) {
    stubs.stub(kStreamDone, returns(1));
    stubs.stub(kQueueIdle, returns(1));
    stubs.stub(kSetLoader, returns(1));
    set_state(0);
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(run(fn_8c0886ac));
    const auto formats = stubs.calls_to(kFormat);
    const auto streams = stubs.calls_to(kStreamStart);
    ASSERT_EQ(formats.size(), 4u);
    ASSERT_EQ(streams.size(), 3u);
    const u32 expected_formats[] = {kStageFileFormat, kStageTextureFormat, kCommonTextureFormat, kStageSetFormat};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(formats[i].stack[0], expected_formats[i]);
        if (i != 2) {
            EXPECT_EQ(formats[i].stack[1], kStageNumberValue);
        }
        EXPECT_EQ(formats[i].r[0], formats[0].r[0]);  // the one name buffer of the frame
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(streams[i].r[0], formats[i].r[0]);
        EXPECT_EQ(streams[i].r[1], kStreamTaskList);
        EXPECT_EQ(streams[i].r[2], kStreamBudget);
    }
    const auto loads = stubs.calls_to(kSetLoader);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].r[0], kSharedSetName);
    EXPECT_EQ(loads[0].r[1], formats[3].r[0]);
    EXPECT_EQ(loads[0].r[2], kSetLoadMode);
    EXPECT_EQ(mem.get32(kStageFileBlock), kStageFile);
}

TEST_F(StageLoader, IndexWalkSetsSectionsAndRegistersElements) {
    struct Case {
        const char* name;
        std::vector<std::pair<u32, u32>> index;
        u32 sections[3];
        u32 registrations;
    };
    constexpr u32 kOld = 0x8c0abcd0;
    const Case cases[] = {
        {"all kinds", {{0, 0x40}, {2, 0x80}, {3, 0xc0}, {1, 0x100}, {9, 0x140}}, {kStageFile + 0x40, kStageFile + 0x100, kStageFile + 0x80}, 1},
        {"no kind 1 keeps the old section", {{0, 0x10}, {2, 0x20}}, {kStageFile + 0x10, kOld, kStageFile + 0x20}, 0},
        {"two element entries register twice", {{3, 0x10}, {4, 0x20}, {0xff, 0x30}, {3, 0xfffff0}}, {kOld, kOld, kOld}, 2},
        {"empty index", {}, {kOld, kOld, kOld}, 0},
        {"the last entry of a kind wins", {{0, 0x10}, {0, 0xabcdef}}, {kStageFile + 0xabcdef, kOld, kOld}, 0},
    };
    stubs.stub(kStreamDone, returns(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_index(kStageFile, c.index);
        mem.put32(kStageFileBlock, kStageFile);
        for (u32 a : {stage::kDescription, stage::kScriptIndex, stage::kScriptTable}) mem.put32(a, kOld);
        set_state(1);
        const std::size_t from = stubs.calls.size();
        ASSERT_TRUE(run(fn_8c0886ac));
        EXPECT_EQ(state(), 2);
        EXPECT_EQ(mem.get32(stage::kDescription), c.sections[0]);
        EXPECT_EQ(mem.get32(stage::kScriptIndex), c.sections[1]);
        EXPECT_EQ(mem.get32(stage::kScriptTable), c.sections[2]);
        u32 registrations = 0;
        for (std::size_t i = from; i < stubs.calls.size(); ++i) {
            const StubCall& call = stubs.calls[i];
            if (call.target != kElementGroup) continue;
            ++registrations;
            EXPECT_EQ(call.r[0], kStageFile);  // the whole file, not the entry's data
            EXPECT_EQ(call.r[1], kElementFirstEntry);
            EXPECT_EQ(call.r[2], kStageTextureSet);
            EXPECT_EQ(call.r[3], 1u);
            EXPECT_EQ(call.stack[0], kElementGroupWord);
        }
        EXPECT_EQ(registrations, c.registrations);
    }
}

TEST_F(StageLoader, StagePaletteAndTextureSet) {
    struct Case {
        std::vector<std::pair<u32, u32>> index;
        u32 list4_count;
    };
    const Case cases[] = {
        {{{0, 0x20}, {0, 0x240}, {0, 0x400}, {0x7f, 0x800}}, 6},
        {{{5, 0x60}}, 2},  // only the palette: no entry, the count still from list 4
        {{{0, 0x20}, {0, 0x100}, {0, 0x200}, {0, 0x300}, {0, 0x400}, {0, 0x500}, {0, 0x600}, {0, 0x700}, {0, 0x800}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index.size());
        for (u32 a = kStageTextureSources; a < kStageTextureEntries + 8 * kEntrySize; a += 4) mem.put32(a, 0xdddddddd);
        put_index(kStageTextures, c.index);
        mem.put32(kStageWorkBlock, kStageTextures);
        stubs.stub(kList4Count, returns(c.list4_count));
        set_state(4);
        const std::size_t from = stubs.calls.size();
        ASSERT_TRUE(run(fn_8c0886ac));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(state(), 5);
        const auto format = stubs.calls[from];
        EXPECT_EQ(format.target, kPaletteFormat);
        EXPECT_EQ(format.r[0], 0u);
        const auto upload = stubs.calls[from + 1];
        EXPECT_EQ(upload.target, kPaletteUpload);
        EXPECT_EQ(upload.r[0], kPaletteFirst);
        EXPECT_EQ(upload.r[1], kPaletteCount);
        EXPECT_EQ(upload.r[2], kStageTextures + c.index[0].second + kPaletteHeader);
        for (u32 k = 0; k + 1 < c.index.size(); ++k) {
            const u32 image = kStageTextures + c.index[k + 1].second;
            EXPECT_EQ(mem.get32(stage::kTextureChunks + 4 * k), image);
            expect_texture(kStageTextureEntries, kStageTextureSources, k, image, 33 + k);
        }
        // No entry past the file's images is touched.
        const u32 filled = u32(c.index.size()) - 1;
        if (filled < 8) {
            EXPECT_EQ(mem.get32(kStageTextureEntries + kEntrySize * filled), 0xddddddddu);
        }
        EXPECT_EQ(mem.get32(kStageTextureSet + kSetCount), c.list4_count);
        const auto registered = stubs.calls_to(kSetRegister);
        ASSERT_FALSE(registered.empty());
        EXPECT_EQ(registered.back().r[0], kStageTextureSet);
    }
}

TEST_F(StageLoader, CommonTextureSetCountIsAlwaysFour) {
    for (u32 images : {0u, 2u, 4u}) {
        SCOPED_TRACE(images);
        std::vector<std::pair<u32, u32>> index;
        for (u32 j = 0; j < images; ++j) index.emplace_back(0x40 + j, 0x100 * (j + 1));
        put_index(kCommonTextures, index);
        mem.put32(kStageWorkBlock, kCommonTextures);
        mem.put32(kCommonTextureSet + kSetCount, 0);
        set_state(8);
        ASSERT_TRUE(run(fn_8c0886ac));
        EXPECT_EQ(state(), 9);
        for (u32 j = 0; j < images; ++j) {
            EXPECT_EQ(mem.get32(stage::kTextureChunks + 4 * j), kCommonTextures + 0x100 * (j + 1));
            expect_texture(kCommonTextureEntries, kCommonTextureSources, j, kCommonTextures + 0x100 * (j + 1), 160 + j);
        }
        EXPECT_EQ(mem.get32(kCommonTextureSet + kSetCount), 4u);
        EXPECT_EQ(stubs.calls_to(kSetRegister).back().r[0], kCommonTextureSet);
    }
}

TEST_F(StageLoader, UnpackReplacesThePackedBlock) {
    stubs.stub(kStreamDone, returns(1));
    for (u16 start : {3, 7}) {
        SCOPED_TRACE(start);
        const u32 packed = start == 3 ? kPackedTextures : kPackedCommon;
        const u32 unpacked = start == 3 ? kStageTextures : kCommonTextures;
        stubs.stub(kUnpack, returns(unpacked));
        mem.put32(kStageWorkBlock, packed);
        set_state(start);
        const std::size_t from = stubs.calls.size();
        ASSERT_TRUE(run(fn_8c0886ac));
        EXPECT_EQ(state(), start + 1);
        EXPECT_EQ(stubs.calls[from + 1].r[0], packed);
        const StubCall& release = stubs.calls[from + 2];
        EXPECT_EQ(release.target, kRelease);
        EXPECT_NE(release.r[0], kStageWorkBlock);  // the packed block's own word, not the work block
        EXPECT_EQ(mem.get32(kStageWorkBlock), unpacked);
    }
}

TEST_F(StageLoader, StatesPastTheLastAnswerZeroAndChangeNothing) {
    for (u16 s : {12, 13, 0x100, 0xffff}) {
        SCOPED_TRACE(s);
        set_state(s);
        mem.clear_logs();
        const std::size_t from = stubs.calls.size();
        ASSERT_TRUE(run(fn_8c0886ac));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(state(), s);
        EXPECT_TRUE(global_stores().empty());
        EXPECT_EQ(stubs.calls.size(), from);
    }
}

TEST_F(StageLoader, DispatchReadsTheDisplacementTable) {
    // State 0 given state 11's handler answers 1; state 11 given state 5's handler waits.
    mem.put16(kDispatchTable, 1298);
    set_state(0);
    ASSERT_TRUE(run(fn_8c0886ac));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(state(), 0);
    mem.put16(kDispatchTable + 22, 794);
    stubs.stub(kQueueIdle, returns(0));
    set_state(11);
    const std::size_t from = stubs.calls.size();
    ASSERT_TRUE(run(fn_8c0886ac));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(targets_since(from), std::vector<u32>{kQueueIdle});
}

TEST_F(StageLoader, DisplacementOutsideTheHandlersJumpsThroughTheRuntime) {
    constexpr u32 kElsewhere = kDispatchBase - 0x1000;  // a displacement of -0x1000
    stubs.stub(kElsewhere, returns(0x77));
    mem.put16(kDispatchTable + 2 * 3, 0xf000);
    set_state(3);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0886ac));
    const auto jumps = stubs.calls_to(kElsewhere);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].pc, 0x8c0886cau);  // the jump's site
    EXPECT_EQ(ctx.r[0], 0x77u);           // what the code jumped to answered
    EXPECT_EQ(state(), 3);
    EXPECT_TRUE(global_stores().empty());
}

TEST_F(StageLoader, SetLoaderRetriedUntilItAnswers) {
    stubs.script(kSetLoader, {returns(0), returns(0), returns(1)});
    set_state(10);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(run(fn_8c0886ac));
        EXPECT_EQ(ctx.r[0], 0u);  // the call that moves to 11 still answers 0
        EXPECT_EQ(state(), i < 2 ? 10 : 11);
        EXPECT_EQ(stubs.calls_to(kSlotReset).size(), i < 2 ? 0u : 1u);
    }
    // The state moves on before the slots are reset.
    EXPECT_EQ(stubs.calls_to(kSlotReset)[0].pr, 0x8c088bd4u);
}

TEST_F(StageLoader, ReleaseOrder) {
    for (u32 j = 0; j < 4; ++j) mem.put32(kCommonTextureBlocks + 4 * j, j == 2 ? 0 : 0x8c350000 + j);
    mem.put32(kStageWorkBlock, kStageTextures);
    mem.put32(kStageFileBlock, kStageFile);
    for (u32 a : {stage::kDescription, stage::kScriptIndex, stage::kScriptTable}) mem.put32(a, 0x8c300040);
    set_state(11);
    mem.clear_logs();
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c08900c));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    std::vector<std::pair<u32, u32>> calls;
    for (const StubCall& c : stubs.calls) calls.emplace_back(c.target, c.r[0]);
    const std::vector<std::pair<u32, u32>> expected = {
        {kRelease, kCommonTextureBlocks},     {kRelease, kCommonTextureBlocks + 4},
        {kRelease, kCommonTextureBlocks + 8}, {kRelease, kCommonTextureBlocks + 12},
        {kRelease, kStageWorkBlock},          {kRelease, kStageFileBlock},
        {kGroupRelease, kReleaseGroup},       {kTexturesRelease, kStageTextureSet},
        {kTexturesRelease, kCommonTextureSet},
    };
    EXPECT_EQ(calls, expected);
    // The stub releases clear their words; then the file word and the sections, in this order.
    const auto stores = global_stores();
    const std::vector<std::pair<u32, u64>> tail(stores.end() - 4, stores.end());
    const std::vector<std::pair<u32, u64>> cleared = {
        {kStageFileBlock, 0}, {stage::kDescription, 0}, {stage::kScriptIndex, 0}, {stage::kScriptTable, 0}};
    EXPECT_EQ(tail, cleared);
    EXPECT_EQ(state(), 11);
}

}  // namespace
}  // namespace orvex::gen::test
