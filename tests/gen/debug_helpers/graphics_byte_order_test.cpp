// Graphics and byte-order helpers: the TA pointer capture's reads and stores, the flag of the
// mode-list wrapper, the texture-offset conversion and the byte reversal.
#include <gtest/gtest.h>

#include "gen/tavun_part_04/graphics_byte_order.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kPvrRead = 0x8c04070a;
constexpr u32 kModeLists = 0x8c053c80;
constexpr u32 kBound = 0x8c12211c;
constexpr u32 kWords = 0x8c300000;

class GraphicsByteOrder : public GuestTest {};

TEST_F(GraphicsByteOrder, CaptureStoresCurrentThenNextPointer) {
    StubResult read;
    read.action = [](sh4::Ctx& c, Memory&) { c.r[0] = 0xa0000000 | c.r[4]; };
    stubs.stub(kPvrRead, read);
    fill_registers();
    ctx.r[4] = kWords;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(gfx_ta_capture_pointers));
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].r[0], 0x138u);
    EXPECT_EQ(stubs.calls[1].r[0], 0x134u);
    EXPECT_EQ(mem.get32(kWords + 64), 0xa0000138u);
    EXPECT_EQ(mem.get32(kWords + 68), 0xa0000134u);
    EXPECT_EQ(ctx.r[0], 0xa0000134u);
    EXPECT_EQ(words_below_stack(2)[0], before.r[8]);
    expect_kept(before, {0, 4});
}

TEST_F(GraphicsByteOrder, WrapperFlagsWordsNotBelowTheBound) {
    struct Case {
        u32 word, bound, flag;
    };
    const Case cases[] = {{5, 5, 1}, {4, 5, 0}, {0xffffffff, 1, 1}, {1, 0xffffffff, 0}};
    stubs.stub(kModeLists, returns(0x1234));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        mem.put32(kWords, c.word);
        mem.put32(kBound, c.bound);
        stubs.calls.clear();
        fill_registers();
        ctx.r[6] = kWords;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c058ac0));
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& call = stubs.calls[0];
        EXPECT_EQ(call.pr, 0x8c058ae0u);
        EXPECT_EQ(call.r[0], before.r[4]);
        EXPECT_EQ(call.r[1], before.r[5]);
        EXPECT_EQ(call.r[2], kWords);
        EXPECT_EQ(call.r[3], c.flag);
        EXPECT_EQ(ctx.r[0], 0x1234u);
    }
}

TEST_F(GraphicsByteOrder, TextureOffsetToLinear) {
    struct Case {
        u32 interleaved, linear;
    };
    const Case cases[] = {{0, 0},
                          {3, 3},
                          {4, 0x400000},
                          {8, 4},
                          {0x7ffffc, 0x7ffffc},
                          {0x800000, 0x800000},
                          {0x800004, 0xc00000},
                          {0xfffffe, 0xfffffe}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interleaved);
        fill_registers();
        ctx.r[4] = c.interleaved;
        ASSERT_TRUE(run(fn_8c058b00));
        EXPECT_EQ(ctx.r[0], c.linear);
    }
}

TEST_F(GraphicsByteOrder, ByteReversalInPlaceWordByWord) {
    for (u32 count : {1u, 2u, 5u}) {
        SCOPED_TRACE(count);
        for (u32 i = 0; i < 6; ++i) mem.put32(kWords + 4 * i, 0x44332211 + i * 0x01010101);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kWords;
        ctx.r[5] = count;
        ASSERT_TRUE(run(fn_8c058804));
        EXPECT_EQ(ctx.r[0], 0u);
        ASSERT_EQ(mem.stores.size(), count);
        for (u32 i = 0; i < count; ++i) {
            EXPECT_EQ(mem.stores[i].address, kWords + 4 * i);
            EXPECT_EQ(mem.stores[i].pc, 0x8c058804u);
        }
        EXPECT_EQ(mem.get_bytes(kWords, 4), (std::vector<u8>{0x44, 0x33, 0x22, 0x11}));
        for (u32 i = 0; i < 6; ++i) {
            const u32 v = 0x44332211 + i * 0x01010101;
            EXPECT_EQ(mem.get32(kWords + 4 * i), i < count ? __builtin_bswap32(v) : v);
        }
    }
    // A count of 0 writes nothing.
    mem.clear_logs();
    fill_registers();
    ctx.r[4] = kWords;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c058804));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(mem.stores.empty());
}

}  // namespace
}  // namespace orvex::gen::test
