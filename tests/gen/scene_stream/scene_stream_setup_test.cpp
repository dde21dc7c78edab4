// The scene stream module's reset and set-up: the scene-flag tests, the package look-up by scene
// and variant, the arena and the package read, the unpack start and the extra-data look-up.
#include "gen/records/scene_stream.h"
#include "gen/tavun_part_12/scene_stream_setup.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_stream;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kArenaFree = 0x8c0236fc;
constexpr u32 kUsToTicks = 0x8c021e42;
constexpr u32 kByteFill = 0x8c022be0;
constexpr u32 kWordFill = 0x8c022bc8;
constexpr u32 kVariantStore = 0x8c0d6614;
constexpr u32 kAlloc = 0x8c02193a;
constexpr u32 kArenaSetUp = 0x8c023584;
constexpr u32 kSlotsReset = 0x8c0a9cb8;
constexpr u32 kExtraLoad = 0x8c0bc214;
constexpr u32 kPlayerArena = 0x8c0e8fe0;
constexpr u32 kPlayerRead = 0x8c0e9498;
constexpr u32 kUnpackerIdle = 0x8c0ebed0;
constexpr u32 kUnpackStart = 0x8c0ec244;
constexpr u32 kWork = 0x8c300000;

class SceneStreamSetup : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (u32 t : {kArenaFree, kVariantStore, kArenaSetUp, kSlotsReset, kExtraLoad, kPlayerArena, kUnpackerIdle})
            stubs.stub(t);
        stubs.stub(kAlloc, returns(0x8c400000));
        stubs.stub(kPlayerRead, returns(0x8c410000));
        stubs.stub(kUnpackStart, returns(0x8c420000));
        for (u32 t : {0x8c0d77cc, 0x8c0d77f6, 0x8c0d7818, 0x8c0d7836, 0x8c0d93ec, kUsToTicks, kByteFill, kWordFill})
            stubs.allow(t);
    }
    void package_entry(u32 i, u32 name, u8 scene, u8 variant) {
        mem.put32(kPackageTable + 8 * i, name);
        mem.put8(kPackageTable + 8 * i + 4, scene);
        mem.put8(kPackageTable + 8 * i + 5, variant);
        mem.put8(kPackageTable + 8 * i + 6, 0xee);
    }
    void extra_entry(u32 i, u32 value, u8 scene, u8 variant) {
        mem.put32(kExtraDataTable + 8 * i, value);
        mem.put8(kExtraDataTable + 8 * i + 4, scene);
        mem.put8(kExtraDataTable + 8 * i + 5, variant);
    }
};

