// Segment texture tables: the table allocation, the entry and descriptor building into a heap
// area, the entry load against the texture library, the data block query and the segment
// release, including that a built set's descriptor area is freed with its table.
#include "gen/records/scene_images.h"
#include "gen/records/scene_stream.h"
#include "gen/tavun_part_12/segment_textures.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_stream;
namespace img = scene_images;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kArenaAlloc = 0x8c02364e;
constexpr u32 kArenaFree = 0x8c0236fc;
constexpr u32 kHeapAlloc = 0x8c02193a;
constexpr u32 kHeapFree = 0x8c021a08;
constexpr u32 kFillDescriptor = 0x8c0129b4;
constexpr u32 kFillEntry = 0x8c0129c0;
constexpr u32 kFreeCell = 0x8c0d77a4;
constexpr u32 kBuildEntries = 0x8c0d8a08;
constexpr u32 kReleaseTextures = 0x8c012928;
constexpr u32 kMemoryAvailable = 0x8c0130ac;
constexpr u32 kTextureSize = 0x8c012038;
constexpr u32 kLoadFirstStep = 0x8c0119c0;
constexpr u32 kResolve = 0x8c012fa2;
constexpr u32 kWriteTexels = 0x8c012f32;
constexpr u32 kReleaseHeader = 0x8c012f88;

constexpr u32 kImage = 0x8c410000;
constexpr u32 kTable = 0x8c420000;
constexpr u32 kArea = 0x8c430000;
constexpr u32 kSegment = 2;
constexpr u32 kTag = (kSegment + 1) << 12 | 0x10;

class SegmentTextures : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (u32 t : {kFillDescriptor, kFillEntry, kFreeCell, kBuildEntries}) stubs.allow(t);
        for (u32 t : {kArenaFree, kHeapFree, kReleaseTextures}) stubs.stub(t);
        stubs.stub(kArenaAlloc, returns(kTable));
        stubs.stub(kHeapAlloc, returns(kArea));
        image(3, 2, 8, 4, 1);
    }
    u32 record(u32 k = kSegment) const { return kSegmentTextures + 12 * k; }
    // Segment 2's block: a tiled image of columns x rows tiles of w x h texels.
    void image(u8 columns, u8 rows, u16 w, u16 h, u8 format) {
        mem.put32(kSegmentData + 4 * kSegment, kImage);
        mem.put32(kImage + img::kTag, kTag);
        mem.put32(kImage + img::kTexelOffset, 0x40);
        mem.put16(kImage + img::kTileWidth, w);
        mem.put16(kImage + img::kTileHeight, h);
        mem.put8(kImage + img::kColumns, columns);
        mem.put8(kImage + img::kRows, rows);
        mem.put8(kImage + img::kPaletteFormat, format);
    }
    std::vector<u32> first_args(u32 target, int reg) const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(target)) out.push_back(c.r[reg]);
        return out;
    }
};

