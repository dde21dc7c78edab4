// memset, memmove (by units and bytes), memcmp, rand, srand and abs.
#include <gtest/gtest.h>

#include "gen/records/libc.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBuf = 0x8c200000;

class MemoryRoutines : public GuestTest {
protected:
    void fill_pattern(u32 base, u32 n) {
        for (u32 i = 0; i < n; ++i) mem.put8(base + i, u8(0x40 + i));
    }
    void args(u32 r4, u32 r5, u32 r6) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
    }
    std::vector<u32> store_sizes() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64) out.push_back(s.size);
        return out;
    }
    std::vector<u32> store_addresses() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64) out.push_back(s.address);
        return out;
    }
};

TEST_F(MemoryRoutines, MemsetFillsBytesUpwards) {
    args(kBuf + 1, 0x1a7, 5);
    const sh4::Ctx before = regs();
    const std::vector<u8> ram = mem.snapshot();
    ASSERT_TRUE(run(libc_memset));
    std::vector<ByteChange> changes;
    for (u32 i = 1; i <= 5; ++i) changes.push_back({kBuf + i, 0, 0xa7});
    EXPECT_EQ(mem.diff(ram), changes) << "nothing else in RAM changes";
    EXPECT_EQ(ctx.r[0], kBuf + 1);
    EXPECT_EQ(mem.get_bytes(kBuf, 7), (std::vector<u8>{0, 0xa7, 0xa7, 0xa7, 0xa7, 0xa7, 0}));
    EXPECT_EQ(store_addresses(), (std::vector<u32>{kBuf + 1, kBuf + 2, kBuf + 3, kBuf + 4, kBuf + 5}));
    EXPECT_EQ(mem.stores[0].pc, 0x8c0fc8a0u);
    for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]);

    args(kBuf + 100, 0x55, 0);
    ASSERT_TRUE(run(libc_memset));
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_EQ(ctx.r[0], kBuf + 100);
}

TEST_F(MemoryRoutines, MemmoveChoosesItsUnitAndDirection) {
    struct Case {
        const char* what;
        u32 dst, src, count;
        u32 unit;
        bool backwards;
    };
    const Case cases[] = {
        {"halfwords, destination higher", kBuf + 0x102, kBuf + 0x0, 16, 2, true},
        {"halfwords, destination lower", kBuf + 0x0, kBuf + 0x102, 16, 2, false},
        {"odd address", kBuf + 0x101, kBuf + 0x0, 16, 1, true},
        {"odd count", kBuf + 0x0, kBuf + 0x100, 15, 1, false},
        {"words", kBuf + 0x100, kBuf + 0x0, 16, 4, true},
        {"words forwards", kBuf + 0x0, kBuf + 0x100, 12, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill_pattern(kBuf, 0x200);
        const std::vector<u8> src = mem.get_bytes(c.src, c.count);
        args(c.dst, c.src, c.count);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(libc_memmove));
        EXPECT_EQ(ctx.r[0], c.dst);
        EXPECT_EQ(mem.get_bytes(c.dst, c.count), src);
        EXPECT_EQ(store_sizes(), std::vector<u32>(c.count / c.unit, c.unit));
        const std::vector<u32> addrs = store_addresses();
        ASSERT_FALSE(addrs.empty());
        EXPECT_EQ(addrs.front(), c.backwards ? c.dst + c.count - c.unit : c.dst);
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
        EXPECT_EQ(words_below_stack(3), (std::vector<u32>{before.r[13], before.r[12], before.r[11]}));
    }
}

TEST_F(MemoryRoutines, BothMemmovesShiftOverlappingAreas) {
    for (sh4::GuestFn fn : {libc_memmove, fn_8c107698}) {
        for (int shift : {1, -1}) {
            SCOPED_TRACE(shift);
            fill_pattern(kBuf, 64);
            const std::vector<u8> orig = mem.get_bytes(kBuf + 8, 32);
            args(kBuf + 8 + shift, kBuf + 8, 32);
            ASSERT_TRUE(run(fn));
            EXPECT_EQ(mem.get_bytes(kBuf + 8 + shift, 32), orig);
            EXPECT_EQ(ctx.r[0], kBuf + 8 + shift);
        }
    }
}

TEST_F(MemoryRoutines, MemmovesDoNothingForEqualAddressesOrZeroCount) {
    for (sh4::GuestFn fn : {libc_memmove, fn_8c107698}) {
        args(kBuf, kBuf, 16);
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(store_sizes().size(), 0u);
        EXPECT_EQ(ctx.r[0], kBuf);
        args(kBuf, kBuf + 4, 0);
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(store_sizes().size(), 0u);
    }
}

