#include "devices/pvr_core.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/devices/ta_params.h"

namespace orvex::pvr {
namespace {

using holly::Irq;

struct PvrCoreTest : ::testing::Test {
    sched::Scheduler scheduler;
    sh4::Intc sh4_intc;
    holly::Intc intc{sh4_intc};
    Spg spg{scheduler, intc};
    mem::DcMemory memory;
    Core core{scheduler, intc, spg, memory};

    PvrCoreTest() {
        memory.map_mmio(Core::kRegBase, Core::kRegEnd, &core);
        memory.map_mmio(Core::kFifoBase, Core::kFifoEnd, &core);
    }
    u32 read(u32 address) { return memory.read32(address); }
    void write(u32 address, u32 value) { memory.write32(address, value); }
    void burst(u32 address, const u32* words) { core.write_burst(address, words); }
    void feed(const test::Params& p, u32 address = 0x10000000) {
        for (size_t i = 0; i < p.words.size(); i += 8) burst(address, &p.words[i]);
    }
    bool render_done_raised() const {
        return intc.raised(Irq::RenderDoneVideo) && intc.raised(Irq::RenderDoneIsp) &&
               intc.raised(Irq::RenderDoneTsp);
    }
    // Texture memory through the 64-bit view.
    u32 texture(u32 offset) { return memory.read32(0x04000000 + offset); }
};

TEST_F(PvrCoreTest, PowerOnAndReads) {
    EXPECT_EQ(scheduler.events[core.render_event()].name, "pvr-render");
    EXPECT_EQ(read(Core::kId), 0x17FD11DBu);
    EXPECT_EQ(read(Core::kRevision), 0x11u);
    EXPECT_EQ(read(Core::kSoftReset), 7u);
    EXPECT_EQ(read(Core::kStartRender), 0u);
    EXPECT_EQ(read(Spg::kHblankInt), spg.read(Spg::kHblankInt, 4));
    EXPECT_NE(read(Spg::kHblankInt), 0u);
    EXPECT_EQ(read(0x10000000), 0u);
    EXPECT_EQ(read(0x11000000), 0u);
    write(Core::kId, 0);
    write(Core::kRevision, 0);
    EXPECT_EQ(read(Core::kId), 0x17FD11DBu);
    EXPECT_EQ(read(Core::kRevision), 0x11u);
}

TEST_F(PvrCoreTest, RegisterWriteMasksAndCounters) {
    write(Core::kFbRSof1, 0xFFFFFFFF);
    write(Core::kFbRSof2, 0xFFFFFFFF);
    write(Core::kFbWSof1, 0xFFFFFFFF);
    write(Core::kFbWSof2, 0xFFFFFFFF);
    EXPECT_EQ(read(Core::kFbRSof1), 0x00FFFFFCu);
    EXPECT_EQ(read(Core::kFbRSof2), 0x00FFFFFCu);
    EXPECT_EQ(read(Core::kFbWSof1), 0x01FFFFFCu);
    EXPECT_EQ(read(Core::kFbWSof2), 0x01FFFFFCu);
    EXPECT_EQ(core.state.frame_swaps, 1u);
    write(Core::kPalette + 4 * 7, 0x1234);
    EXPECT_EQ(core.state.regs[(Core::kPalette - Core::kRegBase) / 4 + 7], 0x1234u);
    write(Spg::kVblankInt, 0x00200100);
    EXPECT_EQ(spg.state.vblank_int, 0x00200100u);
    write(Core::kTaListInit, 0x80000000);
    EXPECT_EQ(read(Core::kTaListInit), 0u);  // nothing stored
}

TEST_F(PvrCoreTest, FbRCtrlClockBitGoesToSyncGenerator) {
    const int line = spg.line_event();
    scheduler.advance_to(100);
    const u64 deadline = scheduler.events[line].deadline;
    write(Core::kFbRCtrl, 0x00000001);  // bit 23 unchanged: the generator is not touched
    EXPECT_EQ(scheduler.events[line].deadline, deadline);
    EXPECT_EQ(spg.state.vclk_27, 0);
    write(Core::kFbRCtrl, 0x00800001);
    EXPECT_EQ(spg.state.vclk_27, 1);
    EXPECT_EQ(read(Core::kFbRCtrl), 0x00800001u);
    write(Core::kFbRCtrl, 0);
    EXPECT_EQ(spg.state.vclk_27, 0);
}

TEST_F(PvrCoreTest, ListInitOnlyWithBit31) {
    write(Core::kTaIspBase, 0x00100000);
    write(Core::kTaNextOpbInit, 0x00200000);
    const u32 block[8] = {test::pcw(4, 0)};
    burst(0x10000000, block);
    write(Core::kTaListInit, 0x7FFFFFFF);
    EXPECT_EQ(core.ta.stream.size(), 8u);
    EXPECT_EQ(core.state.list_inits, 0u);

    write(Core::kTaListInit, 0x80000000);
    EXPECT_TRUE(core.ta.stream.empty());
    EXPECT_EQ(core.state.list_inits, 1u);
    EXPECT_EQ(read(Core::kTaNextOpb), 0x00200000u);
    EXPECT_EQ(read(Core::kTaItpCurrent), 0x00100000u);
    burst(0x10000000, block);
    EXPECT_EQ(read(Core::kTaItpCurrent), 0x00100020u);
}

TEST_F(PvrCoreTest, SingleWritesStageUntilSlotSeven) {
    for (u32 k = 0; k < 7; ++k) write(0x10000000 + 4 * k, 0x100 + k);
    EXPECT_EQ(core.ta.blocks, 0u);
    EXPECT_EQ(read(Core::kTaItpCurrent), 0u);
    write(0x1000001C, 0x107);
    EXPECT_EQ(core.ta.blocks, 1u);
    EXPECT_EQ(read(Core::kTaItpCurrent), 32u);
    const std::vector<u32> expected = {0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107};
    EXPECT_EQ(core.ta.stream, expected);
}

TEST_F(PvrCoreTest, ParserResetBySoftResetAndListCont) {
    const u32 block[8] = {test::pcw(4, 0)};
    burst(0x10000000, block);
    write(Core::kSoftReset, 6);
    EXPECT_EQ(core.ta.stream.size(), 8u);
    write(Core::kSoftReset, 1);
    EXPECT_TRUE(core.ta.stream.empty());
    EXPECT_EQ(read(Core::kSoftReset), 1u);
    burst(0x10000000, block);
    write(Core::kTaListCont, 0);
    EXPECT_TRUE(core.ta.stream.empty());
    EXPECT_EQ(read(Core::kTaListCont), 0u);
}

TEST_F(PvrCoreTest, FirstTaCallbackOncePerReset) {
    int calls = 0;
    core.on_first_ta = [&] { ++calls; };
    const u32 block[8] = {};
    burst(0x10000000, block);
    write(Core::kTaListInit, 0x80000000);
    burst(0x10000000, block);
    write(0x1000001C, 0);
    EXPECT_EQ(calls, 1);
    core.reset();
    EXPECT_EQ(calls, 1);
    burst(0x10000000, block);
    EXPECT_EQ(calls, 2);
}

TEST_F(PvrCoreTest, ListEndsRaiseTheirInterrupts) {
    const Irq by_list[] = {Irq::OpaqueListEnd, Irq::OpaqueModifierListEnd,
                           Irq::TranslucentListEnd, Irq::TranslucentModifierListEnd,
                           Irq::PunchThroughListEnd};
    for (u32 t = 0; t < 5; ++t) {
        SCOPED_TRACE(t);
        intc.state = {};
        test::Params p;
        p.end_of_list(t);
        feed(p);
        for (u32 other = 0; other < 5; ++other) EXPECT_EQ(intc.raised(by_list[other]), other == t);
    }
}

TEST_F(PvrCoreTest, RenderDoneAfterBasePlusFourCyclesPerWord) {
    std::vector<u32> handed;
    core.on_render_start = [&](std::span<const u32> s) { handed.assign(s.begin(), s.end()); };
    test::Params p;
    for (int i = 0; i < 125; ++i) p.block({test::pcw(1, 0), u32(i)});  // 1,000 words
    feed(p);
    scheduler.advance_to(5'000);
    write(Core::kStartRender, 1);
    EXPECT_EQ(handed, p.words);
    EXPECT_EQ(core.ta.stream.size(), 1000u);  // the stream is not cleared
    EXPECT_EQ(core.state.renders, 1u);

    scheduler.advance_to(5'000 + 204'000 - 1);
    EXPECT_FALSE(intc.raised(Irq::RenderDoneVideo));
    EXPECT_FALSE(intc.raised(Irq::RenderDoneIsp));
    EXPECT_FALSE(intc.raised(Irq::RenderDoneTsp));
    EXPECT_EQ(core.state.renders_done, 0u);
    scheduler.advance_to(5'000 + 204'000);
    EXPECT_TRUE(render_done_raised());
    EXPECT_EQ(core.state.renders_done, 1u);
}

TEST_F(PvrCoreTest, SecondStartRenderMovesThePendingCompletion) {
    test::Params p;
    for (int i = 0; i < 125; ++i) p.block({test::pcw(1, 0)});
    feed(p);
    write(Core::kStartRender, 1);
    scheduler.advance_to(100'000);
    write(Core::kStartRender, 1);
    scheduler.advance_to(204'000);
    EXPECT_FALSE(render_done_raised());
    scheduler.advance_to(100'000 + 204'000 - 1);
    EXPECT_FALSE(render_done_raised());
    scheduler.advance_to(100'000 + 204'000);
    EXPECT_TRUE(render_done_raised());
    EXPECT_EQ(core.state.renders, 2u);
    EXPECT_EQ(core.state.renders_done, 1u);  // one completion for the two starts
    scheduler.advance_to(1'000'000);
    EXPECT_EQ(core.state.renders_done, 1u);
}

TEST_F(PvrCoreTest, EmptyStreamRendersAfterBaseCycles) {
    write(Core::kStartRender, 1);
    scheduler.advance_to(199'999);
    EXPECT_FALSE(render_done_raised());
    scheduler.advance_to(200'000);
    EXPECT_TRUE(render_done_raised());
}

TEST_F(PvrCoreTest, TexturePathAndRegisterBursts) {
    const u32 words[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    burst(0x11000100, words);
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(texture(0x100 + 4 * k), words[k]);
    EXPECT_EQ(core.state.texture_words, 8u);
    write(0x11000203, 0xCAFE);  // low bits of the address ignored
    EXPECT_EQ(texture(0x200), 0xCAFEu);
    EXPECT_EQ(core.state.texture_words, 9u);
    EXPECT_EQ(core.ta.blocks, 0u);

    burst(0x005F8600, words);
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(read(0x005F8600 + 4 * k), words[k]);
}

// A macroblock with every byte telling its source: U row r sample c = 0x10 r + c, V the same
// plus 0x80, Y block b row r column c = 0x40 b + 8 r + c.
std::vector<u32> test_macroblock_words() {
    u8 bytes[384];
    for (u32 i = 0; i < 64; ++i) {
        bytes[i] = static_cast<u8>(0x10 * (i / 8) + i % 8);
        bytes[64 + i] = static_cast<u8>(0x80 + 0x10 * (i / 8) + i % 8);
    }
    for (u32 b = 0; b < 4; ++b)
        for (u32 i = 0; i < 64; ++i) bytes[128 + 64 * b + i] = static_cast<u8>(0x40 * b + i);
    std::vector<u32> words(96);
    std::memcpy(words.data(), bytes, sizeof bytes);
    return words;
}

// The 4:2:2 word for pixels (2k, i) and (2k + 1, i): U, Y left, V, Y right.
u32 expected_yuv422(u32 i, u32 k) {
    auto y = [&](u32 x) { return 0x40 * ((i / 8) * 2 + x / 8) + 8 * (i % 8) + x % 8; };
    const u32 u = 0x10 * (i / 2) + k;
    return u | y(2 * k) << 8 | (0x80 + u) << 16 | y(2 * k + 1) << 24;
}

TEST_F(PvrCoreTest, YuvMacroblockToTexture) {
    write(Core::kTaYuvTexBase, 0x00010000);
    write(Core::kTaYuvTexCtrl, 0);
    const std::vector<u32> words = test_macroblock_words();
    for (u32 k = 0; k < 95; ++k) write(0x10800000, words[k]);
    EXPECT_EQ(texture(0x10000), 0u);
    write(0x10800000, words[95]);

    // A few words by hand: line 0 word 0 and word 4, line 9 word 5.
    EXPECT_EQ(texture(0x10000), 0x01800000u);
    EXPECT_EQ(texture(0x10000 + 16), 0x41844004u);
    EXPECT_EQ(texture(0x10000 + 32 * 9 + 20), 0xCBC5CA45u);
    for (u32 i = 0; i < 16; ++i)
        for (u32 k = 0; k < 8; ++k) {
            SCOPED_TRACE(i * 8 + k);
            EXPECT_EQ(texture(0x10000 + 32 * i + 4 * k), expected_yuv422(i, k));
        }
    EXPECT_EQ(texture(0x10000 + 32 * 16), 0u);
    EXPECT_EQ(read(Core::kTaYuvTexCnt), 0u);
    EXPECT_EQ(core.state.yuv_words, 96u);
    EXPECT_EQ(core.state.texture_words, 128u);
    EXPECT_EQ(core.state.yuv_fill, 0u);
}

TEST_F(PvrCoreTest, YuvPictureOfTwoByTwoMacroblocks) {
    write(Core::kTaYuvTexBase, 0x00020000);
    write(Core::kTaYuvTexCtrl, 0x0101);
    const std::vector<u32> words = test_macroblock_words();
    const u32 placed[] = {0, 32, 1024, 1056};  // right of the first, below it, diagonal
    for (u32 n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        for (u32 w : words) write(0x10800000, w);
        EXPECT_EQ(read(Core::kTaYuvTexCnt), (n + 1) % 4);
        const u32 origin = 0x00020000 + placed[n];
        EXPECT_EQ(texture(origin), expected_yuv422(0, 0));
        // Line i of a macroblock is 64 bytes (two macroblocks) below line i - 1.
        EXPECT_EQ(texture(origin + 64 * 15 + 28), expected_yuv422(15, 7));
    }
    // The picture restarts at its origin, and writing the control register restarts the count.
    for (u32 k = 0; k < 10; ++k) write(0x10800000, 0);
    write(Core::kTaYuvTexCtrl, 0x0101);
    EXPECT_EQ(core.state.yuv_fill, 0u);
    for (u32 w : words) write(0x10800000, w);
    EXPECT_EQ(read(Core::kTaYuvTexCnt), 1u);
}

TEST_F(PvrCoreTest, ResetKeepsCountersAndYuvState) {
    write(Core::kFbRSof1, 0x100);
    write(0x10800000, 0x01020304);
    write(Core::kStartRender, 1);
    write(0x005F8600, 5);
    core.reset();
    EXPECT_EQ(read(0x005F8600), 0u);
    EXPECT_EQ(read(Core::kSoftReset), 7u);
    EXPECT_EQ(core.state.frame_swaps, 1u);
    EXPECT_EQ(core.state.renders, 1u);
    EXPECT_EQ(core.state.yuv_fill, 4u);
}

}  // namespace
}  // namespace orvex::pvr