TEST_F(SegmentTextures, TableAllocation) {
    struct Case {
        const char* what;
        u8 busy;
        u32 table, tag;
        u8 columns, rows;
        u32 arena;
        u32 r0, size;
    };
    const Case cases[] = {
        {"unpack still running", 1, 0, 0, 3, 2, kTable, 0, 0},
        {"table with a tag", 0, 0x8c440000, 0x3000, 3, 2, kTable, 1, 0},
        {"table without a tag", 0, 0x8c440000, 0, 3, 2, kTable, 0, 0},
        {"six tiles", 0, 0, 0, 3, 2, kTable, 1, 96},
        {"eight tiles", 0, 0, 0, 4, 2, kTable, 1, 96},
        {"nine tiles", 0, 0, 0, 3, 3, kTable, 1, 128},
        {"255 x 255 tiles, an unsigned product", 0, 0, 0, 255, 255, kTable, 1, (12 * 65025 + 31) & ~31u},
        {"arena exhausted", 0, 0, 0, 3, 2, 0, 0, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image(c.columns, c.rows, 8, 4, 1);
        mem.put8(kSegmentUnpackBusy + kSegment, c.busy);
        mem.put32(record() + kTextureSet, c.table);
        mem.put32(record() + kTextureCount, 7);
        mem.put32(record() + kSegmentTag, c.tag);
        mem.put32(kTable, 0xdeadbeef);
        stubs.stub(kArenaAlloc, returns(c.arena));
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d8bd4, 0xffff0000 | kSegment));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[15], kStackTop);
        if (c.size == 0) {
            EXPECT_TRUE(stubs.calls.empty());
            EXPECT_EQ(mem.get32(record() + kTextureSet), c.table);
            continue;
        }
        ASSERT_EQ(call_order(), (Calls{{kArenaAlloc, 0x8c0d8c20}}));
        EXPECT_EQ(stubs.calls[0].r[0], kSceneArena);
        EXPECT_EQ(stubs.calls[0].r[1], c.size);
        if (c.arena == 0) {
            for (u32 w : {kTextureSet, kSegmentTag}) EXPECT_EQ(mem.get32(record() + w), 0u);
            EXPECT_EQ(mem.get32(record() + kTextureCount), 7u);
            continue;
        }
        EXPECT_EQ(mem.get32(record() + kTextureSet), kTable);
        EXPECT_EQ(mem.get32(record() + kTextureCount), u32(c.columns) * c.rows);
        EXPECT_EQ(mem.get32(record() + kSegmentTag), kTag);
        EXPECT_EQ(mem.get32(kTable), 0u) << "an unbuilt table names no descriptor area";
    }
}

TEST_F(SegmentTextures, TableOfNoTilesHasNoEntryZeroToClear) {
    image(0, 2, 8, 4, 1);
    mem.put32(kTable, 0xdeadbeef);
    ASSERT_TRUE(call(fn_8c0d8bd4, kSegment));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get32(kTable), 0xdeadbeefu);
    EXPECT_EQ(mem.get32(record() + kTextureCount), 0u);
}

TEST_F(SegmentTextures, TableBlockForAnImage) {
    image(5, 1, 8, 4, 1);
    ASSERT_TRUE(call(fn_8c0d8b34, kImage));
    EXPECT_EQ(ctx.r[0], kTable);
    EXPECT_EQ(call_order(), (Calls{{kArenaAlloc, 0x8c0d8b50}}));
    EXPECT_EQ(stubs.calls[0].r[0], kSceneArena);
    EXPECT_EQ(stubs.calls[0].r[1], 64u);
    EXPECT_TRUE(global_stores().empty());
}

TEST_F(SegmentTextures, EntryBuilding) {
    struct Case {
        const char* what;
        u16 w, h;
        u8 format;
        u32 type;
    };
    const Case cases[] = {
        {"square tiles", 8, 8, 1, 0x101},
        {"wide tiles keep the square type word", 16, 4, 2, 0x102},
        {"ARGB8888 format code", 4, 4, 6, 0x106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image(3, 2, c.w, c.h, c.format);
        mem.put32(record() + kTextureSet, kTable);
        mem.put32(record() + kTextureCount, 6);
        mem.put32(record() + kSegmentTag, kTag);
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d89d4, record()));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(first_args(kHeapAlloc, 0), (std::vector<u32>{6 * 36}));
        const u32 cell = 2u * c.w * c.h;
        for (u32 k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            const u32 d = kArea + 36 * k;
            EXPECT_EQ(mem.get32(d), kImage + 0x40 + k * cell);
            EXPECT_EQ(mem.get32(d + 4), c.type);
            EXPECT_EQ(mem.get32(d + 16), c.w);
            EXPECT_EQ(mem.get32(d + 20), c.h);
            EXPECT_EQ(mem.get32(kTable + 12 * k), d);
            EXPECT_EQ(mem.get32(kTable + 12 * k + 4), 0x40800000u);
            EXPECT_EQ(mem.get32(kTable + 12 * k + 8), kTag + k);
        }
        EXPECT_EQ(mem.get32(kTable + 12 * 6), 0u);
    }
}