TEST_F(MemoryRoutines, ByteMemmoveUsesBytesOnly) {
    fill_pattern(kBuf, 64);
    args(kBuf + 32, kBuf, 16);
    ASSERT_TRUE(run(fn_8c107698));
    EXPECT_EQ(store_sizes(), std::vector<u32>(16, 1));
    EXPECT_EQ(store_addresses().front(), kBuf + 47);
}

TEST_F(MemoryRoutines, MemcmpComparesUnsignedBytes) {
    struct Case {
        std::vector<u8> a, b;
        u32 count;
        s32 result;
    };
    const Case cases[] = {
        {{0x01}, {0x80}, 1, -127},
        {{0x80}, {0x01}, 1, 127},
        {{1, 2, 3}, {1, 2, 3}, 3, 0},
        {{1, 2, 3}, {1, 2, 4}, 3, -1},
        {{1, 2, 3}, {1, 2, 4}, 2, 0},
        {{0xff}, {0x00}, 1, 255},
        {{9}, {1}, 0, 0},
    };
    for (const Case& c : cases) {
        mem.put_bytes(kBuf, c.a);
        mem.put_bytes(kBuf + 0x100, c.b);
        args(kBuf, kBuf + 0x100, c.count);
        ASSERT_TRUE(run(fn_8c1065bc));
        EXPECT_EQ(s32(ctx.r[0]), c.result);
    }
}

TEST_F(MemoryRoutines, RandFollowsItsGenerator) {
    for (u32 seed : {0u, 1u, 0xffffffffu, 0x12345678u, 0x80000000u}) {
        SCOPED_TRACE(seed);
        mem.put32(libc::kRandSeed, seed);
        fill_registers();
        ctx.macl = 0xdeadbeef;
        ASSERT_TRUE(run(fn_8c0fc8b8));
        const u32 next = seed * 1103515245u + 12345u;
        EXPECT_EQ(mem.get32(libc::kRandSeed), next);
        EXPECT_EQ(ctx.r[0], (next >> 16) & 0x7fff);
        EXPECT_LE(ctx.r[0], 0x7fffu);
        EXPECT_EQ(ctx.macl, 0xdeadbeefu);
        EXPECT_EQ(words_below_stack(1)[0], 0xdeadbeefu);
        EXPECT_EQ(ctx.r[1], 12345u);
        EXPECT_EQ(ctx.r[2], 0x7fffu);
        EXPECT_EQ(ctx.r[3], next);
        EXPECT_EQ(ctx.r[4], libc::kRandSeed);
    }
    mem.put32(libc::kRandSeed, 0);
    ASSERT_TRUE(run(fn_8c0fc8b8));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(libc::kRandSeed), 12345u);
}

TEST_F(MemoryRoutines, SrandStoresTheSeed) {
    fill_registers();
    ctx.r[4] = 0xabcdef01;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0fc970));
    EXPECT_EQ(mem.get32(libc::kRandSeed), 0xabcdef01u);
    EXPECT_EQ(ctx.r[0], before.r[0]);
    EXPECT_EQ(ctx.r[3], libc::kRandSeed);
    ASSERT_EQ(mem.stores.size(), 1u);
    EXPECT_EQ(mem.stores[0].pc, 0x8c0fc970u);
}

TEST_F(MemoryRoutines, Abs) {
    struct Case {
        u32 value, result, t;
    };
    for (const Case& c : {Case{0xffffffff, 1, 0}, Case{0, 0, 0}, Case{0x80000000, 0x80000000, 0},
                          Case{5, 5, 1}, Case{u32(-7), 7, 0}}) {
        ctx.r[4] = c.value;
        ASSERT_TRUE(run(fn_8c0fc690));
        EXPECT_EQ(ctx.r[0], c.result) << c.value;
        EXPECT_EQ(ctx.t, c.t) << c.value;
    }
}

TEST_F(MemoryRoutines, ALongFillPollsAtItsLoopHeadAndResumesThere) {
    // An interrupt at the third loop head that switches guest threads unwinds the fill; the
    // runtime later resumes it at that pc and it finishes from its registers.
    args(kBuf, 0x11, 10);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    hooks.on_poll_number(3, [](sh4::Ctx& c, Memory&) { throw sh4::NonLocalReturn(c.pc); });
    EXPECT_THROW(run_checked([&] { libc_memset(ctx, mem); }), sh4::NonLocalReturn);
    EXPECT_EQ(hooks.poll_pcs(), (std::vector<u32>{0x8c0fc8a0, 0x8c0fc8a8, 0x8c0fc8a8}));
    hooks.poll_every_check = false;
    ctx.deadline = sh4::kNoDeadline;
    run_checked([&] { sh4::resume_at(ctx, mem, 0x8c0fc8a8); });
    EXPECT_EQ(mem.get_bytes(kBuf, 11), (std::vector<u8>{0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                                        0x11, 0x11, 0x11, 0}));
    EXPECT_EQ(ctx.r[0], kBuf);
}

}  // namespace
}  // namespace orvex::gen::test
