#include "port/cart/g1_dma.h"

#include <gtest/gtest.h>

#include <vector>

#include "port/cart/cart.h"
#include "port/cart/rom_image.h"

namespace {

using orvex::holly::Irq;
using tavun::G1Dma;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

// Delivers bytes i & 0xFF (plus a salt) for stream position i until `available` runs out.
class PatternSource : public tavun::DmaSource {
public:
    void dma_begin(u32 dest, u32 len) override {
        begins.push_back({dest, len});
        position = 0;
    }
    u32 dma_read(std::uint8_t* buffer, u32 max) override {
        u32 n = std::min(max, available - std::min(available, position));
        for (u32 i = 0; i < n; ++i) buffer[i] = byte_at(position + i);
        position += n;
        return n;
    }
    static std::uint8_t byte_at(u32 i) { return static_cast<std::uint8_t>(i * 7 + 1); }

    std::vector<std::pair<u32, u32>> begins;
    u32 position = 0;
    u32 available = ~0u;
};

class G1DmaTest : public ::testing::Test {
protected:
    static constexpr u32 kRam = 0x0C010000;

    G1DmaTest() {
        memory.map_mmio(G1Dma::kBase, G1Dma::kEnd, &g1);
        for (u32 i = 0; i < 0x1000; i += 4) memory.write32(kRam + i, 0xEEEEEEEE);
    }
    u32 reg(u32 offset) { return memory.read32(0xA0000000 | (G1Dma::kBase + offset)); }
    void set(u32 offset, u32 value) { memory.write32(0xA0000000 | (G1Dma::kBase + offset), value); }
    void begin(u32 dest, u32 length) {
        set(G1Dma::kDest, dest);
        set(G1Dma::kLength, length);
        set(G1Dma::kEnable, 1);
        set(G1Dma::kStart, 1);
    }
    void run_for(u64 cycles) { scheduler.advance_to(scheduler.now + cycles); }
    bool ended() const { return intc.raised(Irq::G1DmaEnd); }
    bool copied(u32 dest, u32 count) {
        for (u32 i = 0; i < count; ++i)
            if (memory.read8(dest + i) != PatternSource::byte_at(i)) return false;
        return true;
    }

