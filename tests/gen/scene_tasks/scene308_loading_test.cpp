// The loading task of scene 0x308 over its frames: the tally and ramp, the five files with
// their names, the texture entries and image records built from synthetic picture blocks, the
// waits on the texture set, the element data, the table block and the draw helpers, and the
// hand-over to the element-manager routine. Missing blocks and more than 64 images are skipped.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/scene_tasks.h"
#include "gen/tavun_part_12/scene308_loading.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace st = scene_tasks;
namespace ld = scene_tasks::scene308_load;
namespace tl = scene_tasks::score_tally;

constexpr u32 kTally = 0x8c0d2dfa, kRamp = 0x8c061084, kPrint = 0x8c0fc934, kLoad = 0x8c0bd75e,
              kUnpack = 0x8c0ebeec, kRelease = 0x8c0beb70, kEntry = 0x8c0129c0,
              kImage = 0x8c0129b4, kQueue = 0x8c091f22, kSlots = 0x8c0a9cb8,
              kLoadIdle = 0x8c091e82, kElementsReset = 0x8c060b48, kForget = 0x8c0beb96,
              kDataSet = 0x8c0bebca, kGroup = 0x8c060bf8, kHelper1 = 0x8c0c9590,
              kHelperState = 0x8c0c9be6, kHelper2 = 0x8c0c99a0, kSetHandler = 0x8c079b32;
constexpr u32 kTask = 0x8c300000;
constexpr u32 kBlock = 0x8c500000;  // block b at kBlock + 0x10000 b
constexpr u32 kPacked = 0x8c600000;

struct Grid {
    u8 columns, rows;
    s16 w, h;
};

class Scene308Loading : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 t : {kTally, kRamp, kPrint, kQueue, kSlots, kElementsReset, kForget, kGroup,
                      kHelper1, kHelper2, kSetHandler})
            stubs.stub(t);
        StubResult load;
        load.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kPacked + (c.r[4] & 0xff); };
        stubs.stub(kLoad, load);
        StubResult release;
        release.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], 0); };
        stubs.stub(kRelease, release);
        StubResult entry, image;
        entry.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4], c.r[5]);
            m.write32(c.r[4] + 4, c.r[7]);
            m.write32(c.r[4] + 8, c.r[6]);
        };
        image.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4], c.r[5]);
            m.write32(c.r[4] + 4, c.r[6]);
            m.write32(c.r[4] + 16, c.r[7]);
            m.write32(c.r[4] + 20, m.read32(c.r[15]));
        };
        stubs.stub(kEntry, entry);
        stubs.stub(kImage, image);
        mem.put_float(ld::kRampStep, 0.25f);
        mem.put8(ld::kStageNumber, 4);
        mem.put_bytes(tl::kBase + tl::kOwnChars, {21, 22, 23});
        mem.put32(ld::kHeldBlock0, 0x8c700000);
    }
    // Blocks 1 to 4 with their grids; `missing` blocks unpack to 0.
    void blocks(std::vector<Grid> grids, std::vector<u32> missing = {}) {
        std::vector<StubResult> unpacked;
        for (u32 b = 0; b < 5; ++b) {
            const bool gone = std::find(missing.begin(), missing.end(), b) != missing.end();
            unpacked.push_back(returns(gone ? 0 : kBlock + 0x10000 * b));
            if (b == 0 || gone) continue;
            const u32 at = kBlock + 0x10000 * b;
            const Grid& g = grids[b - 1];
            mem.put32(at + ld::kPixelOffset, 0x40);
            mem.put16(at + ld::kWidth, u16(g.w));
            mem.put16(at + ld::kHeight, u16(g.h));
            mem.put8(at + ld::kColumns, g.columns);
            mem.put8(at + ld::kRows, g.rows);
        }
        stubs.script(kUnpack, unpacked);
    }
    bool frame() {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        before = regs();
        return run(fn_8c0d1f20);
    }
    u32 step() const { return mem.get8(st::kScene308Step); }
    std::vector<u16> bases() const {
        std::vector<u16> out;
        for (u32 b = 0; b < 6; ++b) out.push_back(mem.get16(ld::kEntryBase + 2 * b));
        return out;
    }
    sh4::Ctx before{};
};

