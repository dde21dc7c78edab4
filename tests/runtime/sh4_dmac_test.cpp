#include "runtime/sh4_dmac.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvex::sh4 {
namespace {

constexpr u32 sar(u32 n) { return 0xFFA00000 + 16 * n; }
constexpr u32 dar(u32 n) { return 0xFFA00004 + 16 * n; }
constexpr u32 dmatcr(u32 n) { return 0xFFA00008 + 16 * n; }
constexpr u32 chcr(u32 n) { return 0xFFA0000C + 16 * n; }
constexpr u32 kDmaor = 0xFFA00040;

constexpr u32 kDe = 1, kTe = 2, kIe = 4;
constexpr u32 ts(u32 v) { return v << 4; }
constexpr u32 kAuto = 4u << 8;
constexpr u32 kSrcInc = 1u << 12, kSrcDec = 2u << 12;
constexpr u32 kDstInc = 1u << 14;

// A device that logs the size of every store it sees.
struct SizeLog : mem::MmioHandler {
    std::vector<u32> sizes;
    std::vector<u32> addresses;
    u32 read(u32, u32) override { return 0; }
    void write(u32 address, u32, u32 size) override {
        sizes.push_back(size);
        addresses.push_back(address);
    }
};

struct DmacTest : ::testing::Test {
    mem::DcMemory memory;
    Dmac dmac{memory};
    SizeLog device;

    DmacTest() {
        memory.map_p4(Dmac::kBase, Dmac::kEnd, &dmac);
        memory.map_mmio(0x00600000, 0x00601000, &device);
        for (u32 i = 0; i < 256; ++i) memory.write8(0x0C001000 + i, static_cast<u8>(i + 1));
    }
    u32 read(u32 address) { return memory.read32(address); }
    void write(u32 address, u32 value) { memory.write32(address, value); }
    void program(u32 n, u32 src, u32 dst, u32 count) {
        write(sar(n), src);
        write(dar(n), dst);
        write(dmatcr(n), count);
    }
};

TEST_F(DmacTest, AutoRequestCopiesWordsAndEnds) {
    write(kDmaor, 1);
    program(1, 0x0C001000, 0x0C002000, 2);
    write(chcr(1), kDe | kAuto | ts(3) | kSrcInc | kDstInc);
    EXPECT_EQ(read(0x0C002000), read(0x0C001000));
    EXPECT_EQ(read(0x0C002004), read(0x0C001004));
    EXPECT_EQ(read(0x0C002008), 0u);
    EXPECT_EQ(read(sar(1)), 0x0C001008u);
    EXPECT_EQ(read(dar(1)), 0x0C002008u);
    EXPECT_EQ(read(dmatcr(1)), 0u);
    EXPECT_EQ(read(chcr(1)) & kTe, kTe);
    EXPECT_EQ(dmac.transfers(), 1u);
}

TEST_F(DmacTest, NoTransferWithoutMasterEnableOrWithTeKept) {
    program(0, 0x0C001000, 0x0C002000, 2);
    const u32 value = kDe | kAuto | ts(3) | kSrcInc | kDstInc;
    write(chcr(0), value);
    EXPECT_EQ(read(chcr(0)), value);
    EXPECT_EQ(read(0x0C002000), 0u);
    EXPECT_EQ(dmac.transfers(), 0u);

    // TE already set and written as 1: it survives and blocks the start.
    write(kDmaor, 1);
    dmac.state.channel[0].chcr |= kTe;
    write(chcr(0), value | kTe);
    EXPECT_EQ(dmac.transfers(), 0u);
    EXPECT_EQ(read(dmatcr(0)), 2u);
    // Writing TE as 0 clears it and starts the transfer.
    write(chcr(0), value);
    EXPECT_EQ(dmac.transfers(), 1u);
    EXPECT_EQ(read(0x0C002004), read(0x0C001004));
}

TEST_F(DmacTest, UnitSizesUseMatchingAccesses) {
    struct Case {
        u32 ts;
        u32 units;
        std::vector<u32> sizes;
        u32 src_advance;
    };
    const Case cases[] = {
        {1, 3, {1, 1, 1}, 3},
        {2, 2, {2, 2}, 4},
        {3, 1, {4}, 4},
        {0, 1, {4, 4}, 8},
        {4, 1, {4, 4, 4, 4, 4, 4, 4, 4}, 32},
    };
    write(kDmaor, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ts);
        device.sizes.clear();
        program(2, 0x0C001000, 0x00600000, c.units);
        write(chcr(2), kDe | kAuto | ts(c.ts) | kSrcInc);  // destination fixed
        EXPECT_EQ(device.sizes, c.sizes);
        EXPECT_EQ(read(sar(2)), 0x0C001000 + c.src_advance);
        EXPECT_EQ(read(dar(2)), 0x00600000u);
        write(chcr(2), 0);
    }
}

