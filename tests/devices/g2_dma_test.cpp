#include "devices/g2_dma.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace orvex::holly {
namespace {

constexpr u32 reg(u32 n, u32 offset) { return G2Dma::channel_register(n, offset); }

struct G2DmaTest : ::testing::Test {
    sched::Scheduler scheduler;
    sh4::Intc sh4_intc;
    Intc intc{sh4_intc};
    mem::DcMemory memory;
    G2Dma g2{scheduler, intc, memory};

    G2DmaTest() {
        memory.map_mmio(G2Dma::kBase, G2Dma::kEnd, &g2);
        for (u32 i = 0; i < 128; ++i) write(0x0C010000 + 4 * i, 0x5A000000 + i);
    }
    u32 read(u32 address) { return memory.read32(address); }
    void write(u32 address, u32 value) { memory.write32(address, value); }
    void program(u32 n, u32 g2_address, u32 system, u32 len, u32 dir = 0) {
        write(reg(n, G2Dma::kStag), g2_address);
        write(reg(n, G2Dma::kStar), system);
        write(reg(n, G2Dma::kLen), len);
        write(reg(n, G2Dma::kDir), dir);
        write(reg(n, G2Dma::kEn), 1);
    }
    bool idle(u32 n) { return read(reg(n, G2Dma::kSusp)) & 0x10; }
};

TEST_F(G2DmaTest, PowerOnAndWriteMasks) {
    for (u32 n = 0; n < 4; ++n) {
        EXPECT_EQ(scheduler.events[g2.event(n)].name, "g2dma");
        EXPECT_EQ(read(reg(n, G2Dma::kSusp)), 0x10u);
    }
    EXPECT_EQ(read(G2Dma::kG2Id), 0x12u);
    write(G2Dma::kG2Id, 0);
    EXPECT_EQ(read(G2Dma::kG2Id), 0x12u);
    write(0x005F7890, 0xABCD);
    EXPECT_EQ(read(0x005F7890), 0xABCDu);

    struct Case {
        u32 offset;
        u32 after_all_ones;
    };
    const Case cases[] = {
        {G2Dma::kStag, 0x1FFFFFE0}, {G2Dma::kStar, 0x1FFFFFE0}, {G2Dma::kLen, 0x9FFFFFFF},
        {G2Dma::kDir, 1},           {G2Dma::kTsel, 1},          {G2Dma::kEn, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        write(reg(2, c.offset), 0xFFFFFFFF);
        EXPECT_EQ(read(reg(2, c.offset)), c.after_all_ones);
    }
    write(reg(1, G2Dma::kSusp), 0);
    EXPECT_EQ(read(reg(1, G2Dma::kSusp)), 0x10u);
    write(reg(1, G2Dma::kSusp), 0xFFFFFFFF);
    EXPECT_EQ(read(reg(1, G2Dma::kSusp)), 0x11u);
}

TEST_F(G2DmaTest, LongTransferEndsFourCyclesPerByteLater) {
    program(0, 0x00800000, 0x0C010000, 0x80000100);
    scheduler.advance_to(1000);
    write(reg(0, G2Dma::kSt), 1);
    for (u32 i = 0; i < 64; ++i) EXPECT_EQ(read(0x00800000 + 4 * i), 0x5A000000 + i);
    EXPECT_EQ(read(0x00800100), 0u);
    EXPECT_EQ(read(reg(0, G2Dma::kSt)), 1u);
    EXPECT_FALSE(idle(0));
    scheduler.advance_to(1000 + 1023);
    EXPECT_EQ(read(reg(0, G2Dma::kSt)), 1u);
    EXPECT_FALSE(intc.raised(Irq::G2DmaEnd0));

    scheduler.advance_to(1000 + 1024);
    EXPECT_EQ(read(reg(0, G2Dma::kStag)), 0x00800100u);
    EXPECT_EQ(read(reg(0, G2Dma::kStar)), 0x0C010100u);
    EXPECT_EQ(read(reg(0, G2Dma::kLen)), 0u);
    EXPECT_EQ(read(reg(0, G2Dma::kSt)), 0u);
    EXPECT_EQ(read(reg(0, G2Dma::kEn)), 0u);  // stop bit was set
    EXPECT_TRUE(idle(0));
    EXPECT_TRUE(intc.raised(Irq::G2DmaEnd0));
    EXPECT_EQ(g2.state.transfers, 1u);
    EXPECT_EQ(g2.state.bytes, 256u);
    EXPECT_EQ(g2.state.sound_bytes, 256u);
}

TEST_F(G2DmaTest, EndTimingAroundThe128ByteThreshold) {
    struct Case {
        u32 len;
        u64 end_after;  // 0 = inside the start write
    };
    const Case cases[] = {{4, 0}, {64, 0}, {124, 0}, {128, 0}, {129, 516}, {132, 528}, {160, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.len);
        intc.state = {};
        const u64 t0 = scheduler.now;
        program(1, 0x00810000, 0x0C010000, c.len);
        write(reg(1, G2Dma::kSt), 1);
        if (c.end_after == 0) {
            EXPECT_TRUE(intc.raised(Irq::G2DmaEnd1));
            EXPECT_TRUE(idle(1));
        } else {
            EXPECT_FALSE(intc.raised(Irq::G2DmaEnd1));
            scheduler.advance_to(t0 + c.end_after - 1);
            EXPECT_FALSE(intc.raised(Irq::G2DmaEnd1));
            EXPECT_EQ(read(reg(1, G2Dma::kSt)), 1u);
            scheduler.advance_to(t0 + c.end_after);
            EXPECT_TRUE(intc.raised(Irq::G2DmaEnd1));
        }
        EXPECT_EQ(read(reg(1, G2Dma::kSt)), 0u);
        EXPECT_EQ(read(reg(1, G2Dma::kEn)), 1u);  // no stop bit: the channel stays enabled
        EXPECT_EQ(read(reg(1, G2Dma::kStag)), 0x00810000 + c.len);
        scheduler.advance_to(scheduler.now + 10);
    }
}

TEST_F(G2DmaTest, StartWhileBusyIsIgnored) {
    program(2, 0x00800000, 0x0C010000, 0x200);
    write(reg(2, G2Dma::kSt), 1);
    write(reg(2, G2Dma::kSt), 1);
    EXPECT_EQ(g2.state.transfers, 1u);
    scheduler.advance_to(4 * 0x200);
    EXPECT_TRUE(intc.raised(Irq::G2DmaEnd2));
    EXPECT_EQ(g2.state.refused, 0u);
}

TEST_F(G2DmaTest, DisabledChannelDoesNothing) {
    program(0, 0x00800000, 0x0C010000, 0x20);
    write(reg(0, G2Dma::kEn), 0);
    write(reg(0, G2Dma::kSt), 1);
    EXPECT_EQ(g2.state.transfers + g2.state.refused, 0u);
    EXPECT_EQ(intc.state.istnrm | intc.state.isterr, 0u);
    EXPECT_EQ(read(0x00800000), 0u);
}

TEST_F(G2DmaTest, RefusedStartsRaiseTheErrorInterrupt) {
    struct Case {
        const char* what;
        u32 g2_address;
        u32 system;
        u32 len;
    };
    const Case cases[] = {
        {"zero length", 0x00800000, 0x0C010000, 0},
        {"zero length with stop bit", 0x00800000, 0x0C010000, 0x80000000},
        {"system side in area 0", 0x00800000, 0x00200000, 0x20},
        {"system side in area 5", 0x00800000, 0x14000000, 0x20},
        {"G2 side in area 4", 0x10000000, 0x0C010000, 0x20},
    };
    u64 refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        intc.state = {};
        program(3, c.g2_address, c.system, c.len);
        write(reg(3, G2Dma::kSt), 1);
        EXPECT_EQ(g2.state.refused, ++refused);
        EXPECT_TRUE(intc.raised(Irq::G2DmaIllegalAddress));
        EXPECT_FALSE(intc.raised(Irq::G2DmaEnd3));
        EXPECT_EQ(read(reg(3, G2Dma::kEn)), 0u);
        EXPECT_EQ(read(reg(3, G2Dma::kSt)), 0u);
    }
    EXPECT_EQ(g2.state.transfers, 0u);
    EXPECT_EQ(read(0x00800000), 0u);
}

TEST_F(G2DmaTest, SoundToSystemAndEachChannelsInterrupt) {
    for (u32 i = 0; i < 8; ++i) write(0x00820000 + 4 * i, 0x77000000 + i);
    const Irq ends[] = {Irq::G2DmaEnd0, Irq::G2DmaEnd1, Irq::G2DmaEnd2, Irq::G2DmaEnd3};
    for (u32 n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        intc.state = {};
        const u32 dst = 0x0C030000 + 0x100 * n;
        program(n, 0x00820000, dst, 32, 1);
        write(reg(n, G2Dma::kSt), 1);
        for (u32 i = 0; i < 8; ++i) EXPECT_EQ(read(dst + 4 * i), 0x77000000 + i);
        for (u32 m = 0; m < 4; ++m) EXPECT_EQ(intc.raised(ends[m]), m == n);
    }
    EXPECT_EQ(g2.state.bytes, 128u);
    EXPECT_EQ(g2.state.sound_bytes, 0u);
}

TEST(G2DmaTrace, PrintsTransfersWhenAsked) {
    ::setenv("TAVUN_G2DMA_TRACE", "", 1);
    sched::Scheduler scheduler;
    sh4::Intc sh4_intc;
    Intc intc{sh4_intc};
    mem::DcMemory memory;
    G2Dma g2{scheduler, intc, memory};
    ::unsetenv("TAVUN_G2DMA_TRACE");
    memory.map_mmio(G2Dma::kBase, G2Dma::kEnd, &g2);
    memory.write32(0x0C010000, 0x04030201);
    auto start = [&](u32 len) {
        memory.write32(reg(1, G2Dma::kStag), 0x00800000);
        memory.write32(reg(1, G2Dma::kStar), 0x0C010000);
        memory.write32(reg(1, G2Dma::kLen), len);
        memory.write32(reg(1, G2Dma::kEn), 1);
        memory.write32(reg(1, G2Dma::kSt), 1);
    };
    ::testing::internal::CaptureStderr();
    start(4);
    start(0x100);
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out,
              "g2dma ch=1 src=0c010000 dst=00800000 len=4\n"
              "g2dma ch=1 bytes=01020304\n"
              "g2dma ch=1 src=0c010000 dst=00800000 len=256\n");
}

}  // namespace
}  // namespace orvex::holly
