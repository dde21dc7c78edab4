// Fill and copy helpers: element loops, the 8-byte fill, and the block routines through cache
// lines and the store queues.
#include <gtest/gtest.h>

#include <algorithm>

#include "gen/fpu.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSrc = 0x8c200000;
constexpr u32 kDst = 0x8c210000;
constexpr u32 kSqAddressOf = 0x8c039dc8;

class FillCopy : public GuestTest {
protected:
    void args(u32 dst, u32 src_or_value, u32 count) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = dst;
        ctx.r[5] = src_or_value;
        ctx.r[6] = count;
    }
    void pattern(u32 base, u32 n) {
        for (u32 i = 0; i < n; ++i) mem.put8(base + i, u8(0x70 + i * 3));
    }
    std::vector<u32> store_addresses(u32 lo, u32 hi) const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= lo && s.address < hi) out.push_back(s.address);
        return out;
    }
};

TEST_F(FillCopy, ElementCopiesMoveExactlyCountElements) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 size;
        u32 count;
    };
    const Case cases[] = {
        {"words, one", fn_8c022b14, 4, 1}, {"words", fn_8c022b14, 4, 3},
        {"halfwords, one", fn_8c022b24, 2, 1}, {"halfwords", fn_8c022b24, 2, 5},
        {"bytes, one", fn_8c022b34, 1, 1}, {"bytes", fn_8c022b34, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pattern(kSrc, 64);
        for (u32 i = 0; i < 64; ++i) mem.put8(kDst + i, 0xee);
        // The last element has its top bit set, so r0 shows the sign extension.
        mem.put8(kSrc + c.size * c.count - 1, 0x80);
        args(kDst, kSrc, c.count);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        const u32 n = c.size * c.count;
        EXPECT_EQ(mem.get_bytes(kDst, n), mem.get_bytes(kSrc, n));
        EXPECT_EQ(mem.get8(kDst + n), 0xee) << "nothing past the area";
        EXPECT_EQ(mem.stores.size(), c.count);
        EXPECT_EQ(ctx.r[4], kDst + n);
        EXPECT_EQ(ctx.r[5], kSrc + n);
        EXPECT_EQ(ctx.r[6], 0u);
        const u32 last = c.size == 4 ? mem.get32(kSrc + n - 4)
                         : c.size == 2 ? u32(s32(s16(mem.get16(kSrc + n - 2))))
                                       : u32(s32(s8(mem.get8(kSrc + n - 1))));
        EXPECT_EQ(ctx.r[0], last);
        if (c.size == 1) {
            EXPECT_EQ(ctx.r[0], 0xffffff80u);
        }
        expect_kept(before, {0, 4, 5, 6});
    }
}

TEST_F(FillCopy, ElementFillsStoreTheLowBitsOfTheValue) {
    struct Case {
        sh4::GuestFn fn;
        u32 size;
    };
    for (const Case& c : {Case{fn_8c022bc8, 4}, Case{fn_8c022bd4, 2}, Case{fn_8c022be0, 1}}) {
        SCOPED_TRACE(c.size);
        for (u32 count : {1u, 4u}) {
            for (u32 i = 0; i < 32; ++i) mem.put8(kDst + i, 0xee);
            args(kDst, 0xa1b2c3d4, count);
            ASSERT_TRUE(run(c.fn));
            for (u32 i = 0; i < count; ++i) {
                const u32 got = c.size == 4 ? mem.get32(kDst + 4 * i)
                                : c.size == 2 ? mem.get16(kDst + 2 * i)
                                              : mem.get8(kDst + i);
                EXPECT_EQ(got, 0xa1b2c3d4u & (c.size == 4 ? 0xffffffffu : (1u << 8 * c.size) - 1));
            }
            EXPECT_EQ(mem.get8(kDst + c.size * count), 0xee);
            EXPECT_EQ(ctx.r[4], kDst + c.size * count);
            EXPECT_EQ(ctx.r[6], 0u);
        }
    }
}

TEST_F(FillCopy, EightByteFillWritesThePairAndRestoresSz) {
    args(kDst, 0x12345678, 3);
    ASSERT_TRUE(run(fn_8c022bb4));
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(mem.get32(kDst + 4 * i), 0x12345678u);
    EXPECT_EQ(mem.get32(kDst + 24), 0u);
    EXPECT_EQ(ctx.r[4], kDst + 24);
    EXPECT_EQ(ctx.r[6], 0u);
    EXPECT_EQ(fpu::bits(ctx.fr[0]), 0x12345678u);
    EXPECT_EQ(fpu::bits(ctx.fr[1]), 0x12345678u);
    EXPECT_EQ(ctx.fpscr & fpu::kSz, 0u);
    EXPECT_EQ(mem.stores.size(), 6u) << "one pair move per element";
}

