// G2-safe transfers (suspension, FIFO waits, element sizes and steps, the mask flag), the
// channel release, the video output mode and the store-queue windows.
#include "gen/tavun_part_01/kernel_video.h"
#include "gen/tavun_part_02/kernel_g2.h"
#include "gen/tavun_part_02/sq_windows.h"
#include "tests/gen/kernel/kernel_test.h"

namespace orvex::gen::test {
namespace {

using namespace kernel;

constexpr u32 kState = 0x8c159e40;
constexpr u32 kSuspend = 0x8c04f774, kResume = 0x8c04f730, kWaitFifo = 0x8c04f7b8,
              kWaitAica = 0x8c04f618;
constexpr u32 kBuf = 0x8c200000;

class G2 : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        mem.put32(kG2DriverStatePtr, kState);
        mem.put32(kState + kG2DriverMaskFlag, 1);
        for (u32 a : {kSuspend, kResume, kWaitFifo, kWaitAica})
            stubs.stub(a, {.r0 = 0, .action = [this](sh4::Ctx& c, Memory&) {
                               levels.push_back((c.sr >> 4) & 15);
                           }});
        mem.add_device(0x00700000, 0x01000004);
        mem.add_device(0x1f800030, 0x1f800034);
        set_imask(2);
    }
    // Runs a transfer with its two stacked step modes.
    void transfer(sh4::GuestFn fn, u32 src, u32 dst, u32 size, u32 count, u32 smode, u32 dmode) {
        stubs.calls.clear();
        mem.clear_logs();
        levels.clear();
        ctx.r[15] = kStackTop - 8;
        mem.put32(ctx.r[15], smode);
        mem.put32(ctx.r[15] + 4, dmode);
        ASSERT_TRUE(call(fn, src, dst, size, count));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[15], kStackTop - 8);
        EXPECT_EQ(imask(), 2u);
        ctx.r[15] = kStackTop;
    }
    std::vector<u32> callees() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    std::vector<u32> store_addresses(u32 lo, u32 hi) const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= lo && s.address < hi) out.push_back(s.address);
        return out;
    }
    std::vector<u32> levels;
};

TEST_F(G2, ReadSuspendsWaitsOnceAndCopiesUnderTheMask) {
    mem.queue_reads(0xa0710000, {0x11});
    mem.queue_reads(0xa0710004, {0x22});
    transfer(fn_8c03a4a0, 0xa0710000, kBuf, 4, 2, 1, 1);
    EXPECT_EQ(mem.get32(kBuf), 0x11u);
    EXPECT_EQ(mem.get32(kBuf + 4), 0x22u);
    EXPECT_EQ(callees(), (std::vector<u32>{kSuspend, kWaitFifo, kWaitAica, kResume}));
    EXPECT_EQ(levels, (std::vector<u32>{15, 15, 15, 15}));
    // With the driver's flag clear the mask stays open.
    mem.put32(kState + kG2DriverMaskFlag, 0);
    transfer(fn_8c03a4a0, 0xa0710000, kBuf, 4, 1, 0, 0);
    EXPECT_EQ(levels, (std::vector<u32>{2, 2, 2, 2}));
}

TEST_F(G2, WriteWaitsBeforeEveryEightElements) {
    transfer(fn_8c03a60c, kBuf, 0xa0800000, 1, 20, 1, 1);
    EXPECT_EQ(callees(), (std::vector<u32>{kSuspend, kWaitFifo, kWaitFifo, kWaitAica, kWaitFifo,
                                           kWaitAica, kWaitFifo, kWaitAica, kResume}));
    struct Case {
        u32 dst;
        bool aica;
    };
    for (const Case c : {Case{0x8c300000, false}, Case{0xa1000000, true}, Case{0xa06ffffc, false}}) {
        transfer(fn_8c03a60c, kBuf, c.dst, 4, 1, 0, 0);
        const auto got = callees();
        EXPECT_EQ(std::count(got.begin(), got.end(), kWaitAica), c.aica ? 1 : 0) << c.dst;
    }
}

TEST_F(G2, StepModesAndSizes) {
    mem.put16(kBuf, 0xbeef);
    transfer(fn_8c03a60c, kBuf, 0x8c300000, 2, 3, 0, 1);
    EXPECT_EQ(store_addresses(0x8c300000, 0x8c300010),
              (std::vector<u32>{0x8c300000, 0x8c300002, 0x8c300004}));
    EXPECT_EQ(mem.get16(0x8c300004), 0xbeefu) << "a fixed source fills every element";
    transfer(fn_8c03a60c, kBuf, 0x8c300010, 2, 3, 1, 2);
    EXPECT_EQ(store_addresses(0x8c300000, 0x8c300020),
              (std::vector<u32>{0x8c300010, 0x8c30000e, 0x8c30000c}));
    for (u32 size : {3u, 4u}) {
        transfer(fn_8c03a60c, kBuf, 0x8c300100, size, size == 3 ? 4 : 0, 1, 1);
        EXPECT_TRUE(store_addresses(0x8c300100, 0x8c300200).empty());
        EXPECT_EQ(callees(), (std::vector<u32>{kSuspend, kWaitFifo, kResume}));
    }
}

TEST_F(G2, ChannelReleaseClearsAnOpenRecordOnce) {
    mem.put32(0x8c159e44 + kG2ChannelOpen, 1);
    ASSERT_TRUE(call(fn_8c03a45c, 0x8c159e44));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(0x8c159e44 + kG2ChannelOpen), 0u);
    ASSERT_TRUE(call(fn_8c03a45c, 0x8c159e44));
    EXPECT_EQ(ctx.r[0], kG2ChannelNotOpen);
    EXPECT_EQ(imask(), 2u);
}

struct VideoCase {
    u32 aica, port, result, mode, flag;
    bool written;
};

