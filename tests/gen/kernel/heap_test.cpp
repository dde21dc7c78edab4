// The system heap: set-up, next-fit allocation from the tail of a free block, release with
// merging, resize with its pre-check, zeroed allocation and the statistics.
#include <vector>

#include "gen/tavun_part_01/kernel_heap.h"
#include "tests/gen/kernel/kernel_test.h"

namespace orvex::gen::test {
namespace {

using namespace kernel;

constexpr u32 kPool = 0x8c300000;
constexpr u32 kPoolSize = 0x1000;  // 128 units

class Heap : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        mem.put_words(kDefaultAllocatorTable, {0x8c02194e, 0x8c021a1c, 0x8c021c7c, 0x8c021ad4});
        set_imask(5);
        ASSERT_TRUE(call(fn_8c02186c, kPool, kPoolSize));
        EXPECT_EQ(imask(), 5u);
    }
    u32 alloc(u32 n) {
        EXPECT_TRUE(call(fn_8c02193a, n));
        EXPECT_EQ(imask(), 5u);
        return ctx.r[0];
    }
    void release(u32 p) {
        EXPECT_TRUE(call(fn_8c021a08, p));
        EXPECT_EQ(imask(), 5u);
    }
    u32 resize(u32 p, u32 n) {
        EXPECT_TRUE(call(fn_8c021ab6, p, n));
        EXPECT_EQ(imask(), 5u);
        return ctx.r[0];
    }
    std::pair<u32, u32> stats() {
        EXPECT_TRUE(call(fn_8c0218ca, 0x8c200000, 0x8c200004));
        return {mem.get32(0x8c200000), mem.get32(0x8c200004)};
    }
    // (address, units) of the free blocks, from the sentinel on.
    std::vector<std::pair<u32, u32>> free_list() {
        std::vector<std::pair<u32, u32>> out;
        for (u32 p = mem.get32(kHeapSentinel); p != kHeapSentinel && out.size() < 200;
             p = mem.get32(p))
            out.emplace_back(p, mem.get32(p + 4));
        return out;
    }
    u32 unit(u32 n) const { return kPool + 32 * n; }
};

TEST_F(Heap, SetUpMakesThePoolOneFreeBlock) {
    EXPECT_EQ(mem.get32(kHeapTable), kDefaultAllocatorTable);
    EXPECT_EQ(mem.get32(kHeapPoolStart), kPool);
    EXPECT_EQ(mem.get32(kHeapPoolLow), kPool);
    EXPECT_EQ(mem.get32(kHeapPoolSize), kPoolSize);
    EXPECT_EQ(free_list(), (std::vector<std::pair<u32, u32>>{{kPool, 128}}));
    EXPECT_EQ(stats(), std::make_pair(kPoolSize - 32, kPoolSize - 32));
    // The table switch answers the previous table; 0 installs the default.
    ASSERT_TRUE(call(fn_8c0218b2, 0x8c200100));
    EXPECT_EQ(ctx.r[0], kDefaultAllocatorTable);
    ASSERT_TRUE(call(fn_8c0218b2, 0));
    EXPECT_EQ(ctx.r[0], 0x8c200100u);
    EXPECT_EQ(mem.get32(kHeapTable), kDefaultAllocatorTable);
}

TEST_F(Heap, AllocationsComeFromTheTailOfTheFreeBlock) {
    const u32 a = alloc(40);  // 3 units
    const u32 b = alloc(40);
    EXPECT_EQ(a, unit(125) + 32);
    EXPECT_EQ(b, unit(122) + 32) << "the second below the first";
    EXPECT_EQ(mem.get32(a - 32 + 4), 3u);
    EXPECT_EQ(free_list(), (std::vector<std::pair<u32, u32>>{{kPool, 122}}));
    const u32 z = alloc(0);
    EXPECT_EQ(mem.get32(z - 32 + 4), 1u) << "zero bytes take the header unit alone";
    // A request that fits no block: 0, cursor unchanged.
    const u32 cursor = mem.get32(kHeapCursor);
    EXPECT_EQ(alloc(kPoolSize), 0u);
    EXPECT_EQ(mem.get32(kHeapCursor), cursor);
}