TEST_F(Scene308Loading, FramesFromTallyToHandOver) {
    blocks({{2, 3, 8, 4}, {1, 1, 16, 16}, {1, 1, 16, 16}, {1, 1, 16, 16}});
    stubs.script(kLoadIdle, {returns(0), returns(1)});
    stubs.script(kDataSet, {returns(0), returns(0x10000), returns(1), returns(1)});
    stubs.script(kHelperState, {returns(0xffffffff), returns(1), returns(1)});
    mem.put8(st::kScene308Step, 0);

    // Frame 1: tally, ramp and the five files.
    ASSERT_TRUE(frame());
    EXPECT_EQ(step(), 2u);
    ASSERT_EQ(stubs.calls_to(kTally).size(), 1u);
    const StubCall ramp = stubs.calls_to(kRamp).at(0);
    EXPECT_EQ(ramp.r[0], 1u);
    EXPECT_EQ(ramp.r[1], 100u);
    EXPECT_EQ(ramp.fr[0], 0.0f);
    EXPECT_EQ(ramp.fr[1], 0.25f);
    const std::vector<StubCall> prints = stubs.calls_to(kPrint);
    ASSERT_EQ(prints.size(), 4u);
    const u32 formats[] = {ld::kStageFormat, ld::kCharFormats[0], ld::kCharFormats[1], ld::kCharFormats[2]};
    const u32 values[] = {4, 23, 22, 21};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(prints[i].stack[0], formats[i]);
        EXPECT_EQ(prints[i].stack[1], values[i]);
    }
    const std::vector<StubCall> loads = stubs.calls_to(kLoad);
    ASSERT_EQ(loads.size(), 5u);
    EXPECT_EQ(loads[0].r[0], ld::kBlock0Name);
    EXPECT_EQ(loads[1].r[0], prints[0].r[0]);
    EXPECT_EQ(loads[2].r[0], prints[1].r[0]);
    for (u32 b = 0; b < 5; ++b) EXPECT_EQ(mem.get32(ld::kBlocks + 4 * b), kBlock + 0x10000 * b);
    EXPECT_EQ(stubs.calls_to(kRelease).size(), 5u);  // each packed buffer

    // Frame 2: entries and records.
    ASSERT_TRUE(frame());
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(bases(), (std::vector<u16>{0, 1, 7, 8, 9, 10}));
    EXPECT_EQ(mem.get32(ld::kTextureSetCount), 10u);
    EXPECT_EQ(mem.get32(ld::kTextureEntries), kBlock);
    EXPECT_EQ(mem.get32(ld::kTextureEntries + 4), ld::kTextureControl);
    EXPECT_EQ(mem.get32(ld::kTextureEntries + 8), 261u);
    for (u32 k = 1; k < 10; ++k) {
        SCOPED_TRACE(k);
        const u32 e = ld::kTextureEntries + 12 * k, rec = ld::kImageRecords + 36 * k;
        EXPECT_EQ(mem.get32(e), rec);
        EXPECT_EQ(mem.get32(e + 8), k + 16);
        const u32 b = k <= 6 ? 1 : k - 5;
        const u32 i = k <= 6 ? k - 1 : 0;
        const u32 w = b == 1 ? 8 : 16, h = b == 1 ? 4 : 16;
        EXPECT_EQ(mem.get32(rec), kBlock + 0x10000 * b + 0x40 + 2 * i * w * h);
        EXPECT_EQ(mem.get32(rec + 4), 256u);
        EXPECT_EQ(mem.get32(rec + 16), w);
        EXPECT_EQ(mem.get32(rec + 20), h);
    }
    for (u32 p = 0; p < 3; ++p) EXPECT_EQ(mem.get32(ld::kGridDims + 4 * p), 0x00010001u);
    EXPECT_EQ(stubs.calls_to(kQueue).at(0).r[0], ld::kTextureSet);
    EXPECT_EQ(stubs.calls_to(kSlots).size(), 1u);

    // Frames 3 and 4: the texture set loads; the blocks are freed.
    ASSERT_TRUE(frame());
    EXPECT_EQ(step(), 3u);
    EXPECT_TRUE(stubs.calls_to(kRelease).empty());
    ASSERT_TRUE(frame());
    EXPECT_EQ(step(), 4u);
    for (u32 b = 0; b < 5; ++b) EXPECT_EQ(mem.get32(ld::kBlocks + 4 * b), 0u);
    EXPECT_EQ(stubs.calls_to(kElementsReset).size(), 1u);

    // Frames 5 to 7: the element data (a result whose low half is 0 still waits), the table.
    ASSERT_TRUE(frame());
    EXPECT_EQ(step(), 4u);
    ASSERT_TRUE(frame());
    EXPECT_EQ(step(), 4u);
    ASSERT_TRUE(frame());
    EXPECT_EQ(step(), 5u);
    const StubCall group = stubs.calls_to(kGroup).at(0);
    EXPECT_EQ(group.r[0], 0x8c700000u);
    EXPECT_EQ(group.r[1], 0u);
    EXPECT_EQ(group.r[2], ld::kTextureSet);
    EXPECT_EQ(group.r[3], ld::kElementWord);
    EXPECT_EQ(group.stack[0], ld::kElementStackWord);
    EXPECT_EQ(group.stack[1], 0u);
    EXPECT_EQ(group.stack[2], 0u);
    EXPECT_EQ(stubs.calls_to(kDataSet).at(0).r[0], ld::kElementList);
    ASSERT_TRUE(frame());
    EXPECT_EQ(step(), 6u);
    EXPECT_EQ(mem.get32(ld::kTextureSetBlock), 0x8c700000u);
    EXPECT_EQ(stubs.calls_to(kDataSet).at(0).r[0], ld::kTableList);

    // Frames 9 to 11: the draw helpers.
    ASSERT_TRUE(frame());
    EXPECT_EQ(step(), 7u);
    EXPECT_EQ(stubs.calls_to(kHelper1).size(), 1u);
    ASSERT_TRUE(frame());
    EXPECT_EQ(step(), 8u);
    ASSERT_TRUE(frame());
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(stubs.calls_to(kHelper2).at(0).r[0], 0u);
    const StubCall next = stubs.calls_to(kSetHandler).at(0);
    EXPECT_EQ(next.r[0], 0x8c0d277cu);
    EXPECT_EQ(next.r[1], kTask);
    expect_kept(before, {0, 1, 2, 4, 5, 6, 7});
}

