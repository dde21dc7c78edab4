// The driver end to end without a program image: set-up, periodic steps whose transfers the host
// Maple bus serves with the board's two pads on ports A and B, and the collection. Units 0 and 6
// attach with decoded port records, ports C and D stay empty and count their missed replies,
// condition replies follow in the next cycle, and an API command's ticket travels from queued to
// in flight to completed.
#include "gen/records/kernel.h"
#include "gen/tavun_part_02/periph_commands.h"
#include "gen/tavun_part_02/periph_service.h"
#include "gen/tavun_part_04/maple_cycle.h"
#include "gen/tavun_part_04/maple_dma.h"
#include "gen/tavun_part_04/maple_queue.h"
#include "gen/tavun_part_04/maple_setup.h"
#include "tests/gen/maple/bus_bridge.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

class EndToEnd : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        mem.add_device_model(0x005f6c00, 0x005f6d00, bridge);
        mem.add_device(0x005f6800, 0x005f6900, 11);  // the bus revision: all four ports
        mem.put32(kMapleLockWord, 0xa0000000 | kLockByte);
        put_port_tables(mem);
        mem.put32(kMapleStatePtr, 0);
        ASSERT_TRUE(call(fn_8c04fa44, kSend, 0xc000, kReceive, 0xc000));
    }
    // One transfer cycle: the periodic step, the bus's transfer, the collection.
    void cycle() {
        ASSERT_TRUE(run(fn_8c04ffc8));
        ASSERT_EQ(ctx.r[0], 0u);
        bridge.complete_transfer();
        ASSERT_TRUE(run(fn_8c05025c));
        ASSERT_EQ(ctx.r[0], 0u);
        ASSERT_TRUE(run(fn_8c0502e8));
        ASSERT_TRUE(run(fn_8c0502cc));
    }
    u8 byte(u32 unit, u32 field) const { return mem.get8(device_record(kState, unit) + field); }
    u32 word(u32 unit, u32 field) const { return mem.get32(device_record(kState, unit) + field); }

    BusBridge bridge{mem};
};

TEST_F(EndToEnd, PadsAttachEmptyPortsCountTheirMisses) {
    cycle();
    for (u32 u : {0u, 6u}) {
        SCOPED_TRACE(u);
        EXPECT_EQ(byte(u, kConnected), 1);
        EXPECT_EQ(byte(u, kAttached), 1);
        EXPECT_EQ(byte(u, kReplyCode), 5);
        EXPECT_EQ(byte(u, kNextCommand), 9);
        const u32 rec = port_record(kState, u);
        EXPECT_EQ(mem.get32(rec + kFunctions), 1u);  // the controller function
        EXPECT_EQ(mem.get8(rec + kMainUnit), 1);
        EXPECT_NE(mem.get_string(rec + kUnitName, 6), "(none)");
    }
    for (u32 u : {12u, 18u}) {
        SCOPED_TRACE(u);
        EXPECT_EQ(byte(u, kConnected), 0);
        EXPECT_EQ(byte(u, kReplyCode), 0xff);
        EXPECT_EQ(byte(u, kNextCommand), 1);
        EXPECT_EQ(mem.get32(port_entry(kState, u / 6) + kMissedReplies), 1u);
    }
    EXPECT_EQ(state_word(kTransferPhase), 1u);
    EXPECT_EQ(mem.get8(kLockByte), 0);

    // The next cycle asks the pads for their condition.
    cycle();
    for (u32 u : {0u, 6u}) {
        SCOPED_TRACE(u);
        EXPECT_EQ(byte(u, kReplyCode), 8);
        EXPECT_EQ(byte(u, kAttached), 0);
        EXPECT_EQ(byte(u, kConnected), 1);
        const u32 frame = word(u, kReplyFrame);
        EXPECT_EQ(mem.get32(frame + 4), 0x01000000u);  // the controller function word
    }
    EXPECT_EQ(mem.get16(word(0, kReplyFrame) + 8), tavun::dc_to_aw_buttons(0xfffe));
    for (u32 p : {2u, 3u}) EXPECT_EQ(mem.get32(port_entry(kState, p) + kMissedReplies), 2u);
}

