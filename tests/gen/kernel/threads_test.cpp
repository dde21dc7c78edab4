// Thread slots, blocks and the interrupt-mask save/restore pair.
#include "gen/tavun_part_01/kernel_threads.h"
#include "tests/gen/kernel/kernel_test.h"

namespace orvex::gen::test {
namespace {

using namespace kernel;

constexpr u32 kTable = 0x8c188fa0;

class Threads : public KernelTest {
protected:
    void init() {
        ctx.gbr = 0x12345678;
        ASSERT_TRUE(call(fn_8c02248a, kTable, 16, kTable, 0));
        ASSERT_EQ(ctx.r[0], kTable);
    }
};

TEST_F(Threads, InitialisationRegistersTheMainThreadInSlotZero) {
    mem.put32(kTable + 8, 0xdead);  // cleared by the set-up
    init();
    EXPECT_EQ(ctx.gbr, kMainThreadBlock);
    EXPECT_EQ(mem.get32(kThreadSlots), kTable);
    EXPECT_EQ(mem.get32(kThreadSlotCount), 16u);
    EXPECT_EQ(mem.get32(kCurrentThreadSlot), kTable);
    EXPECT_EQ(mem.get32(kMainThreadSlot), kTable);
    EXPECT_EQ(mem.get32(kThreadExceptionStackTop), kTable);
    EXPECT_EQ(mem.get32(kTable), kMainThreadBlock);
    EXPECT_EQ(mem.get32(kTable + 8), 0u);
    // The main block's pointers.
    EXPECT_EQ(mem.get32(kMainThreadBlock + 0), 0x8c00f080u);
    EXPECT_EQ(mem.get32(kMainThreadBlock + 4), 0x8c00f180u);
    EXPECT_EQ(mem.get32(kMainThreadBlock + 8), 0xe000f040u);
    EXPECT_EQ(mem.get32(kMainThreadBlock + 12), 0x8c00f040u);
    EXPECT_EQ(imask(), 0u) << "the mask is put back";

    // A second registration without a new initialisation changes nothing.
    ASSERT_TRUE(call(fn_8c0222aa, 7));
    EXPECT_EQ(ctx.r[0], 0u);
    // A second initialisation clears the table and registers again.
    mem.put32(kTable + 8, 0x8c200000);
    init();
    EXPECT_EQ(mem.get32(kTable + 8), 0u);
}

TEST_F(Threads, InitialisationStopsOnABadTable) {
    mem.put32(kThreadExceptionStackTop, 0x1111);
    ASSERT_TRUE(call(fn_8c02248a, 0, 16, kTable, 0));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(mem.get32(kThreadExceptionStackTop), 0x1111u);
    ASSERT_TRUE(call(fn_8c0221bc, kTable, 0));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    ASSERT_TRUE(call(fn_8c022376, 0));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
}

TEST_F(Threads, CreationFillsSlotsInOrderUntilTheTableIsFull) {
    init();
    for (u32 n = 1; n <= 16; ++n) {
        const u32 area = 0x8c400000 + 0x10000 * n;
        ASSERT_TRUE(call(fn_8c022240, area, 0x2000, 0x8c7a0000, n));
        SCOPED_TRACE(n);
        if (n < 16) {
            EXPECT_EQ(ctx.r[0], kTable + 8 * n);
            EXPECT_EQ(mem.get32(kTable + 8 * n + 4), n);
        } else {
            EXPECT_EQ(ctx.r[0], 0u) << "the sixteenth creation finds no slot";
            // The block and its image are written all the same.
            EXPECT_EQ(mem.get32(area + 0x2000 - 1024 + 0x164), 0x8c7a0000u);
        }
    }
}

TEST_F(Threads, CreationPlacesTheBlockAndWritesTheStartImage) {
    init();
    ctx.sr = 0x40000071;
    ctx.t = 1;
    ctx.fpscr = 0x00040001;
    ASSERT_TRUE(call(fn_8c022240, 0x8c13523c, 0x2000, 0x8c7a0000, 0xabc));
    const u32 block = 0x8c136e20;
    EXPECT_EQ(mem.get32(ctx.r[0]), block);
    EXPECT_EQ(mem.get32(block + 0x130), 0xabcu);
    EXPECT_EQ(mem.get32(block + 0x15c), block);
    EXPECT_EQ(mem.get32(block + 0x160), 0x40000071u);
    EXPECT_EQ(mem.get32(block + 0x164), 0x8c7a0000u);
    EXPECT_EQ(mem.get32(block + 0x168), block);
    EXPECT_EQ(mem.get32(block + 0x178), 0x00040001u);
    EXPECT_EQ(mem.get32(block + 20), 0u);
    EXPECT_EQ(mem.get32(block + 8), 0xe0136e60u);

    struct Case {
        u32 area, size, entry;
    };
    for (const Case c : {Case{0, 0x2000, 1}, Case{0x8c400000, 0, 1}, Case{0x8c400000, 0x2000, 0},
                         Case{0x8c400000, 0x400, 1}, Case{0x8c400010, 0x40f, 1}}) {
        ASSERT_TRUE(call(fn_8c022240, c.area, c.size, c.entry, 0));
        EXPECT_EQ(ctx.r[0], 0u) << std::hex << c.area << " " << c.size;
    }
    ASSERT_TRUE(call(fn_8c022416, 0x8c400000, 0x440));
    EXPECT_EQ(ctx.r[0], 0x8c400040u);
    ASSERT_TRUE(call(fn_8c022416, 0x8c400000, 0x400));
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(Threads, DeletionFreesOtherThreadsOnly) {
    init();
    ASSERT_TRUE(call(fn_8c022240, 0x8c400000, 0x2000, 0x8c7a0000, 1));
    ASSERT_TRUE(call(fn_8c022240, 0x8c410000, 0x2000, 0x8c7a0000, 2));
    ASSERT_TRUE(call(fn_8c02232e, kTable));
    EXPECT_EQ(ctx.r[0], 0xffffffffu) << "the running thread stays";
    ASSERT_TRUE(call(fn_8c02232e, 0));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    ASSERT_TRUE(call(fn_8c02232e, kTable + 8));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kTable + 8), 0u);
    EXPECT_EQ(mem.get32(kTable + 12), 0u);
    ASSERT_TRUE(call(fn_8c022300));
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_TRUE(call(fn_8c022240, 0x8c420000, 0x2000, 0x8c7a0000, 3));
    EXPECT_EQ(ctx.r[0], kTable + 8) << "the lowest free slot is reused";
}

TEST_F(Threads, MaskPairsNestAndKeepTheOtherSrBits) {
    const u32 outer = 0x8c300000, inner = 0x8c300004;
    ctx.sr = 0x40000031;
    ctx.t = 1;
    ASSERT_TRUE(call(fn_8c0223e8, outer));
    EXPECT_EQ(mem.get32(outer), 3u);
    EXPECT_EQ(imask(), 15u);
    ASSERT_TRUE(call(fn_8c0223e8, inner));
    EXPECT_EQ(mem.get32(inner), 15u);
    ASSERT_TRUE(call(fn_8c022400, inner));
    EXPECT_EQ(imask(), 15u) << "the inner pair restores the level the outer one raised to";
    ASSERT_TRUE(call(fn_8c022400, outer));
    EXPECT_EQ(imask(), 3u);
    EXPECT_EQ(ctx.architectural_sr(), 0x40000031u);
    EXPECT_EQ(hooks.polls.back().pc, 0x8c02240eu) << "the restored level is checked at once";
    mem.put32(outer, 0xfffffff7);
    ASSERT_TRUE(call(fn_8c022400, outer));
    EXPECT_EQ(imask(), 7u) << "only the low four bits count";
}

TEST_F(Threads, AccessorsAndTheSwitchHook) {
    init();
    ASSERT_TRUE(call(fn_8c02236a));
    EXPECT_EQ(ctx.r[0], kTable);
    ASSERT_TRUE(call(fn_8c022484));
    EXPECT_EQ(ctx.r[0], kTable);
    ASSERT_TRUE(call(fn_8c022396));
    EXPECT_EQ(ctx.r[0], 16u);
    ASSERT_TRUE(call(fn_8c022388, 3));
    EXPECT_EQ(ctx.r[0], kTable + 24);
    ASSERT_TRUE(call(fn_8c0223a4, kTable + 24, 0x55));
    ASSERT_TRUE(call(fn_8c0223a8, kTable + 24, 0x66));
    ASSERT_TRUE(call(fn_8c0223ac, 3));
    EXPECT_EQ(ctx.r[0], 0x55u);
    ASSERT_TRUE(call(fn_8c02239c, kTable + 28));
    EXPECT_EQ(ctx.r[0], 0x66u);
    set_imask(2);
    ASSERT_TRUE(call(fn_8c0224b8, 0x8c7b0000));
    EXPECT_EQ(mem.get32(kThreadSwitchHook), 0x8c7b0000u);
    EXPECT_EQ(imask(), 2u);
    ctx.gbr = 0;
    ASSERT_TRUE(call(fn_8c02247e));
    EXPECT_EQ(ctx.gbr, kMainThreadBlock);
    ASSERT_TRUE(call(fn_8c0224d4));
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_TRUE(call(fn_8c02220e, 0x8c180000, 0x100));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kAltExceptionMode), kExceptionStackMode);
    EXPECT_EQ(mem.get32(kExceptionStackTopWord), 0x8c180400u);
    EXPECT_EQ(mem.get32(kThreadExceptionStackTop), 0x8c180400u);
}

}  // namespace
}  // namespace orvex::gen::test