class VideoMode : public G2, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoMode, ComesFromTheAicaAndPortBits) {
    const VideoCase c = GetParam();
    mem.queue_reads(kAicaModeRegister, {c.aica});
    mem.queue_reads(kPdtra, {c.port});
    ASSERT_TRUE(call(fn_8c0224f4));
    EXPECT_EQ(ctx.r[0], c.result);
    std::vector<u64> aica_writes;
    for (const DeviceAccess& a : mem.device_log)
        if (a.write && a.address == kAicaModeRegister) aica_writes.push_back(a.value);
    EXPECT_EQ(aica_writes, c.written ? std::vector<u64>{0x12345201} : std::vector<u64>{});
    if (c.result != 0) {
        EXPECT_EQ(mem.get32(kVideoReady), 0u);
        ASSERT_TRUE(call(fn_8c02260c));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        return;
    }
    EXPECT_EQ(mem.get32(kVideoVariant), 0u);
    ASSERT_TRUE(call(fn_8c02260c));
    EXPECT_EQ(ctx.r[0], c.mode);
    ASSERT_TRUE(call(fn_8c02264a));
    EXPECT_EQ(ctx.r[0], c.flag);
    ASSERT_TRUE(call(fn_8c0224f4));
    EXPECT_EQ(ctx.r[0], 0xffffffffu) << "a second set-up is refused";
    ASSERT_TRUE(call(fn_8c0225d4));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kVideoFlag), 0xffffffffu);
    ASSERT_TRUE(call(fn_8c02264a));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    ASSERT_TRUE(call(fn_8c0225d4));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    ASSERT_TRUE(call(fn_8c0224f4));
    EXPECT_EQ(ctx.r[0], 0u) << "after the shutdown the set-up runs again";
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoMode,
                         ::testing::Values(VideoCase{0x12345301, 0x0200, 0, 2, 1, true},
                                           VideoCase{0x12345301, 0x0000, 0, 3, 1, false},
                                           VideoCase{0x12345301, 0x0100, 0, 3, 1, false},
                                           VideoCase{0x12345301, 0x0300, 0, 3, 1, false},
                                           VideoCase{0x12345001, 0, 0, 0, 0, false},
                                           VideoCase{0x12345201, 0, 0, 2, 1, false},
                                           VideoCase{0x12345101, 0, 0xffffffff, 0, 0, false}));

TEST_F(G2, EmptyCriticalSectionLeavesSrAsItWas) {
    ctx.t = 1;
    const u32 sr = ctx.architectural_sr();
    ASSERT_TRUE(call(fn_8c0229a0));
    EXPECT_EQ(ctx.r[4], 2u);
    EXPECT_EQ(ctx.architectural_sr(), sr);
    mem.put32(kNestingDepth, 3);
    ASSERT_TRUE(call(fn_8c022a66));
    EXPECT_EQ(ctx.r[0], 3u);
}

TEST_F(G2, StoreQueueWindowConversions) {
    struct Case {
        sh4::GuestFn fn;
        u32 in, out;
    };
    const Case cases[] = {
        {fn_8c039dc8, 0x8c123456, 0xe0123456},   {fn_8c039dc8, 0xac123456, 0xe0123456},
        {fn_8c039dc8, 0x0c123456, 0xe0123456},   {fn_8c039dc8, 0x0d000000, 0xe1000000},
        {fn_8c039dc8, 0x10800000, 0xe1800000},   {fn_8c039dc8, 0x10012340, 0xe1012340},
        {gfx_dma_src_translate, 0xe0ffffff, 0x8cffffff},
        {gfx_dma_src_translate, 0xe1000000, 0x10000000},
        {gfx_dma_src_translate, 0xe1800000, 0x10800000},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(call(c.fn, c.in));
        EXPECT_EQ(ctx.r[0], c.out) << c.in;
        EXPECT_EQ(ctx.r[4], c.out);
        EXPECT_EQ(ctx.r[5], c.in & 0xffffff);
    }
}

TEST_F(G2, StoreQueueWindowsMapTwentyFivePagesWhenTranslationIsOn) {
    mem.add_device(kMmucr, kMmucr + 4);
    std::vector<StubResult> entries;
    for (u32 n = 1; n <= 25; ++n) entries.push_back({.r0 = n});
    stubs.script(0x8c04f508, entries);
    stubs.stub(0x8c04f59a);
    mem.queue_reads(kMmucr, {0, 0x40005});
    ASSERT_TRUE(call(fn_8c039cd4));
    EXPECT_TRUE(stubs.calls_to(0x8c04f508).empty()) << "no translation, nothing mapped";
    ctx.r[8] = 0x88;
    ASSERT_TRUE(call(fn_8c039cd4));
    EXPECT_EQ(ctx.r[8], 0x88u);
    const auto maps = stubs.calls_to(0x8c04f508);
    ASSERT_EQ(maps.size(), 25u);
    EXPECT_EQ((std::vector<u32>{maps[0].r[0], maps[0].r[1], maps[0].r[2]}),
              (std::vector<u32>{0x0c000000, 0xe0000000, 4}));
    EXPECT_EQ(maps[16].r[1], 0xe1000000u);
    EXPECT_EQ(maps[24].r[0], 0x10800000u);
    for (u32 k = 0; k < 25; ++k) EXPECT_EQ(mem.get32(kSqEntriesRam + 4 * k), k + 1);
    ASSERT_TRUE(call(fn_8c039d82));
    const auto releases = stubs.calls_to(0x8c04f59a);
    ASSERT_EQ(releases.size(), 25u);
    for (u32 k = 0; k < 25; ++k) EXPECT_EQ(releases[k].r[0], k + 1);
}

}  // namespace
}  // namespace orvex::gen::test
