// Block moves: what each entry copies, in which order, the registers it leaves, and the exact
// store pcs and cycles of the byte copy.
#include <gtest/gtest.h>

#include "gen/records/libc.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSrc = 0x8c100000;
constexpr u32 kDst = 0x8c200000;

class BlockMoves : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        // The entry tables come with the program image.
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        for (u32 i = 0; i < 64; ++i) mem.put32(kSrc + 4 * i, 0x10000000u + i);
        for (u32 i = 0; i < 256; ++i) mem.put8(kSrc + 1024 + i, u8(i ^ 0xa5));
    }
    void setup(u32 count, u32 dst = kDst, u32 src = kSrc) {
        mem.clear_logs();
        for (u32 i = 0; i < 256; ++i) mem.put8(dst + i, 0);
        fill_registers();
        ctx.r[0] = count;
        ctx.r[1] = dst;
        ctx.r[2] = src;
        ctx.t = 0;
    }
    // The addresses of the stores outside the stack, in order.
    std::vector<u32> copy_stores() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64 || s.address >= kStackTop) out.push_back(s.address);
        return out;
    }
    static std::vector<u32> words_down(u32 base, u32 count) {
        std::vector<u32> out;
        for (u32 off = count; off >= 4; off -= 4) out.push_back(base + off - 4);
        return out;
    }
    static std::vector<u32> words_up(u32 base, u32 count) {
        std::vector<u32> out;
        for (u32 off = 0; off < count; off += 4) out.push_back(base + off);
        return out;
    }
};

TEST_F(BlockMoves, WordCopiesStoreHighestFirst) {
    struct Case {
        sh4::GuestFn fn;
        u32 count;
        u32 r0;
    };
    const Case cases[] = {
        {libc_movmem_words, 8, 0x10000001},  {libc_movmem_words, 16, 0x10000001},
        {libc_movmem_words, 64, 0x10000001}, {fn_8c0fc500, 4, 0},
        {fn_8c0fc500, 12, 0x10000001},       {fn_8c0fc500, 44, 0x10000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        setup(c.count);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(copy_stores(), words_down(kDst, c.count));
        for (u32 off = 0; off < c.count; off += 4) EXPECT_EQ(mem.get32(kDst + off), mem.get32(kSrc + off));
        EXPECT_EQ(mem.get32(kDst + c.count), 0u);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.t, 0u);
        expect_kept(before, {0});
        EXPECT_EQ(words_below_stack(1)[0], before.r[3]);
    }
}

TEST_F(BlockMoves, WordStepsStoreWithTheirOwnPcs) {
    setup(12);
    ASSERT_TRUE(run(fn_8c0fc500));
    ASSERT_EQ(mem.stores.size(), 4u);
    EXPECT_EQ(mem.stores[0].pc, 0x8c0fc500u);  // the saved r3
    EXPECT_EQ(mem.stores[1].pc, 0x8c0fc512u + 4 * 13 + 2);
    EXPECT_EQ(mem.stores[2].pc, 0x8c0fc512u + 4 * 14 + 2);
    EXPECT_EQ(mem.stores[3].pc, 0x8c0fc54eu);
}

TEST_F(BlockMoves, LongCopyShortAndLongPaths) {
    struct Case {
        u32 count;
        u32 r0, r1;
        u32 t;
        bool up;
    };
    const Case cases[] = {
        {0, 0, kDst, 1, false},
        {64, 0x10000000, kDst, 1, false},
        {68, 0x10000011, kDst + 64, 0, true},  // reads the word at offset 68
        {72, 0x10000012, kDst + 72, 0, true},
        {76, 0x10000013, kDst + 72, 0, true},
        {192, 0x10000030, kDst + 192, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        setup(c.count);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0fc598));
        EXPECT_EQ(copy_stores(), c.up ? words_up(kDst, c.count) : words_down(kDst, c.count));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[1], c.r1);
        EXPECT_EQ(ctx.t, c.t);
        expect_kept(before, {0, 1});
    }
}

TEST_F(BlockMoves, LongPathDropsATrailingPartialWord) {
    setup(70);
    ASSERT_TRUE(run(fn_8c0fc598));
    EXPECT_EQ(copy_stores(), words_up(kDst, 68));
}