TEST_F(SegmentTextures, EntryBuildingCallsAndSignedSizes) {
    image(2, 1, 0xfffe, 4, 0);  // a width of -2: the texels step back by 16 bytes per tile
    mem.put32(record() + kTextureSet, kTable);
    mem.put32(record() + kSegmentTag, kTag);
    ASSERT_TRUE(call(fn_8c0d89d4, record()));
    EXPECT_EQ(call_order(), (Calls{{kHeapAlloc, 0x8c0d89e4}}));
    EXPECT_EQ(mem.get32(kArea + 16), 0xfffffffeu);
    EXPECT_EQ(mem.get32(kArea + 36), kImage + 0x40 - 16);
    EXPECT_EQ(mem.get32(kTable + 12), kArea + 36);
}

TEST_F(SegmentTextures, EntryBuildingWithoutTilesTakesNoArea) {
    for (std::pair<u8, u8> grid : {std::pair<u8, u8>{0, 3}, std::pair<u8, u8>{3, 0}}) {
        image(grid.first, grid.second, 8, 4, 1);
        mem.put32(record() + kTextureSet, kTable);
        mem.put32(record() + kSegmentTag, kTag);
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d89d4, record()));
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_TRUE(global_stores().empty());
    }
}

TEST_F(SegmentTextures, EntryBuildingWithoutHeapDropsTheTable) {
    stubs.stub(kHeapAlloc, returns(0));
    mem.put32(record() + kTextureSet, kTable);
    mem.put32(record() + kTextureCount, 6);
    mem.put32(record() + kSegmentTag, kTag);
    ASSERT_TRUE(call(fn_8c0d89d4, record()));
    EXPECT_EQ(call_order(), (Calls{{kHeapAlloc, 0x8c0d89e4}, {kArenaFree, 0x8c0d77bc}}));
    EXPECT_EQ(stubs.calls_to(kArenaFree)[0].r[1], kTable);
    EXPECT_EQ(mem.get32(record() + kTextureSet), 0u);
    EXPECT_EQ(mem.get32(record() + kSegmentTag), 0u);
    EXPECT_EQ(mem.get32(record() + kTextureCount), 6u);
    // The entry load then reports the failure.
    stubs.stub(kMemoryAvailable, returns(0x100000));
    ASSERT_TRUE(call(fn_8c0d8cb8, record(), 0));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
}

class EntryLoad : public SegmentTextures {
protected:
    void SetUp() override {
        SegmentTextures::SetUp();
        mem.put32(record() + kTextureSet, kTable);
        mem.put32(record() + kTextureCount, 6);
        // Entry 4: its descriptor at kArea + 144.
        mem.put32(kTable + 48, kArea + 144);
        mem.put32(kArea + 144, 0x8c450000);
        mem.put32(kArea + 148, 0x102);
        mem.put32(kArea + 160, 32);
        mem.put32(kArea + 164, 16);
        stubs.stub(kMemoryAvailable, returns(1034));
        StubResult size = returns(1024);
        size.action = [this](sh4::Ctx& c, Memory& m) {
            query = {m.read32(c.r[4]), m.read16(c.r[4] + 4), m.read16(c.r[4] + 6)};
        };
        stubs.stub(kTextureSize, size);
        StubResult first = returns(0);
        first.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[6], 0x11);
            m.write32(c.r[7], 0x22);
        };
        stubs.stub(kLoadFirstStep, first);
        StubResult resolve = returns(0);
        resolve.action = [](sh4::Ctx& c, Memory& m) { m.write32(m.read32(c.r[15] + 4), 9); };
        stubs.stub(kResolve, resolve);
        stubs.stub(kWriteTexels, returns(0));
        stubs.stub(kReleaseHeader);
    }
    std::array<u32, 3> query{};
};