TEST_F(EndToEnd, AnApiCommandsTicketIsQueuedThenInFlightThenCompleted) {
    cycle();
    ASSERT_TRUE(call(fn_8c03b5f4, 6));  // command 2 to pad B
    const u32 ticket = ctx.r[0];
    ASSERT_GT(s32(ticket), 0);
    EXPECT_EQ(word(6, kQueuedTicket), ticket);
    EXPECT_EQ(byte(6, kQueuedCommand), 2);
    ASSERT_TRUE(run(fn_8c04ffc8));
    EXPECT_EQ(word(6, kTicketInFlight), ticket);
    EXPECT_EQ(word(6, kQueuedTicket), 0u);
    ASSERT_TRUE(call(fn_8c050556, 6, ticket));
    EXPECT_EQ(ctx.r[0], 0u);
    bridge.complete_transfer();
    ASSERT_TRUE(run(fn_8c05025c));
    ASSERT_TRUE(run(fn_8c0502e8));
    ASSERT_TRUE(run(fn_8c0502cc));
    EXPECT_EQ(word(6, kCompletedTicket), ticket);
    EXPECT_EQ(byte(6, kReplyCode), 6);  // device information with the version text
    ASSERT_TRUE(call(fn_8c050556, 6, ticket));
    EXPECT_EQ(ctx.r[0], 1u);
}

TEST_F(EndToEnd, TheBusTakesNopAndPortStopEntriesAsOneWordEntries) {
    cycle();
    // Port stops for the empty ports, a lead-in of two NOP words and the gap after them: the bus
    // must still find the four frames behind them.
    ASSERT_TRUE(call(fn_8c03b928, 2));
    ASSERT_TRUE(call(fn_8c03b928, 3));
    put_state_word(kNopLeadIn, 2);
    const u64 frames = bridge.bus.state.frames;
    ASSERT_TRUE(run(fn_8c04ffc8));
    const u32 table = state_word(kStartedTable);
    EXPECT_EQ(mem.get32(table), (2u << kEntryPortShift) + kPortStopPattern);
    EXPECT_EQ(mem.get32(table + 4), (3u << kEntryPortShift) + kPortStopPattern);
    for (u32 k = 2; k < 4 + 5; ++k) EXPECT_EQ(mem.get32(table + 4 * k), kNopEntry) << k;
    bridge.complete_transfer();
    EXPECT_EQ(bridge.bus.state.frames - frames, 4u);
    ASSERT_TRUE(run(fn_8c05025c));
    ASSERT_TRUE(run(fn_8c0502e8));
    ASSERT_TRUE(run(fn_8c0502cc));
    for (u32 u : {0u, 6u}) EXPECT_EQ(byte(u, kReplyCode), 8) << u;
}

// The same bus under the translated kernel: its input-system start, then frames of its Maple
// interrupt work (the periodic step) and its DMA-end routine (the service step).
class WithKernel : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        mem.add_device_model(0x005f6c00, 0x005f6d00, bridge);
        mem.add_device(0x005f6800, 0x005f6900, 11);
        mem.add_device(0x005f6900, 0x005f6940);
        mem.add_device(0x005f8000, 0x005f8110);
        mem.add_device(kernel::kTcnt0, kernel::kTcnt0 + 4);
        mem.put_words(kernel::kServicePriorityWords, {0x40, 0x41, 0, 0x42});
        mem.put32(kMapleLockWord, kLockByte);
        put_port_tables(mem);
        ctx.sr = (ctx.sr & ~0xf0u) | (6 << 4);
        ASSERT_TRUE(call(fn_8c03ad80, kReceive, kSend));
        ASSERT_EQ(ctx.r[0], 0u);
    }
    // One vertical blank: the Maple interrupt work, the transfer, the DMA-end routine.
    void frame() {
        ASSERT_TRUE(call(fn_8c03a984));
        if (bridge.bus.state.mdst) bridge.complete_transfer();
        ASSERT_TRUE(call(fn_8c03a9e4));
    }
    u32 unit_status(u32 unit) const { return kernel::kUnitRecords + 24 * unit; }

    BusBridge bridge{mem};
};

TEST_F(WithKernel, FramesAttachThePadsAndRefreshTheUnitRecords) {
    EXPECT_EQ(mem.get32(kMapleLockWord), 0xa0000000 | kLockByte);
    for (int n = 0; n < 3; ++n) frame();
    for (u32 u : {0u, 6u}) {
        SCOPED_TRACE(u);
        EXPECT_EQ(mem.get8(unit_status(u)), 1);      // connected
        EXPECT_EQ(mem.get8(unit_status(u) + 4), 8);  // condition reply
    }
    EXPECT_EQ(mem.get8(unit_status(12)), 0);
    EXPECT_EQ(mem.get32(kernel::kStartFailRun), 0u);
    EXPECT_EQ(state_word(kServiceDeferred), 0u);
}