TEST_F(Scene308Loading, GridEdgeCases) {
    struct Case {
        const char* name;
        std::vector<Grid> grids;
        std::vector<u32> missing;
        std::vector<u16> bases;
        std::vector<u32> dims;
    };
    const Case cases[] = {
        {"empty grid adds nothing", {{0, 3, 8, 8}, {1, 1, 8, 8}, {2, 0, 8, 8}, {1, 2, 8, 8}}, {},
         {0, 1, 1, 2, 2, 4}, {0x00010001, 0x00000002, 0x00020001}},
        {"unsigned grid bytes", {{1, 1, 8, 8}, {0x80, 0, 8, 8}, {1, 1, 8, 8}, {1, 1, 8, 8}}, {},
         {0, 1, 2, 2, 3, 4}, {0x00000080, 0x00010001, 0x00010001}},
        {"missing blocks are skipped", {{1, 2, 8, 8}, {1, 1, 8, 8}, {1, 1, 8, 8}, {1, 1, 8, 8}},
         {0, 3}, {0, 0, 2, 3, 3, 4}, {0x00010001, 0, 0x00010001}},
        {"no entry past 64", {{10, 7, 8, 8}, {1, 1, 8, 8}, {1, 1, 8, 8}, {1, 1, 8, 8}}, {},
         {0, 1, 64, 64, 64, 64}, {0x00010001, 0x00010001, 0x00010001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 64 * 48; i += 4) mem.put32(ld::kTextureEntries + i, 0);
        mem.put32(ld::kGridDims + 12, 0x5a5a5a5a);  // just past the tables
        blocks(c.grids, c.missing);
        mem.put8(st::kScene308Step, 1);
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame());
        EXPECT_EQ(bases(), c.bases);
        std::vector<u32> dims;
        for (u32 p = 0; p < 3; ++p) dims.push_back(mem.get32(ld::kGridDims + 4 * p));
        EXPECT_EQ(dims, c.dims);
        EXPECT_EQ(mem.get32(ld::kTextureSetCount), c.bases[5]);
        EXPECT_EQ(stubs.calls_to(kEntry).size() + stubs.calls_to(kImage).size(),
                  (c.missing.empty() || c.missing[0] != 0 ? 1u : 0u) + 2u * (c.bases[5] - (c.missing.empty() || c.missing[0] != 0 ? 1u : 0u)));
        EXPECT_EQ(mem.get32(ld::kGridDims + 12), 0x5a5a5a5au);
    }
}

TEST_F(Scene308Loading, StepsPastNineDoNothing) {
    mem.put8(st::kScene308Step, 10);
    mem.clear_logs();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(step(), 10u);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 256);
}

}  // namespace
}  // namespace orvex::gen::test
