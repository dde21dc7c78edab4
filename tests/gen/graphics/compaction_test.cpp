// Texture memory compaction: the sort by start, the slide of used blocks into the free space
// below them with their owners and pages corrected, the merge above, the alignment split, fixed
// blocks, and the move in 2048-byte pieces, on the pool's real list and table routines.
#include <gtest/gtest.h>

#include "gen/records/gfx_pool.h"
#include "gen/tavun_part_03/vram_compaction.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace gfx_pool;

constexpr u32 kNodeTable = 0x8c300000, kOwners = 0x8c320000;
constexpr u32 kVramRead = 0x8c053000, kUpload = 0x8c040ec0;

class Compaction : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.record(kBase).word(kSplit, 0x800000).word(kNodes, kNodeTable).word(kNodeCount, 32);
        stubs.stub(kVramRead, returns(0));
        stubs.stub(kUpload, returns(0));
    }
    static u32 node(u32 i) { return kNodeTable + 24 * i; }
    static u32 word(u32 p, u32 w) { return kBase + kPools + 16 * p + w; }
    void block(u32 i, u32 p, u32 list, u32 start, u32 size, u16 flags = 1) {
        mem.record(node(i)).half(0, flags).word(kStart, start).word(kLength, size).word(kNext, 0)
            .word(kOwner, kOwners + 4 * i);
        const u32 tail = mem.get32(word(p, list + 4));
        mem.put32(node(i) + kPrev, tail);
        if (tail) mem.put32(tail + kNext, node(i));
        else mem.put32(word(p, list), node(i));
        mem.put32(word(p, list + 4), node(i));
    }
    std::vector<std::pair<u32, u32>> list(u32 p, u32 which) const {
        std::vector<std::pair<u32, u32>> out;
        for (u32 b = mem.get32(word(p, which)); b; b = mem.get32(b + kNext))
            out.push_back({mem.get32(b + kStart), mem.get32(b + kLength)});
        return out;
    }
    u32 compact() {
        stubs.calls.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c041dc0));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
    using Blocks = std::vector<std::pair<u32, u32>>;
};

TEST_F(Compaction, SortsByStart) {
    const u32 starts[] = {0x500, 0x100, 0x400, 0x100, 0x300, 0x200};
    for (u32 i = 0; i < 6; ++i) block(i, 0, kUsedHead, starts[i], 0x10);
    mem.put32(word(0, kUsedHead), node(0));
    ctx.r[4] = word(0, kUsedHead);
    ctx.r[5] = word(0, kUsedTail);
    ASSERT_TRUE(run(fn_8c041f40));
    EXPECT_EQ(list(0, kUsedHead),
              (Blocks{{0x100, 0x10}, {0x100, 0x10}, {0x200, 0x10}, {0x300, 0x10}, {0x400, 0x10}, {0x500, 0x10}}));
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c041f40));
    for (const StoreRecord& s : mem.stores) EXPECT_NE(s.pc, kListUnlink) << "a sorted list stays";
}