TEST_F(FillCopy, CachedBlockCopyAllocatesLinesThenOverwritesThem) {
    pattern(kSrc, 96);
    args(kDst, kSrc, 2);
    ctx.r[0] = 0xdeadbeef;
    ASSERT_TRUE(run(fn_8c022ac4));
    EXPECT_EQ(mem.get_bytes(kDst, 64), mem.get_bytes(kSrc, 64));
    EXPECT_EQ(mem.get32(kDst + 64), 0u);
    // Per block: the MOVCA.L word at +0, then the pairs downward.
    ASSERT_GE(mem.stores.size(), 9u);
    EXPECT_EQ(mem.stores[0].address, kDst);
    EXPECT_EQ(mem.stores[0].value, 0xdeadbeefu);
    EXPECT_EQ(store_addresses(kDst, kDst + 32),
              (std::vector<u32>{kDst, kDst + 24, kDst + 28, kDst + 16, kDst + 20, kDst + 8,
                                kDst + 12, kDst, kDst + 4}));
    EXPECT_EQ(ctx.r[4], kDst + 64);
    EXPECT_EQ(ctx.r[5], kSrc + 64);
    EXPECT_EQ(ctx.r[6], 0u);
    EXPECT_EQ(ctx.fpscr & fpu::kSz, 0u);
}

TEST_F(FillCopy, CachedBlockFillRepeatsTheValue) {
    args(kDst, 0x0badf00d, 2);
    ASSERT_TRUE(run(fn_8c022b78));
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(mem.get32(kDst + 4 * i), 0x0badf00du);
    EXPECT_EQ(mem.get32(kDst + 64), 0u);
    EXPECT_EQ(ctx.r[1], kDst + 64);
    EXPECT_EQ(ctx.r[4], kDst);
    EXPECT_EQ(ctx.fpscr & fpu::kSz, 0u);
}

TEST_F(FillCopy, StoreQueueRoutinesSendWholeBlocksAlternatingQueues) {
    constexpr u32 kSq = 0xe0010000;  // what the window routine answers for kDst
    StubResult window;
    window.r0 = kSq;
    window.action = [](sh4::Ctx& c, Memory&) {
        c.r[2] = 0x22;
        c.r[4] = 0x44;
        c.r[5] = 0x55;
    };
    stubs.stub(kSqAddressOf, window);
    pattern(kSrc, 96);

    struct Case {
        const char* what;
        sh4::GuestFn fn;
        bool copy;
    };
    for (const Case& c : {Case{"copy", fn_8c022a88, true}, Case{"fill", fn_8c022b42, false}}) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        args(kDst, c.copy ? kSrc : 0x5eed5eed, 3);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        ASSERT_EQ(stubs.calls_to(kSqAddressOf).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kSqAddressOf)[0].r[0], kDst);
        // Each block: four pairs downward from its end, then PREF on its start.
        std::vector<std::pair<u32, u32>> words;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= 0xe0000000) words.push_back({s.address, u32(s.value)});
        ASSERT_EQ(words.size(), 24u);
        for (u32 b = 0; b < 3; ++b) {
            for (u32 k = 0; k < 4; ++k) {
                const u32 offset = 24 - 8 * k;
                for (u32 h = 0; h < 2; ++h) {
                    const auto& w = words[8 * b + 2 * k + h];
                    EXPECT_EQ(w.first, kSq + 32 * b + offset + 4 * h);
                    EXPECT_EQ(w.second, c.copy ? mem.get32(kSrc + 32 * b + offset + 4 * h)
                                               : 0x5eed5eedu);
                }
            }
        }
        std::vector<u32> sent;
        for (u32 a : mem.unmapped)
            if (a >= 0xe0000000 && (a & 31) == 0 &&
                std::find(sent.begin(), sent.end(), a) == sent.end())
                sent.push_back(a);
        EXPECT_EQ(sent, (std::vector<u32>{kSq, kSq + 32, kSq + 64}));
        EXPECT_EQ(ctx.r[8], before.r[8]);
        EXPECT_EQ(ctx.r[9], before.r[9]);
        EXPECT_EQ(ctx.pr, before.pr);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.fpscr & fpu::kSz, 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
