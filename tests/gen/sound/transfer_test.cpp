// Transfer start of a memory block and the DMA completion poll, with the transfer routines,
// the queue and the DMA channel stubbed.
#include <gtest/gtest.h>

#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_02/sound_transfer.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace mb = sound::memory_block;

constexpr u32 kHandle = kMemoryBlockTable + 5 * mb::kRecordSize;
constexpr u32 kOffset = 0x10000;
constexpr u32 kChannel = 0x8c0d0000;
constexpr u32 kPollSwitchGet = 0x8c04cd90, kPollSwitchSet = 0x8c04ce08, kStateGet = 0x8c01bae0,
              kCopyStart = 0x8c04b598, kQueueAppend = 0x8c04bb98, kQueueTake = 0x8c04bab0,
              kDmaStart = 0x8c04b630, kChannelBusy = 0x8c04f6e0, kChannelComplete = 0x8c04f654,
              kTick = 0x8c0336e0, kValidate = 0x8c031f78, kStateSet = 0x8c032510;

StubResult act(std::function<void(sh4::Ctx&, Memory&)> a, u32 r0 = 0) {
    StubResult s;
    s.action = std::move(a);
    s.r0 = r0;
    return s;
}

class SoundTransfer : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kErrorCallback, 0);
        set_field(kTransferPollEnabled, 1);
        set_field(kDmaBusy, 0);
        set_field(kTransferChannel, kChannel);
        mem.record(kHandle)
            .word(mb::kTag, mb::kTagAllocated)
            .word(mb::kState, 0)
            .word(mb::kXferCallback, 0);
        mem.put32(kTransferResult, 0x77);
        for (u32 a : {kValidate, kStateSet, 0x8c03223au}) stubs.allow(a);
        stubs.stub(kPollSwitchGet, act([](sh4::Ctx& c, Memory& m) {
                       m.write32(c.r[4], m.read32(kSystem + kTransferPollEnabled));
                   }));
        stubs.stub(kPollSwitchSet, act([this](sh4::Ctx& c, Memory& m) {
                       switches.push_back(c.r[4]);
                       m.write32(kSystem + kTransferPollEnabled, c.r[4]);
                   }));
        stubs.stub(kStateGet, act([](sh4::Ctx& c, Memory& m) {
                       m.write32(c.r[5], m.read32(c.r[4] + mb::kState));
                   }));
        // The DMA path: a one-entry queue, the DMA start marks the transfer in flight.
        stubs.stub(kQueueAppend, act([this](sh4::Ctx& c, Memory&) {
                       queue.emplace_back(c.r[4], c.r[5]);
                   }));
        stubs.stub(kQueueTake, act([this](sh4::Ctx& c, Memory& m) {
                       m.write32(c.r[4], queue.front().first);
                       m.write32(c.r[5], queue.front().second);
                       queue.erase(queue.begin());
                   }));
        stubs.stub(kDmaStart, act([](sh4::Ctx& c, Memory& m) {
                       m.write32(kSystem + kDmaBusy, c.r[4]);
                   }));
    }
    // Stands for the transfer-completion routine: state 1, nothing in flight.
    static void complete(Memory& m) {
        const u32 handle = m.read32(kSystem + kDmaBusy);
        if (handle != 0) m.write32(handle + mb::kState, mb::kStateDone);
        m.write32(kSystem + kDmaBusy, 0);
    }
    void start() {
        fill_registers();
        ctx.r[4] = kHandle;
        ctx.r[5] = kOffset;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0320dc));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        EXPECT_EQ(field(kTransferPollEnabled), 1u);  // given back
    }
    std::vector<u32> switches;
    std::vector<std::pair<u32, u32>> queue;
};

TEST_F(SoundTransfer, CopyMethodCompletesBeforeReturning) {
    set_field(kTransferMode, 0);
    stubs.stub(kCopyStart, act([](sh4::Ctx& c, Memory& m) {
                   EXPECT_EQ(m.read32(kTransferResult), 0u);
                   EXPECT_EQ(m.read32(c.r[4] + mb::kState), mb::kStateRunning);
                   EXPECT_EQ(kernel::imask(c), 15u);
                   m.write32(c.r[4] + mb::kState, mb::kStateDone);
               }));
    start();
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kHandle + mb::kState), mb::kStateDone);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kPollSwitchGet, kPollSwitchSet, kStateGet, kCopyStart,
                                                kPollSwitchSet}));
    EXPECT_EQ(switches, (std::vector<u32>{0, 1}));
    EXPECT_EQ(stubs.calls_to(kCopyStart)[0].r[1], kOffset);
}

TEST_F(SoundTransfer, CopyFailureIsReportedAndTheRecordStaysTransferring) {
    set_field(kTransferMode, 0);
    stubs.stub(kCopyStart, returns(kErrBadValue));
    start();
    EXPECT_EQ(ctx.r[0], kErrBadValue);
    expect_reported(0x8c0320dc, kErrBadValue);
    EXPECT_EQ(mem.get32(kHandle + mb::kState), mb::kStateRunning);
}