TEST_F(SceneStreamSetup, SceneFlagTestsReturnTheMaskedByte) {
    struct Case {
        sh4::GuestFn fn;
        u32 r4;
        u8 flags;
        u32 r0;
    };
    const Case cases[] = {
        {fn_8c0d77cc, 5, 0xff, 0x01}, {fn_8c0d77f6, 5, 0xff, 0x02}, {fn_8c0d7818, 5, 0xff, 0x04},
        {fn_8c0d7836, 5, 0xff, 0x08}, {fn_8c0d7836, 5, 0xf7, 0},    {fn_8c0d77cc, 0x305, 0x01, 0x01},
        {fn_8c0d7b54, 0xff05, 0x0c, 0x08}, {fn_8c0d7b54, 0x7705, 0x07, 0},
    };
    for (const Case& c : cases) {
        mem.put8(kSceneFlags + 5, c.flags);
        ASSERT_TRUE(call(c.fn, c.r4));
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

TEST_F(SceneStreamSetup, FreeAndClearOnlyWhenTheCellHoldsABlock) {
    constexpr u32 kCell = 0x8c300100;
    mem.put32(kCell, 0);
    ASSERT_TRUE(call(fn_8c0d77a4, kCell));
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(global_stores().empty());
    mem.put32(kCell, 0x8c400040);
    ASSERT_TRUE(call(fn_8c0d77a4, kCell));
    EXPECT_EQ(call_order(), (Calls{{kArenaFree, 0x8c0d77bc}}));
    EXPECT_EQ(stubs.calls[0].r[0], kSceneArena);
    EXPECT_EQ(stubs.calls[0].r[1], 0x8c400040u);
    EXPECT_EQ(global_stores(), (std::vector<StoreRecord>{{kCell, 4, 0, 0x8c0d77a4}}));
}

TEST_F(SceneStreamSetup, ResetEmptiesTheSegmentTables) {
    for (u32 k = 0; k < kSegmentCount; ++k) {
        for (u32 t : {kSegmentReading, kSegmentUnpackBusy, kSegmentFlags, kSegmentReleased}) mem.put8(t + k, 0x5a);
        mem.put32(kSegmentData + 4 * k, 0x5a5a5a5a);
        mem.put32(kSegmentSource + 4 * k, 0x5a5a5a5a);
        for (u32 w = 0; w < 12; w += 4) mem.put32(kSegmentTextures + 12 * k + w, 0x5a5a5a5a);
    }
    for (u32 cell : {kStreamFile, kScenePackage, kSceneLoopRequest, kSceneLoopCommand, kScenePackageSource,
                     kSceneHeapBlock, kSegmentPairs, kStreamHandle})
        mem.put32(cell, 0x77777777);
    mem.put16(kPrefetchCursor, 3);
    ASSERT_TRUE(call(fn_8c0d7a6c));
    for (u32 k = 0; k < kSegmentCount; ++k) {
        for (u32 t : {kSegmentReading, kSegmentUnpackBusy, kSegmentFlags, kSegmentReleased})
            ASSERT_EQ(mem.get8(t + k), 0u) << k;
        ASSERT_EQ(mem.get32(kSegmentData + 4 * k), 0u);
        ASSERT_EQ(mem.get32(kSegmentSource + 4 * k), 0u);
        for (u32 w = 0; w < 12; w += 4) ASSERT_EQ(mem.get32(kSegmentTextures + 12 * k + w), 0u);
    }
    EXPECT_EQ(mem.get32(kFrameBudgetTicks), 10312u);
    for (u32 cell : {kSegmentReadIndex, kSegmentUnpackIndex, kTextureSetupIndex}) EXPECT_EQ(mem.get16(cell), 0xffffu);
    for (u32 cell : {kStreamFile, kScenePackage, kSceneLoopRequest, kSceneLoopCommand}) EXPECT_EQ(mem.get32(cell), 0u);
    // Cells other routines take care of are kept.
    for (u32 cell : {kScenePackageSource, kSceneHeapBlock, kSegmentPairs, kStreamHandle})
        EXPECT_EQ(mem.get32(cell), 0x77777777u);
    EXPECT_EQ(mem.get16(kPrefetchCursor), 3u);
    // The first stores, in order, before the fills.
    const std::vector<StoreRecord> stores = global_stores();
    const std::vector<StoreRecord> head(stores.begin(), stores.begin() + 7);
    const u32 s = 0x8c0d7a6c;
    EXPECT_EQ(head, (std::vector<StoreRecord>{{kStreamFile, 4, 0, s}, {kFrameBudgetTicks, 4, 10312, s},
                                              {kSegmentReadIndex, 2, 0xffff, s}, {kSegmentUnpackIndex, 2, 0xffff, s},
                                              {kScenePackage, 4, 0, s}, {kSceneLoopRequest, 4, 0, s},
                                              {kSceneLoopCommand, 4, 0, s}}));
    EXPECT_EQ(stores.back(), (StoreRecord{kTextureSetupIndex, 2, 0xffff, s}));
}

TEST_F(SceneStreamSetup, PackageLookUpBySceneAndVariant) {
    struct Case {
        const char* what;
        u8 scene, flags, variant, scene_byte;
        u32 file;  // 0: no package
    };
    package_entry(0, 0x8c150000, 3, 0);
    package_entry(1, 0x8c150010, 3, 1);
    package_entry(2, 0x8c150020, 11, 0);
    package_entry(3, 0x8c150030, 40, 0);
    package_entry(92, 0x8c1505c0, 50, 2);
    package_entry(93, 0x8c1505d0, 60, 0);  // past the table
    const Case cases[] = {
        {"first entry of the scene", 3, 0x00, 0, 0, 0x8c150000},
        {"by variant", 3, 0x01, 1, 0, 0x8c150010},
        {"variant without an entry", 3, 0x01, 2, 0, 0},
        {"last entry", 50, 0x01, 2, 0, 0x8c1505c0},
        {"scene 11", 11, 0x00, 0, 0, 0x8c150020},
        {"scene 11 with the scene byte: the next entry", 11, 0x00, 0, 1, 0x8c150030},
        {"no entry", 60, 0x00, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kSceneFlags + c.scene, c.flags);
        mem.put8(kVariantSceneByte, c.scene_byte);
        mem.put8(kWork + kWorkSceneNumber, c.scene);
        StubResult variant;
        variant.action = [v = c.variant](sh4::Ctx& x, Memory& m) { m.write8(x.r[4] + kWorkVariant, v); };
        stubs.stub(kVariantStore, variant);
        mem.put32(kScenePackage, 0x1111);
        mem.put32(kScenePackageSource, 0x2222);
        mem.put32(kSceneHeapSizes + 4 * c.scene, 0x10001);
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d7b76, kWork));
        EXPECT_EQ(ctx.r[15], kStackTop);
        const auto reads = stubs.calls_to(kPlayerRead);
        if (c.file == 0) {
            EXPECT_TRUE(reads.empty());
            EXPECT_EQ(mem.get32(kScenePackage), 0u);
            EXPECT_EQ(mem.get32(kScenePackageSource), 0u);
            continue;
        }
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0].r[0], c.file);
        EXPECT_EQ(reads[0].r[1], 254u);
        EXPECT_EQ(reads[0].r[2], 13200u);
        EXPECT_EQ(mem.get32(kScenePackageSource), 0x8c410000u);
        EXPECT_EQ(mem.get32(kScenePackage), 0x1111u);
        EXPECT_EQ(stubs.calls_to(kVariantStore).size(), c.flags & 1 ? 1u : 0u);
    }
}

