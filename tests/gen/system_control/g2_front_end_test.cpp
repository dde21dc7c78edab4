// The G2 transfer driver's front end: the end handler's register writes and callback, the busy
// query, suspend and resume of every channel, the FIFO waits and their counters, the shutdown.
#include <gtest/gtest.h>

#include "gen/records/g2.h"
#include "gen/tavun_part_04/g2_front_end.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/system_control/register_file.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace g2;

constexpr u32 kIstnrm = 0xa05f6900;
constexpr u32 kSuspendChannel = 0x8c0586cc, kResumeChannel = 0x8c058578, kStopAll = 0x8c058694,
              kFifoBit0Test = 0x8c058354, kFifoBit4Test = 0x8c0587f0, kRemoveHandler = 0x8c0394b4;

u32 channel_record(u32 i) { return kTransferState + kChannels + kChannelRecordSize * i; }

class G2FrontEnd : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.add_device_model(0xa05f6800, 0xa05f8000, holly);
        mem.put32(kG2DriverStatePtr, kTransferState);
        mem.put32(kTransferState + kDmaRegs, kDmaRegisterBlock);
        for (u32 i = 0; i < 4; ++i) {
            mem.record(channel_record(i)).word(kChannel, i).word(kIrqHandle, 0x100 + i).word(kBusy, 1);
            holly.values[kDmaRegisterBlock + 32 * i + kChannelEnable] = 1;
        }
        ctx.sr = 0x40000000;
    }
    void set_imask(u32 level) { ctx.sr = (ctx.sr & ~0xf0u) | (level << 4); }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
    std::vector<std::pair<u32, u32>> device_writes() const {
        std::vector<std::pair<u32, u32>> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.push_back({a.address, u32(a.value)});
        return out;
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    RegisterFile holly;
};

TEST_F(G2FrontEnd, EndHandlerClearsTheChannelCountsAndCallsBack) {
    struct Case {
        u32 channel, callback, level;
    };
    const Case cases[] = {{2, 0, 15}, {2, 0x8c300000, 0}, {0, 0x8c300000, 6}, {3, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        u32 level_in_callback = 99;
        stubs.stub(0x8c300000, {.action = [&](sh4::Ctx& x, Memory&) { level_in_callback = (x.sr >> 4) & 15; }});
        mem.record(channel_record(c.channel)).word(kCallback, c.callback).word(kCallbackArg, 0xc0ffee).word(kDone, 0);
        mem.put32(kTransferState + kEndCount + 4 * c.channel, 7);
        holly.values[kIstnrm] = 0x12345;
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        set_imask(c.level);
        ctx.r[4] = channel_record(c.channel);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c04f654));
        EXPECT_EQ(device_writes(), (std::vector<std::pair<u32, u32>>{
                                       {kDmaRegisterBlock + 32 * c.channel + 20, 0},
                                       {kIstnrm, 1u << (c.channel + 15)}}));
        EXPECT_EQ(mem.get32(channel_record(c.channel) + kBusy), 0u);
        EXPECT_EQ(mem.get32(channel_record(c.channel) + kDone), 1u);
        EXPECT_EQ(mem.get32(kTransferState + kEndCount + 4 * c.channel), 8u);
        // Both status reads land in the stack word below the level.
        u32 reads = 0;
        for (const DeviceAccess& a : mem.device_log) reads += !a.write && a.address == kIstnrm;
        EXPECT_EQ(reads, 2u);
        EXPECT_EQ(mem.get32(kStackTop - 16), 1u << (c.channel + 15));
        EXPECT_EQ(mem.get32(kStackTop - 12), c.level);
        if (c.callback) {
            ASSERT_EQ(targets(), std::vector<u32>{c.callback});
            EXPECT_EQ(stubs.calls[0].r[0], 0xc0ffeeu);
            EXPECT_EQ(level_in_callback, 15u);
        } else {
            EXPECT_TRUE(stubs.calls.empty());
        }
        EXPECT_EQ(imask(), c.level);
        expect_kept(before, {0, 1, 2, 4});
    }
    EXPECT_EQ(mem.get32(kTransferState + kEndCount + 8), 8u) << "channel 2 counts at state +244";
}

