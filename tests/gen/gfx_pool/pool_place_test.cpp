// Placing blocks: first fit, the boundary-aware fit with its claim at a boundary, and the
// fixed-range claim with its four splits; the placed node's flags, owner and lists.
#include <gtest/gtest.h>

#include "gen/records/gfx_pool.h"
#include "gen/tavun_part_04/gfx_pool_place.h"
#include "tests/gen/gfx_pool/pool_fixture.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace gfx_pool;
using Blocks = std::vector<std::pair<u32, u32>>;

class PoolPlace : public PoolFixture {
protected:
    // The node placed: its flags, start, owner; the owner word's value.
    void expect_placed(u32 n, u16 flags, u32 start) {
        EXPECT_EQ(mem.get16(n + kNodeFlags), flags);
        EXPECT_EQ(mem.get32(n + kStart), start);
        EXPECT_EQ(mem.get32(n + kOwner), kOwnerWord);
        EXPECT_EQ(mem.get32(kOwnerWord), start);
    }
    static constexpr u32 kFirstFit = 0, kBoundaryFit = 1, kClaim = 2;
    u32 place(u32 how, u32 flags, u32 size, u32 area = 0) {
        static constexpr sh4::GuestFn kRoutines[] = {fn_8c053ece, fn_8c053ffe, fn_8c053c80};
        return go(kRoutines[how], flags, size, kOwnerWord, area);
    }
    u32 nodes_taken() const {
        u32 n = 0;
        for (u32 i = 0; i < 32; ++i) n += mem.get16(node(i)) & 1;
        return n;
    }
};

TEST_F(PoolPlace, FirstFitRoundsUpAndCarvesTheLowEnd) {
    block(0, 0, kFreeHead, 0x0000, 0x100);
    block(1, 0, kFreeHead, 0x4000, 0x1000);
    EXPECT_EQ(place(kFirstFit, 0, 0x101), 0u);
    expect_placed(node(2), 0x11, 0x4000);
    EXPECT_EQ(mem.get32(node(2) + kLength), 0x120u);
    EXPECT_EQ(blocks(0, kFreeHead), (Blocks{{0x0000, 0x100}, {0x4120, 0xee0}}));
    EXPECT_EQ(order(list_word(0, kUsedHead)), (std::vector<u32>{node(2)}));
    // The commit's stores, last: owner word, owner, flags anew, placement bit, extra bits.
    const std::vector<StoreRecord> tail(mem.stores.end() - 5, mem.stores.end());
    EXPECT_EQ(tail, (std::vector<StoreRecord>{{kOwnerWord, 4, 0x4000, 0x8c053ece},
                                              {node(2) + kOwner, 4, kOwnerWord, 0x8c053ece},
                                              {node(2), 2, 1, 0x8c053ece},
                                              {node(2), 2, 0x11, 0x8c053ece},
                                              {node(2), 2, 0x11, 0x8c053ece}}));
}

TEST_F(PoolPlace, AnExactFitMovesTheFreeNodeItself) {
    block(0, 1, kFreeHead, 0x400000, 0x200);
    block(1, 1, kUsedHead, 0x400200, 0x100);
    mem.put16(node(0), 0x0085);  // old bits are written anew
    EXPECT_EQ(place(kFirstFit, 2, 0x1e1, 1), 0u);
    expect_placed(node(0), 0x23, 0x400000);
    EXPECT_EQ(nodes_taken(), 2u);
    EXPECT_EQ(order(list_word(1, kUsedHead)), (std::vector<u32>{node(0), node(1)}));
    EXPECT_TRUE(blocks(1, kFreeHead).empty());
}

TEST_F(PoolPlace, NothingFitsOrNoNodeIsLeft) {
    block(0, 0, kFreeHead, 0x0000, 0x100);
    block(1, 0, kFreeHead, 0x1000, 0x200);
    mem.clear_logs();
    for (u32 how : {kFirstFit, kBoundaryFit}) {
        EXPECT_EQ(place(how, 0, 0x201), 3u) << how;
        EXPECT_EQ(place(how, 0, 0x20, 1), 3u) << "area 1 has no free block";
    }
    mem.put32(kBase + kNodeCount, 2);  // both entries taken: a split finds no node
    EXPECT_EQ(place(kFirstFit, 0, 0x20), 3u);
    EXPECT_EQ(place(kBoundaryFit, 0, 0x20), 3u);
    mem.put32(kOwnerWord, 0x1000);
    EXPECT_EQ(place(kClaim, 0, 0x20), 3u);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, 0x8c7e0000u) << "only stack words";
    EXPECT_EQ(blocks(0, kFreeHead), (Blocks{{0x0000, 0x100}, {0x1000, 0x200}}));
}