TEST_F(WithKernel, AnApiCallHoldingTheLockDefersTheServiceStep) {
    frame();
    ASSERT_TRUE(call(fn_8c03a984));
    bridge.complete_transfer();
    // The DMA-end routine arrives while an API call holds the lock.
    mem.put8(kLockByte, 0x80);
    ASSERT_TRUE(call(fn_8c03a9e4));
    EXPECT_EQ(state_word(kServiceDeferred), 1u);
    EXPECT_EQ(state_word(kTransferPhase), 0u);
    // The API call releases the lock; the next API call runs the deferred step after its command.
    mem.put8(kLockByte, 0);
    ASSERT_TRUE(call(fn_8c03b5b8, 18));
    EXPECT_EQ(state_word(kServiceDeferred), 0u);
    EXPECT_EQ(state_word(kTransferPhase), 1u);
    EXPECT_EQ(mem.get8(unit_status(0)), 1);
}

TEST_F(WithKernel, ACompletionThatQueuesAgainRunsANestedServiceStep) {
    constexpr u32 kErrorRoutine = 0x8c7b0000;
    mem.put32(kernel::kServiceSpare, kErrorRoutine);  // the kernel's error routine word
    stubs.stub(kErrorRoutine);
    stubs.install();
    frame();
    ASSERT_TRUE(call(fn_8c03a984));
    // Unit 6's completion routine is the asynchronous command-1 call itself.
    const u32 ticket = mem.get32(device_record(kState, 6) + kTicketInFlight);
    mem.put_words(kernel::kCompletions + 12 * 12, {6, ticket, 0x8c03bfaa});
    bridge.complete_transfer();
    mem.put8(kLockByte, 0x80);
    ASSERT_TRUE(call(fn_8c03a9e4));
    ASSERT_EQ(state_word(kServiceDeferred), 1u);
    mem.put8(kLockByte, 0);
    // The API call runs the deferred step; its completion pass calls the routine, whose own
    // command finds service_deferred still set and runs the step again. That nested step has
    // nothing to collect (-3) and, as the kernel's service step is written, returns with no
    // error call; the outer pass then clears service_deferred.
    const u32 count = mem.get32(kernel::kServiceCount);
    ASSERT_TRUE(call(fn_8c03b5b8, 18));
    EXPECT_TRUE(stubs.calls_to(kErrorRoutine).empty());
    EXPECT_EQ(mem.get32(kernel::kServiceCount), count + 1);
    EXPECT_EQ(mem.get8(device_record(kState, 6) + kQueuedCommand), 1);
    // The routine took r5 (the completed ticket) as its own completion routine: record 13, since
    // the transfer phase is 1 once the collection has ended.
    const u32 queued = mem.get32(device_record(kState, 6) + kQueuedTicket);
    EXPECT_EQ((std::vector<u32>{mem.get32(kernel::kCompletions + 156),
                                mem.get32(kernel::kCompletions + 160),
                                mem.get32(kernel::kCompletions + 164)}),
              (std::vector<u32>{6, queued, ticket}));
    EXPECT_EQ(mem.get32(kernel::kCompletions + 152), 0u);
    EXPECT_EQ(state_word(kServiceDeferred), 0u);
}

TEST_F(WithKernel, SixtyOneFailedPeriodicStepsForceTheLockFree) {
    frame();
    mem.put8(kLockByte, 0x80);  // a holder that never releases
    for (int n = 1; n <= 60; ++n) ASSERT_TRUE(call(fn_8c03a984));
    EXPECT_EQ(mem.get32(kernel::kStartFailRun), 60u);
    EXPECT_EQ(mem.get8(kLockByte), 0x80);
    EXPECT_EQ(mem.get32(kernel::kRecoveryCount), 0u);
    ASSERT_TRUE(call(fn_8c03a984));
    EXPECT_EQ(mem.get32(kernel::kStartFailRun), 0u);
    EXPECT_EQ(mem.get32(kernel::kRecoveryCount), 1u);
    EXPECT_EQ(mem.get8(kLockByte), 0);
    EXPECT_EQ(state_word(kTransferPhase), 1u);  // the forced collection ran to its end
    frame();
    EXPECT_EQ(mem.get32(kernel::kStartFailRun), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