TEST_F(G2FrontEnd, BusyQueryReadsStBitZero) {
    for (u32 st : {1u, 0u, 3u, 2u}) {
        holly.values[kDmaRegisterBlock + 32 * 1 + 24] = st;
        mem.put32(0x8c200000, 0xdead);
        set_imask(4);
        fill_registers();
        ctx.r[4] = channel_record(1);
        ctx.r[5] = 0x8c200000;
        ASSERT_TRUE(run(fn_8c04f6e0));
        EXPECT_EQ(mem.get32(0x8c200000), st & 1);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(imask(), 4u);
    }
}

TEST_F(G2FrontEnd, SuspendAndResumeEveryChannel) {
    auto susp = [this](u32 value) {
        return StubResult{.action = [this, value](sh4::Ctx& c, Memory& m) {
            m.write32(m.read32(kTransferState) + 32 * m.read32(c.r[4]) + 28, value);
        }};
    };
    stubs.stub(kSuspendChannel, susp(1));
    stubs.stub(kResumeChannel, susp(0));
    ASSERT_TRUE(run(fn_8c04f774));
    EXPECT_EQ(mem.get32(kChannelsSuspended), 1u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(holly.values[kDmaRegisterBlock + 32 * i + 28], 1u);
    ASSERT_TRUE(run(fn_8c04f730));
    EXPECT_EQ(mem.get32(kChannelsSuspended), 0u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(holly.values[kDmaRegisterBlock + 32 * i + 28], 0u);
    ASSERT_EQ(stubs.calls.size(), 8u);
    for (u32 k = 0; k < 8; ++k) {
        EXPECT_EQ(stubs.calls[k].target, k < 4 ? kSuspendChannel : kResumeChannel);
        EXPECT_EQ(stubs.calls[k].r[0], channel_record(k % 4));
    }
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(G2FrontEnd, FifoWaitsCountOncePerCompletedWait) {
    struct Case {
        GuestFn fn;
        u32 test, counter, polls;
    };
    const Case cases[] = {{fn_8c04f618, kFifoBit0Test, kFifoWaitBit0Count, 1},
                          {fn_8c04f618, kFifoBit0Test, kFifoWaitBit0Count, 4},
                          {fn_8c04f7b8, kFifoBit4Test, kFifoWaitBit4Count, 1},
                          {fn_8c04f7b8, kFifoBit4Test, kFifoWaitBit4Count, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.polls);
        std::vector<StubResult> results;
        for (u32 k = 1; k <= c.polls; ++k)
            results.push_back({.action = [k, &c](sh4::Ctx& x, Memory& m) { m.write32(x.r[4], k == c.polls); }});
        stubs.script(c.test, results);
        stubs.calls.clear();
        mem.put32(kTransferState + c.counter, 10);
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(stubs.calls.size(), c.polls);
        for (const StubCall& call : stubs.calls) EXPECT_EQ(call.r[0], kStackTop - 16);
        EXPECT_EQ(mem.get32(kTransferState + c.counter), 11u);
        EXPECT_EQ(ctx.r[0], 0u);
        expect_kept(before, {0, 1, 4});
    }
}

TEST_F(G2FrontEnd, ShutdownStopsThenRemovesEachHandler) {
    stubs.stub(kStopAll);
    stubs.stub(kRemoveHandler);
    ASSERT_TRUE(run(fn_8c04f7f4));
    EXPECT_EQ(targets(), (std::vector<u32>{kStopAll, kRemoveHandler, kRemoveHandler, kRemoveHandler,
                                           kRemoveHandler}));
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(stubs.calls[1 + i].r[0], 0x100 + i);
    EXPECT_EQ(mem.get32(kG2DriverStatePtr), 0u);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