TEST_F(EntryLoad, LoadsAnEntry) {
    ASSERT_TRUE(call(fn_8c0d8cb8, record(), 4));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(call_order(), (Calls{{kMemoryAvailable, 0x8c0d8cd0}, {kTextureSize, 0x8c0d8d00}, {kLoadFirstStep, 0x8c0d8d20},
                                   {kResolve, 0x8c0d8d50}, {kWriteTexels, 0x8c0d8d70}}));
    EXPECT_EQ(stubs.calls_to(kMemoryAvailable)[0].r[0], 1u);
    EXPECT_EQ(query, (std::array<u32, 3>{0x102, 32, 16}));
    const StubCall first = stubs.calls_to(kLoadFirstStep)[0];
    EXPECT_EQ(first.r[0], record());
    EXPECT_EQ(first.r[1], 4u);
    const StubCall resolve = stubs.calls_to(kResolve)[0];
    EXPECT_EQ((std::array<u32, 4>{resolve.r[0], resolve.r[1], resolve.r[2], resolve.r[3]}),
              (std::array<u32, 4>{record(), 4, 0x11, 0x22}));
    EXPECT_EQ(resolve.stack[0], stubs.calls_to(kTextureSize)[0].r[0]) << "fifth argument: the size query";
    const StubCall write = stubs.calls_to(kWriteTexels)[0];
    EXPECT_EQ(write.r[0], 9u);
    EXPECT_EQ(write.r[1], 0x8c450000u);
}

TEST_F(EntryLoad, Results) {
    struct Case {
        const char* what;
        u32 available, first, resolve, write;
        u32 r0;
        size_t calls;
    };
    const Case cases[] = {
        {"size + 10 equals what is available", 1034, 0, 0, 0, 1, 5},
        {"one byte short", 1033, 0, 0, 0, u32(-10), 2},
        {"first step answers 1", 1034, 1, 0, 0, 1, 3},
        {"first step fails", 1034, u32(-1), 0, 0, u32(-1), 3},
        {"first step's other answer passed on", 1034, 7, 0, 0, 7, 3},
        {"texture already present", 1034, 0, 1, 0, 1, 4},
        {"resolve fails", 1034, 0, u32(-1), 0, u32(-1), 4},
        {"texel write fails: header released", 1034, 0, 0, u32(-1), u32(-1), 6},
        {"texel write answers a positive count", 1034, 0, 0, 0x40, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kMemoryAvailable, returns(c.available));
        StubResult first = returns(c.first);
        first.action = [](sh4::Ctx& c2, Memory& m) {
            m.write32(c2.r[6], 0x11);
            m.write32(c2.r[7], 0x22);
        };
        stubs.stub(kLoadFirstStep, first);
        StubResult resolve = returns(c.resolve);
        resolve.action = [](sh4::Ctx& c2, Memory& m) { m.write32(m.read32(c2.r[15] + 4), 9); };
        stubs.stub(kResolve, resolve);
        stubs.stub(kWriteTexels, returns(c.write));
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d8cb8, record(), 4));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(stubs.calls.size(), c.calls);
        if (c.calls == 6) {
            EXPECT_EQ(call_order().back(), (std::pair<u32, u32>{kReleaseHeader, 0x8c0d8d90}));
            EXPECT_EQ(stubs.calls_to(kReleaseHeader)[0].r[0], 9u);
        }
    }
}

TEST_F(EntryLoad, NoTableAsksOnlyForTheMemory) {
    mem.put32(record() + kTextureSet, 0);
    ASSERT_TRUE(call(fn_8c0d8cb8, record(), 4));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(call_order(), (Calls{{kMemoryAvailable, 0x8c0d8cd0}}));
}

TEST_F(SegmentTextures, DataBlockOfASegment) {
    mem.put32(kSegmentData + 4 * 127, 0x8c470000);
    ASSERT_TRUE(call(fn_8c0d8dc0, 0x1007f));
    EXPECT_EQ(ctx.r[0], 0x8c470000u);
}