TEST_F(DmacTest, DecrementingSourceAndTs5DoesNothing) {
    write(kDmaor, 1);
    program(3, 0x0C001010, 0x0C002000, 2);
    write(chcr(3), kDe | kAuto | ts(3) | kSrcDec | kDstInc);
    EXPECT_EQ(read(0x0C002000), read(0x0C001010));
    EXPECT_EQ(read(0x0C002004), read(0x0C00100C));
    EXPECT_EQ(read(sar(3)), 0x0C001008u);

    program(3, 0x0C001000, 0x0C003000, 4);
    const u32 value = kDe | kAuto | ts(5) | kSrcInc | kDstInc;
    write(chcr(3), value);
    EXPECT_EQ(read(chcr(3)), value & 0xFF0AFFF5);
    EXPECT_EQ(read(sar(3)), 0x0C001000u);
    EXPECT_EQ(read(dar(3)), 0x0C003000u);
    EXPECT_EQ(read(dmatcr(3)), 4u);
    EXPECT_EQ(read(0x0C003000), 0u);
    EXPECT_EQ(dmac.transfers(), 1u);
}

TEST_F(DmacTest, RegisterMasks) {
    write(dmatcr(0), 0x12345678);
    EXPECT_EQ(read(dmatcr(0)), 0x00345678u);
    write(chcr(0), 0xFFFFFFFF & ~kDe);
    EXPECT_EQ(read(chcr(0)), 0xFF0FFFF5u & ~kDe);
    write(chcr(2), 0xFFFFFFFF & ~kDe);
    EXPECT_EQ(read(chcr(2)), 0xFF0AFFF5u & ~kDe);

    write(kDmaor, 0xFFFFFFFF);
    EXPECT_EQ(read(kDmaor), 0xFFFF8201u);  // NMIF and AE cannot be set by a write
    dmac.state.dmaor |= 6;
    write(kDmaor, 0xFFFFFFFF);
    EXPECT_EQ(read(kDmaor), 0xFFFF8207u);
    write(kDmaor, 0);
    EXPECT_EQ(read(kDmaor), 0u);

    EXPECT_EQ(read(0xFFA00044), 0u);  // past the window: not mapped
}

TEST_F(DmacTest, CompleteCallsOnEndOnlyWithIe) {
    std::vector<u32> ended;
    dmac.on_end = [&](u32 n) { ended.push_back(n); };
    write(chcr(2), kIe);
    write(dmatcr(2), 10);
    dmac.complete(6);  // channel 6 AND 3
    EXPECT_EQ(ended, std::vector<u32>{2});
    EXPECT_EQ(read(chcr(2)), kIe | kTe);
    EXPECT_EQ(read(dmatcr(2)), 0u);
    dmac.complete(1);
    EXPECT_EQ(ended.size(), 1u);

    dmac.reset();
    EXPECT_EQ(read(chcr(2)), 0u);
    EXPECT_TRUE(dmac.on_end);
}

TEST_F(DmacTest, CopyIsAHostStore) {
    std::vector<u32> pcs;
    struct PcLog : mem::MmioHandler {
        mem::DcMemory* m;
        std::vector<u32>* pcs;
        u32 read(u32, u32) override { return 0; }
        void write(u32, u32, u32) override { pcs->push_back(m->store_pc); }
    } log;
    log.m = &memory;
    log.pcs = &pcs;
    memory.map_mmio(0x00700000, 0x00701000, &log);
    write(kDmaor, 1);
    program(0, 0x0C001000, 0x00700000, 1);
    memory.write32_at(0x8C001234, chcr(0), kDe | kAuto | ts(3));
    EXPECT_EQ(pcs, std::vector<u32>{0});
    EXPECT_EQ(memory.store_pc, 0u);
}

}  // namespace
}  // namespace orvex::sh4