    orvex::sched::Scheduler scheduler;
    orvex::sh4::Intc sh4_intc;
    orvex::holly::Intc intc{sh4_intc};
    orvex::mem::DcMemory memory;
    PatternSource source;
    G1Dma g1{scheduler, intc, memory, &source};
};

TEST_F(G1DmaTest, RegistersMaskAndIgnoreWhatTheyShould) {
    EXPECT_EQ(scheduler.events[g1.state.event].name, "g1dma");
    set(G1Dma::kDest, 0xFFFFFFFF);
    set(G1Dma::kLength, 0xFFFFFFFF);
    set(G1Dma::kDirection, 0xFFFFFFFF);
    set(G1Dma::kCurrent, 0x1234);
    set(G1Dma::kDone, 0x1234);
    set(0x40, 0xCAFEF00D);
    EXPECT_EQ(reg(G1Dma::kDest), 0x1FFFFFE0u);
    EXPECT_EQ(reg(G1Dma::kLength), 0x01FFFFFFu);
    EXPECT_EQ(reg(G1Dma::kDirection), 1u);
    EXPECT_EQ(reg(G1Dma::kCurrent), 0u);
    EXPECT_EQ(reg(G1Dma::kDone), 0u);
    EXPECT_EQ(reg(0x40), 0xCAFEF00Du);
    EXPECT_EQ(g1.read(G1Dma::kBase + 0x42, 2), 0xCAFEF00Du);  // the whole word, whatever the size
}

TEST_F(G1DmaTest, OneByteMovesOneWholeUnitAfterItsTime) {
    begin(kRam, 1);
    EXPECT_EQ(reg(G1Dma::kStart), 1u);
    EXPECT_EQ(source.begins, (std::vector<std::pair<u32, u32>>{{kRam, 1}}));
    run_for(26);
    EXPECT_FALSE(ended());
    EXPECT_EQ(memory.read32(kRam), 0xEEEEEEEEu);
    run_for(1);
    EXPECT_TRUE(ended());
    EXPECT_TRUE(copied(kRam, 32));
    EXPECT_EQ(memory.read32(kRam + 32), 0xEEEEEEEEu);
    EXPECT_EQ(reg(G1Dma::kDone), 32u);
    EXPECT_EQ(reg(G1Dma::kCurrent), kRam + 32);
    EXPECT_EQ(reg(G1Dma::kStart), 0u);
    EXPECT_EQ(g1.state.bytes, 32u);
    EXPECT_EQ(g1.state.starts, 1u);
}

TEST_F(G1DmaTest, LongTransferArrivesInTimedSteps) {
    begin(kRam, 3000);
    const struct {
        u64 wait;
        u32 done;
    } steps[] = {{1024 * 27, 1024}, {1024 * 27, 2048}, {952 * 27, 3008}};
    u32 before = 0;
    for (const auto& step : steps) {
        run_for(step.wait - 1);
        EXPECT_EQ(reg(G1Dma::kDone), before);
        before = step.done;
        run_for(1);
        EXPECT_EQ(reg(G1Dma::kDone), step.done);
        EXPECT_EQ(reg(G1Dma::kCurrent), kRam + step.done);
        EXPECT_EQ(ended(), step.done == 3008);
    }
    EXPECT_TRUE(copied(kRam, 3008));
    EXPECT_EQ(memory.read32(kRam + 3008), 0xEEEEEEEEu);
    EXPECT_EQ(reg(G1Dma::kStart), 0u);
}

TEST_F(G1DmaTest, ClearingEnableAbortsWithoutInterrupt) {
    begin(kRam, 3000);
    run_for(1024 * 27);
    set(G1Dma::kEnable, 0);
    EXPECT_EQ(reg(G1Dma::kStart), 0u);
    EXPECT_EQ(g1.state.aborts, 1u);
    run_for(100000);
    EXPECT_FALSE(ended());
    EXPECT_EQ(reg(G1Dma::kDone), 1024u);
    EXPECT_TRUE(copied(kRam, 1024));  // what arrived stays
}

TEST_F(G1DmaTest, StartsWhileDisabledOrBusyChangeNothing) {
    set(G1Dma::kDest, kRam);
    set(G1Dma::kLength, 64);
    set(G1Dma::kStart, 1);
    EXPECT_EQ(g1.state.refused, 1u);
    EXPECT_EQ(reg(G1Dma::kStart), 0u);
    EXPECT_TRUE(source.begins.empty());

    set(G1Dma::kEnable, 1);
    set(G1Dma::kStart, 1);
    set(G1Dma::kStart, 1);
    EXPECT_EQ(source.begins.size(), 1u);
    set(G1Dma::kStart, 0);  // bit 0 clear: not a start, and the busy bit is not stored
    EXPECT_EQ(reg(G1Dma::kStart), 1u);
    run_for(64 * 27);
    EXPECT_TRUE(ended());
}

TEST_F(G1DmaTest, DrySourcePadsWithZeroWords) {
    source.available = 40;
    begin(kRam, 100);
    run_for(100 * 27);
    EXPECT_TRUE(ended());
    EXPECT_TRUE(copied(kRam, 40));
    for (u32 i = 40; i < 128; i += 4) EXPECT_EQ(memory.read32(kRam + i), 0u) << i;
    EXPECT_EQ(memory.read32(kRam + 128), 0xEEEEEEEEu);
    EXPECT_EQ(g1.state.bytes, 40u);
}

TEST_F(G1DmaTest, WithoutASourceItEndsAtOnce) {
    G1Dma bare{scheduler, intc, memory, nullptr};
    bare.write(G1Dma::kBase + G1Dma::kDest, kRam, 4);
    bare.write(G1Dma::kBase + G1Dma::kLength, 100, 4);
    bare.write(G1Dma::kBase + G1Dma::kEnable, 1, 4);
    bare.write(G1Dma::kBase + G1Dma::kStart, 1, 4);
    EXPECT_TRUE(ended());
    EXPECT_EQ(bare.read(G1Dma::kBase + G1Dma::kStart, 4), 0u);
    EXPECT_EQ(bare.read(G1Dma::kBase + G1Dma::kCurrent, 4), kRam + 100);
    EXPECT_EQ(bare.read(G1Dma::kBase + G1Dma::kDone, 4), 100u);
    EXPECT_EQ(memory.read32(kRam), 0xEEEEEEEEu);
    EXPECT_EQ(bare.state.starts, 0u);
}

TEST_F(G1DmaTest, CopiesFromTheCartridge) {
    std::vector<std::uint8_t> program(0x2000);
    for (u32 i = 0; i < program.size(); ++i) program[i] = static_cast<std::uint8_t>(i ^ (i >> 8));
    program[0x58] = 0x00;
    program[0x59] = 0x10;  // mask ROM at 0x1000
    program[0x5A] = program[0x5B] = 0;
    tavun::SegmentRomImage image(0x2000);
    image.add(0, program.data(), 0x2000, "program");
    tavun::AwCart cart(image, nullptr);
    G1Dma engine{scheduler, intc, memory, &cart};

    cart.write(0x005F7004, 0, 4);
    cart.write(0x005F7000, 0x100, 4);  // byte 0x200
    engine.write(G1Dma::kBase + G1Dma::kDest, kRam, 4);
    engine.write(G1Dma::kBase + G1Dma::kLength, 0x400, 4);
    engine.write(G1Dma::kBase + G1Dma::kEnable, 1, 4);
    engine.write(G1Dma::kBase + G1Dma::kStart, 1, 4);
    run_for(0x400 * 27);
    EXPECT_TRUE(ended());
    for (u32 i = 0; i < 0x400; ++i) ASSERT_EQ(memory.read8(kRam + i), program[0x200 + i]) << i;
    EXPECT_EQ(cart.dmas, 1u);
    EXPECT_EQ(cart.bytes, 0x400u);
}

}  // namespace