TEST_F(SceneStreamSetup, ArenaExtraDataAndRead) {
    package_entry(0, 0x8c150000, 7, 0);
    mem.put8(kSceneFlags + 7, 0x02);
    mem.put32(kSceneHeapSizes + 4 * 7, 0x12345);
    extra_entry(0, 0xabc, 7, 5);
    mem.put8(kWork + kWorkSceneNumber, 7);
    ASSERT_TRUE(call(fn_8c0d7b76, kWork));
    EXPECT_EQ(call_order(), (Calls{{kAlloc, 0x8c0d7c80}, {kArenaSetUp, 0x8c0d7c90}, {kSlotsReset, 0x8c0d7cb8},
                                   {kExtraLoad, 0x8c0d7cc8}, {kPlayerArena, 0x8c0d7cd8}, {kPlayerRead, 0x8c0d7ce8}}));
    EXPECT_EQ(stubs.calls_to(kAlloc)[0].r[0], 0x12360u);
    const StubCall arena = stubs.calls_to(kArenaSetUp)[0];
    EXPECT_EQ((std::array<u32, 3>{arena.r[0], arena.r[1], arena.r[2]}),
              (std::array<u32, 3>{kSceneArena, 0x8c400000, 0x12360}));
    // Without a variant the look-up runs with -1 and takes the scene's first entry.
    const StubCall extra = stubs.calls_to(kExtraLoad)[0];
    EXPECT_EQ((std::array<u32, 3>{extra.r[0], extra.r[1], extra.r[2]}),
              (std::array<u32, 3>{kExtraDataRecord, 0xabc, 3}));
    EXPECT_EQ(stubs.calls_to(kPlayerArena)[0].r[0], kSceneArena);
    EXPECT_EQ(mem.get32(kSceneHeapBlock), 0x8c400000u);
}

TEST_F(SceneStreamSetup, NoHeapBlockStopsBeforeTheArena) {
    package_entry(0, 0x8c150000, 7, 0);
    mem.put8(kWork + kWorkSceneNumber, 7);
    mem.put32(kScenePackageSource, 0x2222);
    stubs.stub(kAlloc, returns(0));
    ASSERT_TRUE(call(fn_8c0d7b76, kWork));
    EXPECT_EQ(call_order(), (Calls{{kAlloc, 0x8c0d7c80}}));
    EXPECT_EQ(mem.get32(kScenePackageSource), 0x2222u);
    EXPECT_EQ(mem.get32(kSceneHeapBlock), 0u);
}

TEST_F(SceneStreamSetup, ExtraDataLookUp) {
    struct Case {
        const char* what;
        u8 flags;
        u32 scene, variant, value;
    };
    extra_entry(0, 0x100, 4, 1);
    extra_entry(1, 0x200, 4, 2);
    extra_entry(2, 0x300, 0x90, 0);
    extra_entry(14, 0x400, 9, 0);
    extra_entry(15, 0x500, 10, 0);
    const Case cases[] = {
        {"by scene only", 0, 4, 2, 0x100},         {"by scene and variant", 0x04, 4, 2, 0x200},
        {"variant -1", 0x04, 4, 0xffffffff, 0},    {"last entry", 0, 9, 0, 0x400},
        {"past the table", 0, 10, 0, 0},           {"key 0x90 matches nothing", 0, 0x90, 0, 0},
        {"low bytes only", 0x04, 0x1204, 0x3402, 0x200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kSceneFlags + (c.scene & 0xff), c.flags);
        ASSERT_TRUE(call(fn_8c0d93ec, c.scene, c.variant));
        EXPECT_EQ(ctx.r[0], c.value);
    }
}

TEST_F(SceneStreamSetup, UnpackStartReadTestAndSceneNumber) {
    mem.put32(kScenePackageSource, 0x8c410000);
    ASSERT_TRUE(call(fn_8c0d7d80));
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_TRUE(call(fn_8c0d7d9c));
    EXPECT_EQ(call_order(), (Calls{{kUnpackerIdle, 0x8c0d7dac}, {kUnpackStart, 0x8c0d7dc0}}));
    const StubCall unpack = stubs.calls_to(kUnpackStart)[0];
    EXPECT_EQ((std::array<u32, 4>{unpack.r[0], unpack.r[1], unpack.r[2], unpack.r[3]}),
              (std::array<u32, 4>{0x8c410000, 13200, kSceneArena, 0}));
    EXPECT_EQ(mem.get32(kScenePackage), 0x8c420000u);
    mem.put32(kScenePackageSource, 0);
    ASSERT_TRUE(call(fn_8c0d7d80));
    EXPECT_EQ(ctx.r[0], 0u);
    mem.clear_logs();
    ASSERT_TRUE(call(fn_8c0d94fc, 0x12340105));
    EXPECT_EQ(global_stores(), (std::vector<StoreRecord>{{kSceneNumber, 2, 0x0105, 0x8c0d94fc}}));
}

}  // namespace
}  // namespace orvex::gen::test