TEST_F(Heap, ReleaseMergesNeighboursInEitherOrder) {
    for (bool a_first : {true, false}) {
        SCOPED_TRACE(a_first);
        const u32 a = alloc(40), b = alloc(40);
        release(a_first ? a : b);
        release(a_first ? b : a);
        EXPECT_EQ(free_list(), (std::vector<std::pair<u32, u32>>{{kPool, 128}}));
    }
    // A block between two free blocks merges all three.
    const u32 a = alloc(40), b = alloc(40), c = alloc(40);
    release(a);
    release(c);
    EXPECT_EQ(free_list().size(), 2u);
    release(b);
    EXPECT_EQ(free_list(), (std::vector<std::pair<u32, u32>>{{kPool, 128}}));
    release(0);
    EXPECT_EQ(stats().first, kPoolSize - 32);
}

TEST_F(Heap, ResizeReleasesThenMovesThePayload) {
    const u32 a = alloc(40);
    const u32 b = alloc(40);
    for (u32 i = 0; i < 64; i += 4) mem.put32(b + i, 0x1000 + i);
    const u32 moved = resize(b, 100);  // 5 units
    EXPECT_EQ(moved, unit(120) + 32);
    for (u32 i = 0; i < 64; i += 4) EXPECT_EQ(mem.get32(moved + i), 0x1000 + i) << i;
    EXPECT_EQ(mem.get32(moved - 32 + 4), 5u);
    EXPECT_EQ(mem.get32(a - 32 + 4), 3u) << "the neighbour is untouched";
    EXPECT_EQ(free_list(), (std::vector<std::pair<u32, u32>>{{kPool, 120}}));
    // Shrinking also goes through release and search.
    const u32 shrunk = resize(moved, 10);
    EXPECT_EQ(mem.get32(shrunk - 32 + 4), 2u);
    EXPECT_EQ(resize(0, 10), 0u);
}

TEST_F(Heap, ResizeToTheSameSizeStillMovesThePayload) {
    const u32 a = alloc(40);
    const u32 b = alloc(40);
    release(a);
    for (u32 i = 0; i < 64; i += 4) mem.put32(b + i, 0x2000 + i);
    const u32 moved = resize(b, 40);
    EXPECT_EQ(moved, a) << "released, merged and taken again from the tail";
    for (u32 i = 0; i < 64; i += 4) EXPECT_EQ(mem.get32(moved + i), 0x2000 + i) << i;
    EXPECT_EQ(free_list(), (std::vector<std::pair<u32, u32>>{{kPool, 125}}));
}

TEST_F(Heap, ResizePreCheckNeverLooksAtTheCursorBlock) {
    const u32 a = alloc(40);
    const u32 b = alloc(40);
    release(a);  // the cursor now rests on the big free block below b
    ASSERT_EQ(mem.get32(kHeapCursor), kPool);
    const auto before = free_list();
    EXPECT_EQ(resize(b, 32 * 99), 0u);
    EXPECT_EQ(free_list(), before) << "a refused resize changes nothing";
    EXPECT_EQ(mem.get32(b - 32 + 4), 3u);
}

TEST_F(Heap, ZeroedAllocationClearsWholeWordsThenTheShortTail) {
    mem.put_words(unit(127), std::vector<u32>(8, 0xffffffff));
    mem.clear_logs();
    ASSERT_TRUE(call(fn_8c021c5c, 1, 3));
    const u32 p = ctx.r[0];
    ASSERT_EQ(p, unit(127) + 32 - 32 + 0) << "one payload unit behind its header";
    std::vector<std::pair<u32, u32>> clears;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= p && s.address < p + 32) clears.emplace_back(s.address - p, s.size);
    EXPECT_EQ(clears, (std::vector<std::pair<u32, u32>>{{0, 4}, {0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(mem.get32(p), 0u);
    EXPECT_EQ(mem.get32(p + 4), 0xffffffffu);
    EXPECT_EQ(imask(), 5u);

    mem.clear_logs();
    ASSERT_TRUE(call(fn_8c021c5c, 4, 0));
    EXPECT_NE(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(ctx.r[0] - 32 + 4), 1u);
    ASSERT_TRUE(call(fn_8c021c5c, 1, 0x10000));
    EXPECT_EQ(ctx.r[0], 0u);
}

}  // namespace
}  // namespace orvex::gen::test
