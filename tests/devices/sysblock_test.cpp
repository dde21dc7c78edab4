#include "devices/sysblock.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/devices/gfx_machine.h"

namespace orvex::holly {
namespace {

constexpr u32 kSar2 = sh4::Dmac::kBase + 0x20;
constexpr u32 kChcr2 = sh4::Dmac::kBase + 0x2C;
constexpr u32 kDmatcr2 = sh4::Dmac::kBase + 0x28;

struct SysBlockTest : ::testing::Test, test::GfxMachine {
    SysBlockTest() {
        for (u32 i = 0; i < 64; ++i) write(0x0C100000 + 4 * i, 0xD0000000 + i);
    }
    u32 src_word(u32 i) const { return 0xD0000000 + i; }
};

TEST_F(SysBlockTest, PowerOnValuesAndWriteMasks) {
    struct Case {
        u32 address;
        u32 power_on;
        u32 after_all_ones;
    };
    const Case cases[] = {
        {SysBlock::kC2dstat, 0x10000000, 0x13FFFFE0}, {SysBlock::kC2dlen, 0, 0x00FFFFE0},
        {SysBlock::kSdstaw, 0x08000000, 0x0FFFFFE0},  {SysBlock::kSdbaaw, 0x08000000, 0x0FFFFFE0},
        {SysBlock::kSdwlt, 0, 1},                     {SysBlock::kSdlas, 0, 1},
        {SysBlock::kSdst, 0, 0},                      {SysBlock::kDbreqm, 0, 1},
        {SysBlock::kBavlwc, 0, 0x1F},                 {SysBlock::kC2dpryc, 0, 0xF},
        {SysBlock::kC2dmaxl, 0, 3},                   {SysBlock::kUnused60, 0, 0},
        {SysBlock::kTfrem, 8, 8},                     {SysBlock::kLmmode0, 0, 1},
        {SysBlock::kLmmode1, 0, 1},                   {SysBlock::kFfst, 0, 0},
        {SysBlock::kSfres, 0, 0},                     {SysBlock::kSbrev, 0x0B, 0x0B},
        {SysBlock::kRbsplt, 0, 0x80000000},           {0x005F6850, 0, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(read(c.address), c.power_on);
        write(c.address, 0xFFFFFFFF);
        EXPECT_EQ(read(c.address), c.after_all_ones);
        EXPECT_EQ(read(c.address + 2), c.after_all_ones);  // low address bits ignored
    }
    EXPECT_EQ(sysblock.state.sort_starts, 1u);

    sysblock.state.transfers = 5;
    sysblock.reset();
    for (const Case& c : cases) EXPECT_EQ(read(c.address), c.power_on);
    EXPECT_EQ(sysblock.state.transfers, 5u);
}

TEST_F(SysBlockTest, TaPathSendsBurstsToTheFifo) {
    ch2(0x0C100000, 0x10000000, 64);
    EXPECT_EQ(core.ta.blocks, 2u);
    ASSERT_EQ(core.ta.stream.size(), 16u);
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(core.ta.stream[i], src_word(i));
    EXPECT_EQ(read(SysBlock::kC2dlen), 0u);
    EXPECT_EQ(read(SysBlock::kC2dstat), 0x10000000u);
    EXPECT_EQ(read(kChcr2) & 2, 2u);
    EXPECT_EQ(read(kDmatcr2), 0u);
    EXPECT_TRUE(intc.raised(Irq::Ch2DmaEnd));
    EXPECT_FALSE(intc.raised(Irq::YuvDone));
    EXPECT_EQ(sysblock.state.transfers, 1u);
    EXPECT_EQ(sysblock.state.ta_bytes, 64u);
    EXPECT_EQ(read(pvr::Core::kTaItpCurrent), 64u);
}

TEST_F(SysBlockTest, TexturePathChoosesTheBusView) {
    struct Case {
        u32 c2dstat;
        u32 lmmode0, lmmode1;
        u32 lands_at;  // guest address of the first word
        u32 c2dstat_after;
    };
    const Case cases[] = {
        {0x11000000, 0, 1, 0x04000000, 0x11000040},
        {0x11000100, 1, 0, 0x05000100, 0x11000140},
        {0x13000000, 0, 1, 0x05000000, 0x11000040},  // bit 25 is not kept
        {0x13000200, 1, 0, 0x04000200, 0x11000240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c2dstat);
        write(SysBlock::kLmmode0, c.lmmode0);
        write(SysBlock::kLmmode1, c.lmmode1);
        ch2(0x0C100000, c.c2dstat, 64);
        for (u32 i = 0; i < 16; ++i) EXPECT_EQ(read(c.lands_at + 4 * i), src_word(i));
        EXPECT_EQ(read(SysBlock::kC2dstat), c.c2dstat_after);
        EXPECT_TRUE(intc.raised(Irq::Ch2DmaEnd));
        intc.clear(Irq::Ch2DmaEnd);
    }
    EXPECT_EQ(sysblock.state.texture_bytes, 256u);
    EXPECT_EQ(core.ta.blocks, 0u);
}

TEST_F(SysBlockTest, YuvPathRaisesYuvAndEndInterrupts) {
    ch2(0x0C100000, 0x10800000, 64);
    EXPECT_EQ(core.state.yuv_words, 16u);
    EXPECT_EQ(core.state.yuv_fill, 64u);
    EXPECT_EQ(core.ta.blocks, 0u);
    EXPECT_TRUE(intc.raised(Irq::YuvDone));
    EXPECT_TRUE(intc.raised(Irq::Ch2DmaEnd));
    EXPECT_EQ(sysblock.state.yuv_transfers, 1u);
    EXPECT_EQ(sysblock.state.ta_bytes, 64u);
}

TEST_F(SysBlockTest, RefusedWithoutDmaEnable) {
    write(kSar2, 0x0C100000);
    write(SysBlock::kC2dlen, 64);
    write(sh4::Dmac::kDmaor, 0x8200);
    write(SysBlock::kC2dst, 1);
    EXPECT_EQ(sysblock.state.refused, 1u);
    EXPECT_EQ(read(SysBlock::kC2dlen), 64u);
    EXPECT_EQ(core.ta.blocks, 0u);
    EXPECT_EQ(intc.state.istnrm, 0u);
    const SysBlock::Refusal first = sysblock.state.first_refused;
    EXPECT_EQ(first.dmaor, 0x8200u);
    EXPECT_EQ(first.sar2, 0x0C100000u);
    EXPECT_EQ(first.c2dstat, 0x10000000u);
    EXPECT_EQ(first.c2dlen, 64u);

    write(sh4::Dmac::kDmaor, 0x8001);  // bit 9 missing
    write(SysBlock::kC2dst, 1);
    EXPECT_EQ(sysblock.state.refused, 2u);
    EXPECT_EQ(sysblock.state.last_refused.dmaor, 0x8001u);
    ch2(0x0C100000, 0x10000000, 32);
    EXPECT_EQ(sysblock.state.transfers, 1u);
    EXPECT_EQ(sysblock.state.first_refused.dmaor, 0x8200u);
}

TEST_F(SysBlockTest, RefusedSourceOutsideSystemMemory) {
    write(0x05000000, 0x12345678);
    ch2(0x05000000, 0x10000000, 32);
    EXPECT_EQ(sysblock.state.refused, 1u);
    EXPECT_EQ(read(sh4::Dmac::kDmaor) & 4, 4u);
    EXPECT_TRUE(intc.raised(Irq::Ch2DmaEnd));
    EXPECT_EQ(core.ta.blocks, 0u);
    EXPECT_EQ(read(SysBlock::kC2dlen), 32u);
    EXPECT_EQ(sysblock.state.transfers, 0u);
}

TEST_F(SysBlockTest, StartBitAndSoftReset) {
    write(kSar2, 0x0C100000);
    write(sh4::Dmac::kDmaor, 0x8201);
    write(SysBlock::kC2dlen, 32);
    write(SysBlock::kC2dst, 2);
    EXPECT_EQ(sysblock.state.transfers + sysblock.state.refused, 0u);
    EXPECT_EQ(read(SysBlock::kC2dst), 0u);

    int resets = 0;
    sysblock.on_soft_reset = [&] { ++resets; };
    write(SysBlock::kSfres, 0x7610);
    write(SysBlock::kSfres, 0x17611);
    EXPECT_EQ(resets, 0);
    write(SysBlock::kSfres, 0x7611);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(read(SysBlock::kSfres), 0u);
    sysblock.on_soft_reset = nullptr;
    write(SysBlock::kSfres, 0x7611);  // no callable: nothing happens
}

TEST_F(SysBlockTest, OutsideTheWindow) {
    EXPECT_EQ(sysblock.read(0x005F6900, 4), 0u);
    sysblock.write(0x005F67FC, 1, 4);
    sysblock.write(0x005F6900, 1, 4);
    EXPECT_EQ(sysblock.read(0x005F67FC, 4), 0u);
}

}  // namespace
}  // namespace orvex::holly