class SegmentRelease : public SegmentTextures {
protected:
    void segment(u32 table, u32 area) {
        mem.put32(record() + kTextureSet, table);
        mem.put32(record() + kTextureCount, 6);
        mem.put32(record() + kSegmentTag, kTag);
        if (table != 0) mem.put32(table, area);
        mem.put32(kSegmentData + 4 * kSegment, kImage);
        mem.put32(kSegmentSource + 4 * kSegment, 0x8c460000);
        mem.put8(kSegmentFlags + kSegment, 0xe1);
        mem.put8(kSegmentReading + kSegment, 1);
        mem.put8(kSegmentUnpackBusy + kSegment, 1);
    }
    void expect_emptied() {
        for (u32 w : {kTextureSet, kSegmentTag}) EXPECT_EQ(mem.get32(record() + w), 0u);
        EXPECT_EQ(mem.get32(record() + kTextureCount), 6u);
        EXPECT_EQ(mem.get32(kSegmentData + 4 * kSegment), 0u);
        EXPECT_EQ(mem.get32(kSegmentSource + 4 * kSegment), 0u);
        for (u32 t : {kSegmentFlags, kSegmentReading, kSegmentUnpackBusy}) EXPECT_EQ(mem.get8(t + kSegment), 0u);
    }
};

TEST_F(SegmentRelease, ReleasesEverything) {
    struct Case {
        const char* what;
        u32 table, area;
        Calls calls;
    };
    const Case cases[] = {
        {"built set", kTable, kArea,
         {{kReleaseTextures, 0x8c0d9070}, {kHeapFree, 0x8c0d9080}, {kArenaFree, 0x8c0d77bc},
          {kArenaFree, 0x8c0d77bc}, {kArenaFree, 0x8c0d77bc}}},
        {"allocated but not built", kTable, 0,
         {{kReleaseTextures, 0x8c0d9070}, {kArenaFree, 0x8c0d77bc},
          {kArenaFree, 0x8c0d77bc}, {kArenaFree, 0x8c0d77bc}}},
        {"no table", 0, 0,
         {{kArenaFree, 0x8c0d77bc}, {kArenaFree, 0x8c0d77bc}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        segment(c.table, c.area);
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d9048, 0x30000 | kSegment));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(call_order(), c.calls);
        if (c.area) EXPECT_EQ(stubs.calls_to(kHeapFree)[0].r[0], kArea);
        if (c.table) EXPECT_EQ(stubs.calls_to(kReleaseTextures)[0].r[0], record());
        EXPECT_EQ(first_args(kArenaFree, 1), c.table ? (std::vector<u32>{kTable, kImage, 0x8c460000})
                                                      : (std::vector<u32>{kImage, 0x8c460000}));
        expect_emptied();
    }
}

TEST_F(SegmentRelease, NumbersPast127DoNothing) {
    for (u32 k : {128u, 0xffffu}) {
        mem.clear_logs();
        ASSERT_TRUE(call(fn_8c0d9048, k));
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_TRUE(global_stores().empty());
    }
}

TEST_F(SegmentRelease, AllocateBuildReleaseFreesBothBlocks) {
    mem.put32(kSegmentSource + 4 * kSegment, 0x8c460000);
    ASSERT_TRUE(call(fn_8c0d8bd4, kSegment));
    ASSERT_TRUE(call(fn_8c0d89d4, record()));
    EXPECT_EQ(mem.get32(kTable), kArea);
    ASSERT_TRUE(call(fn_8c0d9048, kSegment));
    EXPECT_EQ(first_args(kHeapAlloc, 0), (std::vector<u32>{6 * 36}));
    EXPECT_EQ(first_args(kHeapFree, 0), (std::vector<u32>{kArea}));
    EXPECT_EQ(first_args(kArenaFree, 1), (std::vector<u32>{kTable, kImage, 0x8c460000}));
    expect_emptied();
}

}  // namespace
}  // namespace orvex::gen::test