TEST_F(BlockMoves, ByteCopy) {
    struct Case {
        u32 count;
        u32 r1;
        u32 t;
    };
    for (const Case& c : {Case{0, kDst, 1}, Case{1, kDst, 0}, Case{3, kDst, 0}, Case{4, kDst + 4, 0},
                          Case{5, kDst + 4, 0}, Case{16, kDst + 16, 0}, Case{127, kDst + 124, 0}}) {
        SCOPED_TRACE(c.count);
        setup(c.count, kDst + 1, kSrc + 1024);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(libc_movmem_bytes));
        EXPECT_EQ(ctx.r[1], c.r1 + 1);
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(ctx.r[0], c.count ? u32(s32(s8(mem.get8(kSrc + 1024 + c.count - 1)))) : 0u);
        expect_kept(before, {0, 1});
        EXPECT_EQ(mem.get_bytes(kDst + 1, c.count), mem.get_bytes(kSrc + 1024, c.count));
        EXPECT_EQ(mem.get8(kDst + 1 + c.count), 0);
        EXPECT_EQ(words_below_stack(3), (std::vector<u32>{before.r[2], before.r[3], before.r[4]}));
        // Upwards, one byte at a time.
        std::vector<u32> order;
        for (u32 i = 0; i < c.count; ++i) order.push_back(kDst + 1 + i);
        EXPECT_EQ(copy_stores(), order);
    }
}

TEST_F(BlockMoves, ByteCopyOfANegativeByteSignExtends) {
    mem.put8(kSrc + 2048, 0xf0);
    setup(1, kDst, kSrc + 2048);
    ASSERT_TRUE(run(libc_movmem_bytes));
    EXPECT_EQ(ctx.r[0], 0xfffffff0u);
}

TEST_F(BlockMoves, SixteenByteCopyHasTheKnownPcsPollsAndCycles) {
    setup(16, kDst, kSrc + 1024);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    const u64 cycles = run_cycles(libc_movmem_bytes);
    EXPECT_EQ(cycles, 7u + 3 * 18 + 17 + 4);
    EXPECT_EQ(hooks.poll_pcs(),
              (std::vector<u32>{0x8c0fc658, 0x8c0fc666, 0x8c0fc666, 0x8c0fc666}));
    ASSERT_EQ(mem.stores.size(), 3u + 16u);
    EXPECT_EQ(mem.stores[0].pc, 0x8c0fc658u);
    EXPECT_EQ(mem.stores[1].pc, 0x8c0fc65au);
    EXPECT_EQ(mem.stores[2].pc, 0x8c0fc65cu);
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(mem.stores[3 + i].pc, 0x8c0fc668u + 8 * (i % 4)) << i;
}

TEST_F(BlockMoves, AWordCountOutsideTheTableJumpsThroughTheRuntime) {
    // A count past the table reads a word that is no step: the jump goes to the runtime, which
    // finds no translation and hands it to the machine.
    mem.put32(libc::kMovmemWordTable + 68, 0x8c3f0000);
    setup(68);
    ASSERT_TRUE(run(libc_movmem_words));
    EXPECT_EQ(hooks.untranslated, (std::vector<u32>{0x8c3f0000}));
}

TEST_F(BlockMoves, TheTableWordRowFaultsOnItsUndefinedInstruction) {
    ctx.gbr = 0x8c300000;
    mem.put16(0x8c3000a0, 0xfffe);
    try {
        run_checked([&] { fn_8c0fc554(ctx, mem); });
        ADD_FAILURE() << "no fault";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unimplemented instruction 0x8c0f at 0x8c0fc556");
    }
    EXPECT_EQ(ctx.r[0], 0xfffffffeu);
}

TEST_F(BlockMoves, AResumedStepContinuesTheCopy) {
    // Resuming at step 14 with r0 holding the word of offset 4 finishes like an 8-byte copy.
    setup(0);
    ctx.r[0] = mem.get32(kSrc + 4);
    mem.put32(kStackTop - 4, 0x33333333);
    ctx.r[15] = kStackTop - 4;
    run_checked([&] { fn_8c0fc500__resume(ctx, mem, 0x8c0fc512 + 4 * 14); });
    EXPECT_EQ(copy_stores(), words_down(kDst, 8));
    EXPECT_EQ(ctx.r[3], 0x33333333u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
