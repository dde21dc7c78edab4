// The task heap: exact fits, splits, the block passed over for being 4 bytes too long, release
// with merging on both sides, a foreign address, and the merge pass.
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

using namespace task;
using Blocks = std::vector<std::pair<u32, s32>>;

class TaskHeap : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        ASSERT_TRUE(reset());
    }
    u32 alloc(u32 n) {
        EXPECT_TRUE(call(fn_8c079cd8, n));
        return ctx.r[0];
    }
    void release(u32 p) { EXPECT_TRUE(call(fn_8c079e08, p)); }
    void merge() { EXPECT_TRUE(call(fn_8c079ed8)); }
    // Lays out a chain of blocks of the given sizes (negative: allocated) from the heap start.
    void lay_out(const std::vector<s32>& sizes) {
        u32 b = kHeap;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const u32 len = u32(sizes[i] < 0 ? -sizes[i] : sizes[i]);
            mem.put32(b, i + 1 == sizes.size() ? 0 : b + len);
            mem.put32(b + 4, u32(sizes[i]));
            b += len;
        }
    }
};

TEST_F(TaskHeap, AllocationAfterAReset) {
    struct Case {
        u32 size;
        u32 result;
        Blocks after;
    };
    const Case cases[] = {
        {1, kHeap + 8, {{kHeap, -12}, {kHeap + 12, 0x807fc}}},
        {4, kHeap + 8, {{kHeap, -12}, {kHeap + 12, 0x807fc}}},
        {5, kHeap + 8, {{kHeap, -16}, {kHeap + 16, 0x807f8}}},
        {0x80800, kHeap + 8, {{kHeap, -0x80808}}},
        {0x80801, 0, {{kHeap, 0x80808}}},
        {0x807fc, 0, {{kHeap, 0x80808}}},  // 4 bytes too long: passed over
        {0x807f8, kHeap + 8, {{kHeap, -0x80800}, {kHeap + 0x80800, 8}}},  // an empty 8-byte block
        {0, 0, {{kHeap, 0x80808}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(reset());
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(alloc(c.size), c.result);
        EXPECT_EQ(blocks(), c.after);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(TaskHeap, FirstFitWalksPastAllocatedAndSmallBlocks) {
    lay_out({-16, 16, 24, 0x80808 - 56});
    EXPECT_EQ(alloc(4), kHeap + 32 + 8);  // need 12: 16 is 4 too long, 24 splits
    EXPECT_EQ(blocks(), (Blocks{{kHeap, -16}, {kHeap + 16, 16}, {kHeap + 32, -12}, {kHeap + 44, 12},
                                {kHeap + 56, 0x80808 - 56}}));
}

TEST_F(TaskHeap, ReleaseMergesWithBothNeighbours) {
    const u32 a = alloc(16), b = alloc(16), c = alloc(16);
    release(b);
    EXPECT_EQ(blocks(), (Blocks{{kHeap, -24}, {kHeap + 24, 24}, {kHeap + 48, -24}, {kHeap + 72, 0x80808 - 72}}));
    release(a);
    EXPECT_EQ(blocks(), (Blocks{{kHeap, 48}, {kHeap + 48, -24}, {kHeap + 72, 0x80808 - 72}}));
    release(c);
    EXPECT_EQ(blocks(), (Blocks{{kHeap, 0x80808}}));
    release(0);
    EXPECT_EQ(mem.get32(kHeapRoot), kHeap);
}

TEST_F(TaskHeap, ReleaseOfAForeignAddressChangesNothing) {
    alloc(16);
    alloc(16);
    const auto before = mem.snapshot();
    release(0x8c400000);
    release(kHeap + 12);  // inside a block, not its start
    for (const ByteChange& c : mem.diff(before)) EXPECT_GE(c.address, kStackTop - 64);
}

TEST_F(TaskHeap, MergePassJoinsRunsOfFreeBlocks) {
    struct Case {
        std::vector<s32> sizes;
        Blocks after;
    };
    const s32 rest = 0x80808 - 64;
    const Case cases[] = {
        {{16, 16, 32, rest}, {{kHeap, 0x80808}}},
        {{16, -16, 32, rest}, {{kHeap, 16}, {kHeap + 16, -16}, {kHeap + 32, 32 + rest}}},
        {{-16, 16, -32, rest}, {{kHeap, -16}, {kHeap + 16, 16}, {kHeap + 32, -32}, {kHeap + 64, rest}}},
        {{0x80808}, {{kHeap, 0x80808}}},
    };
    for (const Case& c : cases) {
        lay_out(c.sizes);
        merge();
        EXPECT_EQ(blocks(), c.after);
    }
}

TEST_F(TaskHeap, LoopsPollAtTheirHeads) {
    lay_out({-16, -16, -16, 0x80808 - 48});
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    EXPECT_EQ(alloc(8), kHeap + 48 + 8);
    EXPECT_EQ(hooks.poll_pcs(), (std::vector<u32>{0x8c079cd8, 0x8c079cf0, 0x8c079cf0, 0x8c079cf0}));
    hooks.polls.clear();
    release(kHeap + 16 + 8);
    EXPECT_EQ(hooks.poll_pcs(), (std::vector<u32>{0x8c079e08, 0x8c079e18}));
    hooks.polls.clear();
    merge();
    EXPECT_EQ(hooks.poll_pcs(), (std::vector<u32>{0x8c079ed8, 0x8c079ee0, 0x8c079ee0, 0x8c079ee0, 0x8c079ee0}));
}

}  // namespace
}  // namespace orvex::gen::test
