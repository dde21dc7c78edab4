// Palette file loads: start, pending, finished with and without a block, and the colour-set
// copy into a fighter's primary and alternative blocks.
#include <gtest/gtest.h>

#include "gen/records/load_slots.h"
#include "gen/records/palette_block.h"
#include "gen/records/player.h"
#include "gen/tavun_part_12/palette_files.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace pb = palette_block;
constexpr u32 kStatus = 0x8c0a9d9c, kPrint = 0x8c0fc934, kStart = 0x8c0aa340, kReset = 0x8c0a9cb8;
constexpr u32 kCopy = 0x8c022b24, kFree = 0x8c0beb70, kSets = 0x8c0cf258;
constexpr u32 kBlockWord = 0x8c12f2c4, kData = 0x8c400000;

class PaletteFiles : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kPrint, kStart, kReset, kCopy, kFree}) stubs.stub(a);
    }
    // Status answers of the two reads, and the block word at the second.
    void load(sh4::GuestFn fn, u32 first, u32 second, u32 block) {
        stubs.calls.clear();
        stubs.stub(kSets);
        stubs.script(kStatus, {returns(first), returns(second)});
        mem.put32(kBlockWord, block);
        fill_registers();
        ctx.r[4] = player::team_slot(1, 2);
        ctx.r[5] = 0x105;
        before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    sh4::Ctx before{};
};

TEST_F(PaletteFiles, StatesOfTheLoad) {
    struct Case {
        const char* name;
        u32 first, second, block;
        u32 result;
        std::vector<u32> calls_common, calls_numbered;
    };
    const Case cases[] = {
        {"free, then pending", 0xffffffff, 0xfffffffe, 0, 0,
         {kStatus, kPrint, kStart, kStatus}, {kStatus, kPrint, kStart, kStatus}},
        {"pending", 0x1fe, 0xfe, 0, 0, {kStatus, kStatus}, {kStatus, kStatus}},
        {"finished", 0xfe, 1, kData, 1, {kStatus, kStatus, kCopy, kFree, kReset},
         {kStatus, kStatus, kSets, kFree, kReset}},
        {"finished without a block", 0, 0xfd, 0, u32(-1), {kStatus, kStatus, kReset},
         {kStatus, kStatus, kReset}},
        {"start fails at once", 0xff, 0xfd, 0, u32(-1), {kStatus, kPrint, kStart, kStatus, kReset},
         {kStatus, kPrint, kStart, kStatus, kReset}},
    };
    for (bool numbered : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(numbered);
            load(numbered ? fn_8c0cf324 : fn_8c0cf40a, c.first, c.second, c.block);
            EXPECT_EQ(ctx.r[0], c.result);
            EXPECT_EQ(targets(), numbered ? c.calls_numbered : c.calls_common);
            for (const StubCall& s : stubs.calls_to(kStatus)) {
                EXPECT_EQ(s.r[0], 0u);
                EXPECT_EQ(s.r[1], 0u);
            }
            for (const StubCall& s : stubs.calls_to(kFree)) EXPECT_EQ(s.r[0], kBlockWord);
        }
    }
}

TEST_F(PaletteFiles, NamesAndStartsTheLoad) {
    const u32 slot = player::team_slot(1, 2);
    mem.put8(slot + player::kSlotCharId, 0x93);
    load(fn_8c0cf324, 0xff, 0xfe, 0);
    auto print = stubs.calls_to(kPrint);
    ASSERT_EQ(print.size(), 1u);
    EXPECT_EQ(print[0].stack[0], 0x8c111ef0u);
    EXPECT_EQ(print[0].stack[1], 0x93u);
    auto start = stubs.calls_to(kStart);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].r[0], print[0].r[0]);  // the name buffer in the frame
    EXPECT_LT(start[0].r[0], before.r[15]);
    EXPECT_EQ(start[0].r[1], load_slots::kLoadStatus);
    EXPECT_EQ(start[0].r[2], kBlockWord);

    load(fn_8c0cf40a, 0xff, 0xfe, 0);
    print = stubs.calls_to(kPrint);
    ASSERT_EQ(print.size(), 1u);
    EXPECT_EQ(print[0].stack[0], 0x8c111efcu);
    EXPECT_EQ(stubs.calls_to(kStart)[0].r[0], print[0].r[0]);
}

TEST_F(PaletteFiles, CopiesOfAFinishedLoad) {
    load(fn_8c0cf40a, 0xfe, 1, kData);
    auto copy = stubs.calls_to(kCopy);
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].r[0], pb::kCommonPalette);
    EXPECT_EQ(copy[0].r[1], kData);
    EXPECT_EQ(copy[0].r[2], 512u);

    const u32 slot = player::team_slot(1, 2);
    mem.put8(slot + player::kSlotColor, 0xfe);
    mem.put8(slot + player::kSlotColorCopy, 3);
    load(fn_8c0cf324, 0xfe, 1, kData);
    const auto sets = stubs.calls_to(kSets);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].r[0], kData);
    EXPECT_EQ(sets[0].r[1], 5u);  // the block's low byte
    EXPECT_EQ(sets[0].r[2] & 0xff, 0xfeu);
    EXPECT_EQ(sets[0].r[3] & 0xff, 3u);
}

TEST_F(PaletteFiles, ColourSetsIntoBothBlocks) {
    struct Case {
        u32 k, b, c;
    };
    const Case cases[] = {{0, 0, 1}, {5, 255, 2}, {11, 7, 7}, {0x103, 0x101, 0x202}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kData;
        ctx.r[5] = c.k;
        ctx.r[6] = c.b;
        ctx.r[7] = c.c;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cf258));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        const u32 k = c.k & 0xff;
        const auto copies = stubs.calls_to(kCopy);
        ASSERT_EQ(copies.size(), 2u);
        EXPECT_EQ(copies[0].r[0], pb::kFighterPalettes + 512 * k);
        EXPECT_EQ(copies[0].r[1], kData + 512 * (c.b & 0xff));
        EXPECT_EQ(copies[0].r[2], 256u);
        EXPECT_EQ(copies[1].r[0], pb::kFighterPalettes + 512 * (12 + k));
        EXPECT_EQ(copies[1].r[1], kData + 512 * (c.c & 0xff));
        EXPECT_EQ(copies[1].r[2], 256u);
        // Entry 0 of each row, block k first, after its copy.
        std::vector<u32> rows;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= pb::kFighterPalettes && s.address < pb::kCommonPalette) {
                rows.push_back(s.address);
                EXPECT_EQ(s.value, 0x3defu);
            }
        std::vector<u32> want;
        for (u32 blk : {k, 12 + k})
            for (u32 r = 0; r < 16; ++r) want.push_back(pb::kFighterPalettes + 512 * blk + 32 * r);
        EXPECT_EQ(rows, want);
    }
}

}  // namespace
}  // namespace orvex::gen::test
