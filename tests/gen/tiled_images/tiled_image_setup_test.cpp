// Tiled image palette upload and texture-set set-ups against stubbed render-framework calls:
// type words and tile sizes by palette, banks and their clipping, texture numbers, the
// resident-only bank step, and the time-sliced load over several calls.
#include "gen/records/scene_flow.h"
#include "gen/records/scene_images.h"
#include "gen/tavun_part_13/tiled_image_setup.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

namespace img = scene_images;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kPaletteFormat = 0x8c012530;
constexpr u32 kPaletteUpload = 0x8c0125a2;
constexpr u32 kFillDescriptor = 0x8c0129b4;
constexpr u32 kFillEntry = 0x8c0129c0;
constexpr u32 kSelectSet = 0x8c01306a;
constexpr u32 kBank = 0x8c0124c2;
constexpr u32 kAlloc = 0x8c02193a;
constexpr u32 kRelease = 0x8c021a08;
constexpr u32 kLoadEntry = 0x8c0f3408;
constexpr u32 kLoadSet = 0x8c0f3448;
constexpr u32 kElapsed = 0x8c095064;
constexpr u32 kPaletteUploadRoutine = 0x8c0de6c2;

constexpr u32 kImage = 0x8c400000;
constexpr u32 kSet = 0x8c410000;
constexpr u32 kTable = 0x8c420000;
constexpr u32 kBlock = 0x8c430000;
constexpr u32 kIdle = 0xffffffff;

class TiledImageSetup : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        stubs.allow(kFillEntry);
        stubs.allow(kPaletteUploadRoutine);
        for (u32 t : {kPaletteFormat, kPaletteUpload, kFillDescriptor, kSelectSet, kBank, kRelease, kLoadEntry}) stubs.stub(t);
        stubs.script(kAlloc, {returns(kTable), returns(kBlock)});
        image(2, 1, 64, 64, 16, 1);
        mem.put32(scene_flow::kTileLoadPhase, kIdle);
    }
    void image(u8 columns, u8 rows, u16 w, u16 h, u16 palette, u8 format) {
        mem.put32(kImage + img::kPaletteOffset, 0x20);
        mem.put32(kImage + img::kTexelOffset, 0x100);
        mem.put16(kImage + img::kTileWidth, w);
        mem.put16(kImage + img::kTileHeight, h);
        mem.put8(kImage + img::kColumns, columns);
        mem.put8(kImage + img::kRows, rows);
        mem.put16(kImage + img::kPaletteSize, palette);
        mem.put8(kImage + img::kPaletteFormat, format);
    }
    // Runs a set-up with r6 = bank, r7 = first number and the stack word `added`.
    bool set_up(sh4::GuestFn fn, u32 bank, u32 first, u32 added) {
        mem.put32(kStackTop, added);
        return call(fn, kImage, kSet, bank, first);
    }
    // The entry loads make the entry resident, as the library does.
    void loads_make_resident() {
        StubResult load = returns(1);
        load.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(kTable + 12 * c.r[4] + 4, m.read32(kTable + 12 * c.r[4] + 4) | 0x200000);
        };
        stubs.stub(kLoadEntry, load);
    }
    static StubResult elapsed(float t) {
        StubResult result;
        result.fr0 = t;
        return result;
    }
};

TEST_F(TiledImageSetup, PaletteUpload) {
    struct Case {
        const char* what;
        u16 entries;
        u32 bank;
        u32 first, count;  // count 0: nothing uploaded
    };
    const Case cases[] = {
        {"no palette", 0, 3, 0, 0},
        {"16 entries in bank 3", 16, 3, 48, 16},
        {"256 entries in bank 2", 256, 2, 32, 256},
        {"only the bank's low byte", 16, 0x103, 48, 16},
        {"256 entries clipped at the end of palette RAM", 256, 63, 1008, 16},
        {"a bank past palette RAM", 16, 64, 0, 0},
        {"an unsupported size is refused", 32, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image(2, 1, 64, 64, c.entries, 6);
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0de6c2, kImage, c.bank, 0x1234));
        EXPECT_EQ(ctx.r[15], kStackTop);
        if (c.count == 0) {
            EXPECT_TRUE(stubs.calls.empty());
            continue;
        }
        EXPECT_EQ(call_order(), (Calls{{kPaletteFormat, 0x8c0de6e0}, {kPaletteUpload, 0x8c0de700}}));
        EXPECT_EQ(stubs.calls[0].r[0], 6u);
        EXPECT_EQ((std::array<u32, 3>{stubs.calls[1].r[0], stubs.calls[1].r[1], stubs.calls[1].r[2]}),
                  (std::array<u32, 3>{c.first, c.count, kImage + 0x20}));
    }
}