TEST_F(SoundTransfer, DmaBehindATransferInFlightOnlyQueues) {
    set_field(kTransferMode, 1);
    set_field(kDmaBusy, 0x8c0e0000);
    start();
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kHandle + mb::kState), mb::kStateRunning);
    EXPECT_EQ(queue, (std::vector<std::pair<u32, u32>>{{kHandle, kOffset}}));
    EXPECT_TRUE(stubs.calls_to(kDmaStart).empty());
}

TEST_F(SoundTransfer, DmaWithoutWaitReturnsAtOnce) {
    set_field(kTransferMode, 1);
    start();
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_EQ(stubs.calls_to(kDmaStart).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kDmaStart)[0].r[0], kHandle);
    EXPECT_EQ(stubs.calls_to(kDmaStart)[0].r[1], kOffset);
    EXPECT_EQ(mem.get32(kHandle + mb::kState), mb::kStateRunning);
    EXPECT_TRUE(stubs.calls_to(kChannelBusy).empty());
    EXPECT_EQ(switches, (std::vector<u32>{0, 1}));
}

TEST_F(SoundTransfer, DmaWaitEndsWhenTheCompletionHasRun) {
    set_field(kTransferMode, 1);
    mem.put32(kHandle + mb::kXferCallback, 0xffffffff);
    // The channel is busy for two passes; the service tick runs the completion once idle.
    int passes = 0;
    stubs.stub(kChannelBusy, act([&passes](sh4::Ctx& c, Memory& m) {
                   m.write32(c.r[5], ++passes <= 2 ? 1 : 0);
               }));
    std::vector<u32> tick_switches;
    stubs.stub(kTick, act([&](sh4::Ctx&, Memory& m) {
                   tick_switches.push_back(m.read32(kSystem + kTransferPollEnabled));
                   if (passes > 2) complete(m);
               }));
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    start();
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kHandle + mb::kState), mb::kStateDone);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(tick_switches, (std::vector<u32>{1, 1, 1}));
    EXPECT_EQ(switches, (std::vector<u32>{0, 1, 1, 1}));
    u32 loop_polls = 0;
    for (u32 pc : hooks.poll_pcs()) loop_polls += pc == 0x8c03217c;
    EXPECT_EQ(loop_polls, 2u);
}

TEST_F(SoundTransfer, Refusals) {
    struct Case {
        const char* name;
        u32 state;
        u32 mode;
        u32 tag;
        u32 code;
        u32 state_after;
    };
    const Case cases[] = {
        {"already transferring", 2, 1, mb::kTagAllocated, kErrTransferRunning, 2},
        {"bad handle", 0, 1, 0, kErrBadHandle, 0},
        {"unknown method", 0, 2, mb::kTagAllocated, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_field(kTransferMode, c.mode);
        mem.put32(kHandle + mb::kState, c.state);
        mem.put32(kHandle, c.tag);
        mem.put32(kLastErrorFunction, 0);
        stubs.calls.clear();
        switches.clear();
        start();
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(mem.get32(kHandle + mb::kState), c.state_after);
        EXPECT_TRUE(stubs.calls_to(kDmaStart).empty());
        EXPECT_TRUE(stubs.calls_to(kQueueAppend).empty());
        EXPECT_EQ(mem.get32(kLastErrorFunction), c.code ? 0x8c0320dcu : 0u);
        EXPECT_EQ(switches, (std::vector<u32>{0, 1}));
    }
}

TEST_F(SoundTransfer, CompletionPoll) {
    struct Case {
        const char* name;
        u32 mask;
        u32 poll_switch;
        u32 busy_flag;
        u32 in_flight;
        bool completes;
    };
    const Case cases[] = {
        {"mask below 15 does nothing", 14, 1, 0, 0x8c0e0000, false},
        {"idle channel, transfer in flight", 15, 1, 0, 0x8c0e0000, true},
        {"channel busy", 15, 1, 1, 0x8c0e0000, false},
        {"switch off", 15, 0, 0, 0x8c0e0000, false},
        {"nothing in flight", 15, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_field(kTransferPollEnabled, c.poll_switch);
        set_field(kDmaBusy, c.in_flight);
        stubs.calls.clear();
        stubs.stub(kChannelBusy, act([&c](sh4::Ctx& x, Memory& m) { m.write32(x.r[5], c.busy_flag); }));
        stubs.stub(kChannelComplete, returns(0));
        kernel::set_imask(ctx, c.mask);
        ctx.r[15] = kStackTop;
        ASSERT_TRUE(run(fn_8c03205c));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(kernel::imask(ctx), c.mask);
        EXPECT_EQ(stubs.calls_to(kChannelBusy).size(), c.mask == 15 ? 1u : 0u);
        ASSERT_EQ(stubs.calls_to(kChannelComplete).size(), c.completes ? 1u : 0u);
        if (c.completes) {
            EXPECT_EQ(stubs.calls_to(kChannelComplete)[0].r[0], kChannel);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
