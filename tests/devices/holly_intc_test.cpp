#include "devices/holly_intc.h"

#include <gtest/gtest.h>

namespace orvex::holly {
namespace {

using sh4::Irq::Irl2;
using sh4::Irq::Irl4;
using sh4::Irq::Irl6;

struct HollyIntcTest : ::testing::Test {
    sh4::Intc sh4;
    Intc intc{sh4};

    u32 read(u32 address) { return intc.read(address, 4); }
    void write(u32 address, u32 value) { intc.write(address, value, 4); }
};

TEST_F(HollyIntcTest, RaiseLatchesStatusBitByNumber) {
    struct Case {
        u32 number;
        u32 address;
        u32 bit;
    };
    const Case cases[] = {
        {0, Intc::kIstnrm, 0},   {12, Intc::kIstnrm, 12}, {21, Intc::kIstnrm, 21},
        {29, Intc::kIstnrm, 29}, {32, Intc::kIstext, 0},  {33, Intc::kIstext, 1},
        {63, Intc::kIstext, 31}, {64, Intc::kIsterr, 0},  {79, Intc::kIsterr, 15},
        {95, Intc::kIsterr, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        sh4::Intc sh4;
        Intc intc(sh4);
        const Irq n = static_cast<Irq>(c.number);
        intc.raise(n);
        EXPECT_TRUE(intc.raised(n));
        EXPECT_EQ(intc.read(c.address, 4) & (1u << c.bit), 1u << c.bit);
        // With no mask set, nothing reaches the SH-4.
        EXPECT_EQ(sh4.state.pending, 0u);
        intc.clear(n);
        EXPECT_FALSE(intc.raised(n));
    }
}

TEST_F(HollyIntcTest, NumbersPastErrorWordAreIgnored) {
    intc.raise(static_cast<Irq>(96));
    intc.raise(static_cast<Irq>(200));
    EXPECT_EQ(intc.state.istnrm | intc.state.istext | intc.state.isterr, 0u);
    EXPECT_FALSE(intc.raised(static_cast<Irq>(96)));
}

TEST_F(HollyIntcTest, MapleEndOnLevel6ClearedByGuestWrite) {
    write(Intc::kIml6nrm, 1u << 12);
    intc.raise(Irq::MapleDmaEnd);
    EXPECT_TRUE(sh4.is_pending(Irl6));
    EXPECT_FALSE(sh4.is_pending(Irl4));
    write(Intc::kIstnrm, 0x1000);
    EXPECT_FALSE(intc.raised(Irq::MapleDmaEnd));
    EXPECT_FALSE(sh4.is_pending(Irl6));
}

TEST_F(HollyIntcTest, ExternalStatusIsClearedOnlyAtTheSource) {
    intc.raise(Irq::Aica);
    EXPECT_EQ(read(Intc::kIstext), 2u);
    EXPECT_EQ(read(Intc::kIstnrm), 0x40000000u);
    write(Intc::kIstext, 0xFFFFFFFF);
    EXPECT_EQ(read(Intc::kIstext), 2u);
    intc.clear(Irq::Aica);
    EXPECT_EQ(read(Intc::kIstext), 0u);
    EXPECT_EQ(read(Intc::kIstnrm), 0u);
}

TEST_F(HollyIntcTest, ErrorStatusSummaryAndClear) {
    intc.raise(Irq::G2DmaIllegalAddress);
    EXPECT_EQ(read(Intc::kIstnrm), 0x80000000u);
    EXPECT_EQ(read(Intc::kIsterr), 0x8000u);
    write(Intc::kIsterr, 0x8000);
    EXPECT_EQ(read(Intc::kIsterr), 0u);
    EXPECT_EQ(read(Intc::kIstnrm), 0u);
}

TEST_F(HollyIntcTest, NormalStatusHidesItsTopBits) {
    intc.raise(static_cast<Irq>(30));
    intc.raise(static_cast<Irq>(31));
    EXPECT_EQ(read(Intc::kIstnrm), 0u);
    EXPECT_EQ(intc.state.istnrm, 0xC0000000u);
    intc.raise(Irq::VblankIn);
    EXPECT_EQ(read(Intc::kIstnrm), 0x8u);
}

TEST_F(HollyIntcTest, StatusWriteClearsOnlyWrittenOnes) {
    intc.raise(Irq::VblankIn);
    intc.raise(Irq::VblankOut);
    intc.raise(Irq::Hblank);
    write(Intc::kIstnrm, 0x10);
    EXPECT_EQ(read(Intc::kIstnrm), 0x28u);
}

TEST_F(HollyIntcTest, MaskWriteOverLatchedBitAssertsAtOnce) {
    intc.raise(Irq::VblankIn);
    EXPECT_FALSE(sh4.is_pending(Irl4));
    write(Intc::kIml4nrm, 0x8);
    EXPECT_TRUE(sh4.is_pending(Irl4));
    write(Intc::kIml4nrm, 0);
    EXPECT_FALSE(sh4.is_pending(Irl4));
}

// Each mask register routes its own status word to its own level.
TEST_F(HollyIntcTest, NineMasksRouteToThreeLevels) {
    struct Case {
        u32 mask_address;
        Irq source;
        sh4::Irq level;
    };
    const Case cases[] = {
        {0x005F6910, Irq::Hblank, Irl2},   {0x005F6914, Irq::Aica, Irl2},
        {0x005F6918, Irq::G2DmaIllegalAddress, Irl2},
        {0x005F6920, Irq::Hblank, Irl4},   {0x005F6924, Irq::Aica, Irl4},
        {0x005F6928, Irq::G2DmaIllegalAddress, Irl4},
        {0x005F6930, Irq::Hblank, Irl6},   {0x005F6934, Irq::Aica, Irl6},
        {0x005F6938, Irq::G2DmaIllegalAddress, Irl6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask_address);
        sh4::Intc sh4;
        Intc intc(sh4);
        intc.write(c.mask_address, 0xFFFFFFFF, 4);
        EXPECT_EQ(intc.read(c.mask_address, 4), 0xFFFFFFFFu);
        intc.raise(c.source);
        EXPECT_EQ(sh4.state.pending, 1u << static_cast<u32>(c.level));
    }
}

TEST_F(HollyIntcTest, BitOnSeveralLevelsAssertsAllAndSh4TakesHighest) {
    write(Intc::kIml2nrm, 1u << 14);
    write(Intc::kIml6nrm, 1u << 14);
    intc.raise(Irq::G1DmaEnd);
    EXPECT_TRUE(sh4.is_pending(Irl2));
    EXPECT_TRUE(sh4.is_pending(Irl6));
    EXPECT_FALSE(sh4.is_pending(Irl4));
    EXPECT_EQ(sh4.select(0)->source, Irl6);
}

TEST_F(HollyIntcTest, GapsReadZeroAndIgnoreWrites) {
    intc.raise(Irq::VblankIn);
    sh4.set_pending(Irl6, true);  // a gap write must not recompute
    for (u32 a : {0x005F690Cu, 0x005F691Cu, 0x005F692Cu, 0x005F693Cu}) {
        write(a, 0xFFFFFFFF);
        EXPECT_EQ(read(a), 0u);
    }
    EXPECT_TRUE(sh4.is_pending(Irl6));
    write(Intc::kIstext, 0);  // the external status write does recompute
    EXPECT_FALSE(sh4.is_pending(Irl6));
}

TEST_F(HollyIntcTest, ResetClearsRegistersAndLevels) {
    write(Intc::kIml6nrm, 0xFFFFFFFF);
    intc.raise(Irq::MapleDmaEnd);
    EXPECT_TRUE(sh4.is_pending(Irl6));
    intc.reset();
    EXPECT_FALSE(sh4.is_pending(Irl6));
    EXPECT_EQ(read(Intc::kIml6nrm), 0u);
    EXPECT_EQ(read(Intc::kIstnrm), 0u);
}

}  // namespace
}  // namespace orvex::holly