TEST_F(PoolPlace, BoundaryAwareFit) {
    struct Case {
        const char* what;
        Blocks free;
        u32 size;
        u32 start;      // where the block is placed
        u16 flags;      // 0x10 at the low end, 0x40 when claimed at a boundary
        Blocks after;   // the free list afterwards
    };
    for (const Case& c : {
             Case{"claimed at the boundary above", {{0x700, 0x1900}}, 0x200, 0x800, 0x40,
                  {{0x700, 0x100}, {0xa00, 0x1600}}},
             Case{"too little on either side: the next, aligned block",
                  {{0x7c0, 0x60}, {0x1000, 0x800}}, 0x60, 0x1000, 0x10, {{0x7c0, 0x60}, {0x1060, 0x7a0}}},
             Case{"inside one page", {{0x900, 0x100}}, 0x40, 0x900, 0x10, {{0x940, 0xc0}}},
             Case{"fits below the boundary", {{0x700, 0x400}}, 0x100, 0x700, 0x10, {{0x800, 0x300}}},
             Case{"every block crosses without room: the first fitting one",
                  {{0x10, 0x20}, {0x7c0, 0x60}, {0xfc0, 0x60}}, 0x60, 0x7c0, 0x10,
                  {{0x10, 0x20}, {0xfc0, 0x60}}},
         }) {
        SCOPED_TRACE(c.what);
        clear_pool();
        for (u32 i = 0; i < c.free.size(); ++i) block(i, 0, kFreeHead, c.free[i].first, c.free[i].second);
        EXPECT_EQ(place(kBoundaryFit, 4, c.size), 0u);
        const u32 placed = mem.get32(list_word(0, kUsedHead));
        expect_placed(placed, c.flags | 5, c.start);
        EXPECT_EQ(mem.get32(placed + kLength), c.size);
        EXPECT_EQ(blocks(0, kFreeHead), c.after);
    }
}

TEST_F(PoolPlace, TheBoundaryPlacementIsAGuestCallOfTheClaim) {
    stubs.stub(gfx_pool::kClaim, returns(3));
    block(0, 1, kFreeHead, 0x400700, 0x1900);
    EXPECT_EQ(place(kBoundaryFit, 2, 0x1f0, 1), 3u);
    ASSERT_EQ(stubs.calls_to(gfx_pool::kClaim).size(), 1u);
    const StubCall call = stubs.calls_to(gfx_pool::kClaim)[0];
    EXPECT_EQ((std::vector<u32>(call.r, call.r + 4)), (std::vector<u32>{2, 0x200, kOwnerWord, 1}));
    EXPECT_EQ(call.pr, 0x8c0540ceu);
    EXPECT_EQ(mem.get32(kOwnerWord), 0x400800u) << "the boundary stays in the owner word";
}

TEST_F(PoolPlace, ClaimSplits) {
    struct Case {
        const char* what;
        u32 want, size;
        u32 start;
        Blocks free_after;
        u32 nodes;  // entries taken afterwards
    };
    // One free block [0x1000, 0x2000) in area 0.
    for (const Case& c : {
             Case{"the whole block", 0x1000, 0x1000, 0x1000, {}, 1},
             Case{"its head", 0x1000, 0x400, 0x1000, {{0x1400, 0xc00}}, 2},
             Case{"its tail", 0x1c00, 0x400, 0x1c00, {{0x1000, 0xc00}}, 2},
             Case{"its middle, the remainder last", 0x1400, 0x400, 0x1400,
                  {{0x1000, 0x400}, {0x1800, 0x800}}, 3},
             Case{"an unaligned start rounded up", 0x1401, 0x3e0, 0x1420,
                  {{0x1000, 0x420}, {0x1800, 0x800}}, 3},
         }) {
        SCOPED_TRACE(c.what);
        clear_pool();
        block(0, 0, kFreeHead, 0x1000, 0x1000);
        mem.put32(kOwnerWord, c.want);
        EXPECT_EQ(place(kClaim, 4, c.size), 0u);
        const u32 placed = mem.get32(list_word(0, kUsedHead));
        expect_placed(placed, 0x45, c.start);
        EXPECT_EQ(blocks(0, kFreeHead), c.free_after);
        EXPECT_EQ(nodes_taken(), c.nodes);
    }
}

TEST_F(PoolPlace, AMiddleClaimPutsTheRemainderAtTheEndOfTheFreeList) {
    block(0, 1, kFreeHead, 0x401000, 0x1000);
    block(1, 1, kFreeHead, 0x404000, 0x100);
    mem.put32(kOwnerWord, 0x401400);
    EXPECT_EQ(place(kClaim, 0, 0x400, 1), 0u);
    expect_placed(node(2), 0x81, 0x401400);
    EXPECT_EQ(blocks(1, kFreeHead), (Blocks{{0x401000, 0x400}, {0x404000, 0x100}, {0x401800, 0x800}}));
    EXPECT_EQ(mem.get32(list_word(1, kFreeTail)), node(3));
    EXPECT_EQ(mem.get16(node(3)), 1) << "the remainder keeps the flags it was taken with";
}

TEST_F(PoolPlace, ClaimFailures) {
    block(0, 0, kFreeHead, 0x1000, 0x1000);
    block(1, 0, kFreeHead, 0x2000, 0x1000);
    mem.put32(kOwnerWord, 0x1c00);
    EXPECT_EQ(place(kClaim, 0, 0x800), 3u) << "a range over two free blocks";
    mem.put32(kOwnerWord, 0x3000);
    EXPECT_EQ(place(kClaim, 0, 0x20), 3u) << "a start at a block's end";

    mem.put32(kBase + kNodeCount, 3);  // one entry left for a middle split
    mem.put32(kOwnerWord, 0x1400);
    EXPECT_EQ(place(kClaim, 0, 0x100), 3u);
    EXPECT_EQ(mem.get16(node(2)), 0) << "the first node taken is given back";
    EXPECT_EQ(blocks(0, kFreeHead), (Blocks{{0x1000, 0x1000}, {0x2000, 0x1000}}));
    EXPECT_TRUE(order(list_word(0, kUsedHead)).empty());
}

}  // namespace
}  // namespace orvex::gen::test