TEST_F(TiledImageSetup, ImmediateSetUpTypeWordsAndTileSizes) {
    struct Case {
        const char* what;
        u16 w, h, palette;
        u32 type, bytes;
    };
    const Case cases[] = {
        {"direct colour, square", 32, 32, 0, 0x101, 2048},
        {"direct colour, wide", 64, 32, 0, 0x901, 4096},
        {"16 entries, square", 64, 64, 16, 0x501, 4096},
        {"16 entries, wide", 64, 32, 16, 0xd01, 2048},
        {"256 entries, square", 16, 16, 256, 0x701, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image(2, 1, c.w, c.h, c.palette, 1);
        stubs.stub(kAlloc, returns(kTable));
        stubs.calls.clear();
        ASSERT_TRUE(set_up(fn_8c0de74c, 3, 100, 20));
        EXPECT_EQ(ctx.r[0], kTable);
        EXPECT_EQ(ctx.r[15], kStackTop);
        const std::vector<StubCall> fills = stubs.calls_to(kFillDescriptor);
        ASSERT_EQ(fills.size(), 2u);
        for (u32 k = 0; k < 2; ++k) {
            EXPECT_EQ(fills[k].r[1], kImage + 0x100 + k * c.bytes);
            EXPECT_EQ(fills[k].r[2], c.type);
            EXPECT_EQ(fills[k].r[3], c.w);
            EXPECT_EQ(fills[k].stack[0], c.h);
        }
    }
}

TEST_F(TiledImageSetup, ImmediateSetUpBuildsAndLoadsEveryEntry) {
    loads_make_resident();
    stubs.stub(kAlloc, returns(kTable));
    ASSERT_TRUE(set_up(fn_8c0de74c, 0x105, 100, 20));
    EXPECT_EQ(ctx.r[0], kTable);
    EXPECT_EQ(call_order(), (Calls{{kAlloc, 0x8c0de780}, {kPaletteFormat, 0x8c0de6e0}, {kPaletteUpload, 0x8c0de700},
                                   {kSelectSet, 0x8c0de7c0}, {kFillDescriptor, 0x8c0de800}, {kLoadEntry, 0x8c0de820},
                                   {kBank, 0x8c0de830}, {kFillDescriptor, 0x8c0de800}, {kLoadEntry, 0x8c0de820},
                                   {kBank, 0x8c0de830}}));
    EXPECT_EQ(stubs.calls_to(kAlloc)[0].r[0], 24u);
    EXPECT_EQ(stubs.calls_to(kPaletteUpload)[0].r[0], 80u);
    EXPECT_EQ(stubs.calls_to(kSelectSet)[0].r[0], kSet);
    EXPECT_EQ(mem.get32(kSet), kTable);
    EXPECT_EQ(mem.get32(kSet + 4), 2u);
    const u32 descriptor = stubs.calls_to(kFillDescriptor)[0].r[0];
    EXPECT_EQ(stubs.calls_to(kFillDescriptor)[1].r[0], descriptor) << "one descriptor, refilled";
    for (u32 k = 0; k < 2; ++k) {
        EXPECT_EQ(mem.get32(kTable + 12 * k), descriptor);
        EXPECT_EQ(mem.get32(kTable + 12 * k + 4), 0x40a00000u);
        EXPECT_EQ(mem.get32(kTable + 12 * k + 8), 120u + k);
        EXPECT_EQ(stubs.calls_to(kLoadEntry)[k].r[0], k);
        EXPECT_EQ(stubs.calls_to(kBank)[k].r[0], k);
        EXPECT_EQ(stubs.calls_to(kBank)[k].r[1], 5u);
    }
}

TEST_F(TiledImageSetup, BankStepOnlyForResidentEntriesWithAPalette) {
    struct Case {
        const char* what;
        u16 palette;
        bool resident;
        size_t banks;
    };
    const Case cases[] = {
        {"palette, resident", 16, true, 2},
        {"palette, load failed", 16, false, 0},
        {"no palette", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image(2, 1, 64, 64, c.palette, 1);
        if (c.resident) loads_make_resident();
        else stubs.stub(kLoadEntry, returns(u32(-1)));
        stubs.stub(kAlloc, returns(kTable));
        stubs.calls.clear();
        ASSERT_TRUE(set_up(fn_8c0de74c, 1, 0, 0));
        EXPECT_EQ(ctx.r[0], kTable);
        EXPECT_EQ(stubs.calls_to(kBank).size(), c.banks);
    }
}

TEST_F(TiledImageSetup, SetUpsRefuseWithoutATableOrWithAnOddPalette) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 palette;
        u32 table;
        size_t allocs;
    };
    const Case cases[] = {
        {"immediate, no memory", fn_8c0de74c, 16, 0, 1},
        {"immediate, 32 palette entries", fn_8c0de74c, 32, kTable, 0},
        {"time-sliced, no memory", fn_8c0de954, 16, 0, 1},
        {"time-sliced, 32 palette entries", fn_8c0de954, 32, kTable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image(2, 1, 64, 64, c.palette, 1);
        stubs.stub(kAlloc, returns(c.table));
        stubs.calls.clear();
        mem.clear_logs();
        ASSERT_TRUE(set_up(c.fn, 1, 0, 0));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(stubs.calls.size(), c.allocs);
        EXPECT_TRUE(global_stores().empty());
        EXPECT_EQ(mem.get32(scene_flow::kTileLoadPhase), kIdle);
    }
}

TEST_F(TiledImageSetup, TimeSlicedSetUpOverTwoCalls) {
    stubs.script(kElapsed, {elapsed(0), elapsed(5.5f), elapsed(14)});
    stubs.stub(kLoadSet, returns(0));
    ASSERT_TRUE(set_up(fn_8c0de954, 2, 100, 20));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(call_order(), (Calls{{kAlloc, 0x8c0de980}, {kAlloc, 0x8c0de990}, {kPaletteFormat, 0x8c0de6e0},
                                   {kPaletteUpload, 0x8c0de700}, {kSelectSet, 0x8c0de9c0}, {kFillDescriptor, 0x8c0dea00},
                                   {kFillDescriptor, 0x8c0dea00}, {kElapsed, 0x8c0dea40}, {kLoadSet, 0x8c0dea50},
                                   {kElapsed, 0x8c0dea40}, {kLoadSet, 0x8c0dea50}, {kElapsed, 0x8c0dea40}}));
    EXPECT_EQ(stubs.calls_to(kAlloc)[0].r[0], 24u);
    EXPECT_EQ(stubs.calls_to(kAlloc)[1].r[0], 72u);
    EXPECT_EQ(stubs.calls_to(kLoadSet)[0].r[0], kSet);
    for (u32 k = 0; k < 2; ++k) {
        EXPECT_EQ(stubs.calls_to(kFillDescriptor)[k].r[0], kBlock + 36 * k);
        EXPECT_EQ(mem.get32(kTable + 12 * k), kBlock + 36 * k);
        EXPECT_EQ(mem.get32(kTable + 12 * k + 8), 120u + k);
    }
    EXPECT_TRUE(stubs.calls_to(kBank).empty()) << "entries are not resident yet";
    EXPECT_EQ(mem.get32(scene_flow::kTileLoadPhase), 0u);
    // The next call goes on loading without building anything; the set loads.
    stubs.calls.clear();
    stubs.stub(kElapsed, elapsed(0));
    stubs.stub(kLoadSet, returns(1));
    ASSERT_TRUE(set_up(fn_8c0de954, 2, 100, 20));
    EXPECT_EQ(ctx.r[0], kTable);
    EXPECT_EQ(call_order(), (Calls{{kElapsed, 0x8c0dea40}, {kLoadSet, 0x8c0dea50}, {kRelease, 0x8c0dea80}}));
    EXPECT_EQ(stubs.calls_to(kRelease)[0].r[0], kBlock);
    EXPECT_EQ(mem.get32(scene_flow::kTileLoadPhase), kIdle);
}

TEST_F(TiledImageSetup, TimeSlicedLoadResults) {
    struct Case {
        const char* what;
        std::vector<StubResult> times, loads;
        u32 r0, phase;
        size_t requests, releases;
    };
    const Case cases[] = {
        {"budget spent before the first request", {elapsed(14)}, {returns(1)}, 0, 0, 0, 0},
        {"13.9 is still within the budget", {elapsed(13.9f), elapsed(20)}, {returns(0)}, 0, 0, 1, 0},
        {"a failure is retried at once", {elapsed(0)}, {returns(u32(-1)), returns(1)}, kTable, kIdle, 2, 1},
        {"failures until the budget ends", {elapsed(0), elapsed(0), elapsed(14)}, {returns(u32(-1))}, kTable, kIdle, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(scene_flow::kTileLoadPhase, 0);
        mem.put32(kSet, kTable);
        mem.put32(kSet + 4, 2);
        mem.put32(kTable, kBlock);
        stubs.script(kElapsed, c.times);
        stubs.script(kLoadSet, c.loads);
        stubs.calls.clear();
        ASSERT_TRUE(set_up(fn_8c0de954, 2, 100, 20));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(scene_flow::kTileLoadPhase), c.phase);
        EXPECT_EQ(stubs.calls_to(kLoadSet).size(), c.requests);
        EXPECT_EQ(stubs.calls_to(kRelease).size(), c.releases);
        EXPECT_TRUE(stubs.calls_to(kAlloc).empty());
    }
}

TEST_F(TiledImageSetup, TimeSlicedWithoutADescriptorBlockReleasesTheTable) {
    stubs.script(kAlloc, {returns(kTable), returns(0)});
    ASSERT_TRUE(set_up(fn_8c0de954, 2, 100, 20));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(call_order(), (Calls{{kAlloc, 0x8c0de980}, {kAlloc, 0x8c0de990}, {kRelease, 0x8c0de9a0}}));
    EXPECT_EQ(stubs.calls_to(kRelease)[0].r[0], kTable);
    EXPECT_EQ(mem.get32(scene_flow::kTileLoadPhase), kIdle);
    EXPECT_EQ(mem.get32(kSet), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