TEST_F(Compaction, SlidesABlockIntoTheHoleBelow) {
    block(0, 0, kUsedHead, 0x000, 0x100);
    block(1, 0, kUsedHead, 0x200, 0x80);
    block(2, 0, kFreeHead, 0x100, 0x100);
    block(3, 0, kFreeHead, 0x280, 0x1000);
    EXPECT_EQ(compact(), 0u);
    EXPECT_EQ(list(0, kUsedHead), (Blocks{{0x000, 0x100}, {0x100, 0x80}}));
    EXPECT_EQ(list(0, kFreeHead), (Blocks{{0x180, 0x1100}}));
    EXPECT_EQ(mem.get32(kOwners + 4), 0x100u);
    const StubCall read = stubs.calls_to(kVramRead).at(0);
    EXPECT_EQ(read.r[1], 0x200u);
    EXPECT_EQ(read.r[2], 0x80u);
    const StubCall up = stubs.calls_to(kUpload).at(0);
    EXPECT_EQ((std::array<u32, 3>{up.r[0], up.r[2], up.r[3]}), (std::array<u32, 3>{0x100, 0x80, 0}));
    EXPECT_EQ(up.r[1], read.r[0]) << "through the frame's buffer";
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Compaction, FixedBlocksStayAndUnalignedHolesSplit) {
    block(0, 0, kFreeHead, 0x010, 0xf0);
    block(1, 0, kUsedHead, 0x100, 0x100, 1 | kFixed);
    block(2, 0, kFreeHead, 0x200, 0x100);
    block(3, 0, kUsedHead, 0x300, 0x40);
    block(4, 0, kFreeHead, 0x340, 0x40);
    EXPECT_EQ(compact(), 0u);
    EXPECT_EQ(list(0, kUsedHead), (Blocks{{0x100, 0x100}, {0x200, 0x40}}));
    EXPECT_EQ(list(0, kFreeHead), (Blocks{{0x010, 0xf0}, {0x240, 0x140}}));

    // An unaligned hole keeps its head as a small free block before the moved block.
    for (u32 i = 0; i < 32; ++i) mem.put16(node(i), 0);
    mem.put_words(word(0, 0), {0, 0, 0, 0});
    block(0, 0, kUsedHead, 0x000, 0x108);
    block(1, 0, kFreeHead, 0x108, 0xf8);
    block(2, 0, kUsedHead, 0x200, 0x40);
    EXPECT_EQ(compact(), 0u);
    EXPECT_EQ(list(0, kUsedHead), (Blocks{{0x000, 0x108}, {0x120, 0x40}}));
    EXPECT_EQ(list(0, kFreeHead), (Blocks{{0x108, 0x18}, {0x160, 0xe0}}));
}

TEST_F(Compaction, NoRecordForTheSplitGivesThree) {
    block(0, 0, kFreeHead, 0x108, 0xf8);
    block(1, 0, kUsedHead, 0x200, 0x40);
    stubs.stub(kNodeTake, returns(0));
    EXPECT_EQ(compact(), 3u);
    EXPECT_EQ(list(0, kUsedHead), (Blocks{{0x200, 0x40}}));
}

TEST_F(Compaction, PageBlocksMoveTheirSlotOwners) {
    constexpr u32 kPage = 0x8c340000;
    block(0, 1, kFreeHead, 0x800000, 0x1000);
    block(1, 1, kUsedHead, 0x801000, 0x1000, 1 | kIsPage);
    mem.record(kPage).half(0, 0x5003).word(kPageNext, 0).word(kPageBase, 0x801000).word(kSlots, kOwners + 0x100)
        .word(kSlots + 8, kOwners + 0x104);
    mem.put32(kBase + kPages, kPage);
    mem.put32(kOwners + 0x100, 0x801000);
    mem.put32(kOwners + 0x104, 0x801200);
    EXPECT_EQ(compact(), 0u);
    EXPECT_EQ(mem.get32(kPage + kPageBase), 0x800000u);
    EXPECT_EQ(mem.get32(kOwners + 0x100), 0x800000u);
    EXPECT_EQ(mem.get32(kOwners + 0x104), 0x800200u);
    EXPECT_EQ(list(1, kFreeHead), (Blocks{{0x801000, 0x1000}}));
}

TEST_F(Compaction, EmptyListsChangeNothing) {
    block(0, 0, kUsedHead, 0x000, 0x100);
    EXPECT_EQ(compact(), 0u);
    EXPECT_TRUE(stubs.calls_to(kUpload).empty());
}

TEST_F(Compaction, MovesInPiecesOf2048Bytes) {
    stubs.calls.clear();
    ctx.r[4] = 0x1000;
    ctx.r[5] = 0x5000;
    ctx.r[6] = 2049;
    ASSERT_TRUE(run(fn_8c041e3a));
    const std::vector<StubCall> reads = stubs.calls_to(kVramRead), ups = stubs.calls_to(kUpload);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ((std::array<u32, 2>{reads[0].r[1], reads[0].r[2]}), (std::array<u32, 2>{0x5000, 2048}));
    EXPECT_EQ((std::array<u32, 2>{reads[1].r[1], reads[1].r[2]}), (std::array<u32, 2>{0x5800, 1}));
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ((std::array<u32, 2>{ups[1].r[0], ups[1].r[2]}), (std::array<u32, 2>{0x1800, 1}));
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
