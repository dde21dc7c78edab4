// The peripheral service: start, the vertical-blank cycle with its refusal count and watchdog,
// the service step (lock, decode, completions, light gun, flash), the DMA-end handler with its
// hooks and the gun-mode transfer, and the vertical-blank-over count.
#include "gen/tavun_part_02/periph_service.h"
#include "tests/gen/kernel/kernel_test.h"

namespace orvex::gen::test {
namespace {

using namespace kernel;

constexpr u32 kMaple = 0x8c15a064;
constexpr u32 kLockByte = 0x8c15b300;
constexpr u32 kStart = 0x8c04ffc8, kTake = 0x8c05025c, kDecode = 0x8c0502e8,
              kServicedCall = 0x8c0502cc, kGunMaskCall = 0x8c05079c, kQueue = 0x8c050f58,
              kComplete = 0x8c03b590, kUnitOf = 0x8c03b524, kPortOf = 0x8c03b544,
              kSetUp1 = 0x8c04fa44, kSetUp2 = 0x8c04fb9c;
constexpr u32 kHook = 0x8c7b0000;  // stubbed routines kHook + 0x100 * n

class Service : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        mem.put32(kMapleStatePtr, kMaple);
        mem.put32(kMapleLockWord, kLockByte);
        mem.put32(kMaple + kMapleRegisters, 0xa05f6c00);
        mem.put_words(kServicePriorityWords, {0x40, 0x41, 0, 0x42});
        mem.add_device(0x005f6900, 0x005f6940);
        mem.add_device(0x005f6c00, 0x005f6c20);
        mem.add_device(0x005f8000, 0x005f8110);
        mem.add_device(kTcnt0, kTcnt0 + 4);
        for (u32 a : {kStart, kTake, kDecode, kServicedCall, kGunMaskCall, kQueue, kSetUp1, kSetUp2})
            stubs.stub(a, {.r0 = 0});
        for (u32 n = 0; n < 4; ++n) stubs.stub(kHook + 0x100 * n);
        set_imask(6);
    }
    void start() {
        // Unit record 5 of the driver, copied by the refresh.
        mem.record(kMaple + kMapleUnits + 44 * 5).byte(0, 1).byte(2, 0).byte(8, 8).word(16, 0x8c150000).word(20, 7);
        stubs.stub(kSetUp1, {.r0 = 0x66});
        ASSERT_TRUE(call(fn_8c03ad80, 0x8c140000, 0x8c148000));
        EXPECT_EQ(ctx.r[0], 0x66u);
        EXPECT_EQ(imask(), 6u);
        stubs.calls.clear();
        mem.clear_logs();
    }
    u32 count(u32 target) const { return u32(stubs.calls_to(target).size()); }
    bool wrote(u32 address, u64 value) const {
        for (const DeviceAccess& a : mem.device_log)
            if (a.write && a.address == address && a.value == value) return true;
        return false;
    }
};

TEST_F(Service, BeforeAStartAVerticalBlankOnlyCounts) {
    ASSERT_TRUE(call(fn_8c03a984));
    EXPECT_EQ(mem.get32(kVblankCount), 1u);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(Service, StartRegistersHandlersSetsUpTheDriverAndRefreshesUnits) {
    start();
    EXPECT_EQ(mem.get32(kStarted), 1u);
    EXPECT_EQ(mem.get32(kMapleLockWord), kLockByte | 0xa0000000u);
    EXPECT_EQ(mem.get32(kGunPort), 0xffffffffu);
    EXPECT_EQ(mem.get32(kVblankInHandle), 1u);
    EXPECT_EQ(mem.get32(kDmaEndHandle), 2u);
    EXPECT_EQ(mem.get32(kVblankOverHandle), 3u);
    EXPECT_EQ(mem.get16(kIrqRecords + 16 * 1 + kIrqCode), 0x930u);
    EXPECT_EQ(mem.get8(kIrqRecords + 16 * 3 + kIrqPriority), 0x42u);
    const u32 unit = kUnitRecords + 24 * 5;
    EXPECT_EQ(mem.get8(unit), 1u);
    EXPECT_EQ(mem.get8(unit + 4), 8u);
    EXPECT_EQ(mem.get32(unit + 8), 0x8c150000u);
    EXPECT_EQ(mem.get32(unit + 12), 7u);
    // Variant 2 hands its four arguments on unchanged.
    stubs.stub(kSetUp2, {.r0 = 0x77});
    ASSERT_TRUE(call(fn_8c03ae10, 1, 2, 3, 4));
    EXPECT_EQ(ctx.r[0], 0x77u);
    const StubCall c = stubs.calls_to(kSetUp2).at(0);
    EXPECT_EQ((std::vector<u32>{c.r[0], c.r[1], c.r[2], c.r[3]}), (std::vector<u32>{1, 2, 3, 4}));
}

TEST_F(Service, VerticalBlankStartsATransferOrCountsTheRefusal) {
    start();
    mem.queue_reads(kSpgStatus, {0x1234});
    ASSERT_TRUE(call(fn_8c03a984));
    EXPECT_EQ(mem.get32(kStartCount), 1u);
    EXPECT_EQ(mem.get16(kStartLine), 0x234u);
    EXPECT_EQ(mem.get32(kGunPort), 0xffffffffu);
    // Refused starts run the service step at once; the 61st in a row trips the watchdog.
    stubs.stub(kStart, {.r0 = 0xffffffff});
    stubs.stub(kTake, {.r0 = 0xfffffffd});
    for (int n = 1; n <= 60; ++n) ASSERT_TRUE(call(fn_8c03a984));
    EXPECT_EQ(mem.get32(kStartFailRun), 60u);
    EXPECT_EQ(mem.get32(kRecoveryCount), 0u);
    mem.put32(kMaple + kMapleServiced, 1);
    mem.put8(kLockByte, 0x80);
    ASSERT_TRUE(call(fn_8c03a984));
    EXPECT_EQ(mem.get32(kRecoveryCount), 1u);
    EXPECT_EQ(mem.get32(kStartFailRun), 0u);
    EXPECT_EQ(mem.get32(kStartFailCount), 61u);
    EXPECT_EQ(mem.get32(kMaple + kMapleServiced), 0u);
    EXPECT_EQ(mem.get8(kLockByte), 0u);
}

TEST_F(Service, ErrorPathCountsEachMapleErrorBit) {
    start();
    mem.queue_reads(kSbIsterr, {0xa00});
    ASSERT_TRUE(call(fn_8c03aea0));
    EXPECT_EQ(mem.get32(kErrorCountB11), 1u);
    EXPECT_EQ(mem.get32(kErrorCountB11 + 4), 0u);
    EXPECT_EQ(mem.get32(kErrorCountB11 + 8), 1u);
    EXPECT_TRUE(wrote(kSbIsterr, 0xf00));
    EXPECT_EQ(count(kTake), 1u);
    EXPECT_EQ(count(kStart), 1u);
    EXPECT_EQ(mem.get32(kStartCount), 0u) << "no other bookkeeping on the error path";
}

TEST_F(Service, ServiceStepDefersOnTheLockAndRunsCompletionsOnce) {
    start();
    stubs.stub(kTake, {.r0 = 0xfffffffe});
    ASSERT_TRUE(call(fn_8c03b1f8));
    EXPECT_EQ(ctx.r[0], 0xfffffffeu);
    EXPECT_EQ(mem.get32(kMaple + kMapleDeferred), 1u);
    EXPECT_EQ(imask(), 6u);

    stubs.stub(kTake, {.r0 = 0});
    stubs.stub(kUnitOf, {.r0 = 0x8c147700});
    stubs.stub(kPortOf, {.r0 = 0x8c15a500});
    stubs.script(kComplete, {{.r0 = 0}, {.r0 = 1}});
    mem.record(kCompletions + 12 * 3).word(0, 4).word(4, 0x99).word(8, kHook);
    mem.record(kCompletions + 12 * 7).word(0, 6).word(4, 0x55).word(8, kHook + 0x100);
    mem.put16(kOverCount, 2);
    mem.queue_reads(kSpgStatus, {0x10});
    mem.queue_reads(kSpgVblank, {0x200});
    ctx.r[8] = 8;
    ctx.r[9] = 9;
    ctx.r[10] = 10;
    ASSERT_TRUE(call(fn_8c03b1f8));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ((std::vector<u32>{ctx.r[8], ctx.r[9], ctx.r[10]}), (std::vector<u32>{8, 9, 10}));
    EXPECT_EQ(mem.get16(kEndPosition), 0x410u);
    EXPECT_EQ(count(kDecode), 1u);
    EXPECT_EQ(count(kServicedCall), 1u);
    EXPECT_EQ(count(kHook), 0u) << "the first entry's request is not complete";
    ASSERT_EQ(count(kHook + 0x100), 1u);
    const StubCall cb = stubs.calls_to(kHook + 0x100)[0];
    EXPECT_EQ((std::vector<u32>{cb.r[0], cb.r[1], cb.r[2], cb.r[3]}),
              (std::vector<u32>{6, 0x55, 0x8c147700, 0x8c15a500}));
    EXPECT_EQ(mem.get32(kCompletions + 12 * 7 + 8), 0u);
    EXPECT_EQ(mem.get32(kCompletions + 12 * 3 + 8), kHook);
    EXPECT_EQ(mem.get32(kBufferIndex), 1u);
    EXPECT_EQ(mem.get32(kServiceCount), 1u);
    EXPECT_EQ(mem.get32(kMaple + kMapleDeferred), 0u);
}

TEST_F(Service, TriggerPressGivesOneGunRequestAndAFlash) {
    start();
    mem.put8(kGunPortUnits + 1, 6);
    mem.put32(kMaple + kMaplePorts + 120 * 6, 0x80);
    mem.record(kUnitRecords + 24 * 6).byte(2, 0).byte(4, 8).word(8, 0x8c150100);
    mem.put32(kMaple + kMapleGunMask, 0x2);
    mem.put32(kMaple + kMapleFlash, 0xff00ff);
    stubs.stub(kGunMaskCall, {.r0 = 0x2});
    // The service refresh copies driver records over the unit records: keep the driver's copy.
    mem.record(kMaple + kMapleUnits + 44 * 6).byte(2, 0).byte(8, 8).word(16, 0x8c150100);
    const auto sample = [&](u8 trigger) {
        mem.put8(0x8c150100 + 8, trigger);
        EXPECT_TRUE(call(fn_8c03b118));
        return ctx.r[0];
    };
    EXPECT_EQ(sample(4), 2u) << "a press on port 1";
    EXPECT_EQ(sample(4), 0u) << "held: no new request";
    EXPECT_EQ(sample(0), 0u);
    EXPECT_EQ(sample(4), 2u);
    // An invalid sample keeps the current trigger but still shifts it into the previous one.
    mem.put8(kUnitRecords + 24 * 6 + 4, 3);
    EXPECT_EQ(sample(0), 0u);
    EXPECT_EQ(mem.get8(kTriggerCurrent + 1), 4u);
    EXPECT_EQ(mem.get8(kTriggerPrevious + 1), 4u);
    mem.put8(kUnitRecords + 24 * 6 + 4, 8);

    // Through the service step: the scan sets the request and the flash starts.
    mem.put8(kTriggerCurrent + 1, 0);
    mem.put8(0x8c150100 + 8, 4);
    mem.queue_reads(kVoBorderCol, {0x123});
    ASSERT_TRUE(call(fn_8c03b1f8));
    EXPECT_EQ(mem.get32(kGunRequest), 2u);
    EXPECT_EQ(mem.get32(kSavedBorder), 0x123u);
    EXPECT_TRUE(wrote(kVoBorderCol, 0xff00ff));
    EXPECT_EQ(mem.get32(kFlashActive), 1u);
    EXPECT_EQ(mem.get32(kFlashCount), 1u);

    // The gun-mode transfer, then the next vertical blank latches and ends the flash.
    mem.clear_logs();
    ASSERT_TRUE(call(fn_8c03aab6));
    EXPECT_EQ(mem.get32(kGunDescriptor), 0x80010200u);
    EXPECT_TRUE(wrote(0xa05f6c04, 0x0c147ba0));
    EXPECT_TRUE(wrote(0xa05f6c18, 1));
    const StubCall q = stubs.calls_to(kQueue).at(0);
    EXPECT_EQ((std::vector<u32>{q.r[0], q.r[1], q.r[3], q.stack[0], q.stack[1]}),
              (std::vector<u32>{6, 9, 1, 0, 0}));
    EXPECT_EQ(mem.get32(q.r[2]), 1u);
    EXPECT_EQ(mem.get32(kGunIssued), 2u);
    EXPECT_EQ(mem.get32(kSkipDmaEnd), 1u);
    mem.queue_reads(kSpgTriggerPos, {0x01230145});
    ASSERT_TRUE(call(fn_8c03aea0));
    EXPECT_EQ(mem.get32(kGunPort), 1u);
    EXPECT_EQ(mem.get32(kGunH), 0x145u);
    EXPECT_EQ(mem.get32(kGunV), 0x123u);
    EXPECT_EQ(mem.get32(kGunRequest), 0u);
    EXPECT_EQ(mem.get32(kFlashActive), 0u);
    EXPECT_TRUE(wrote(kVoBorderCol, 0x123));
}

TEST_F(Service, FlashColourZeroSuppressesTheFlashButNotTheGunTransfer) {
    start();
    stubs.stub(kGunMaskCall, {.r0 = 1});
    stubs.stub(0x8c7b0300, {.r0 = 0});  // a poll hook that forbids the scan
    mem.put32(kGunPollHook, 0x8c7b0300);
    mem.put32(kGunRequest, 3);  // stored by the peripheral API
    ASSERT_TRUE(call(fn_8c03a9e4, 0xa00));
    EXPECT_EQ(mem.get32(kFlashActive), 0u);
    EXPECT_EQ(mem.get32(kGunIssued), 3u) << "the request survives an unscanned service";
    EXPECT_EQ(stubs.calls_to(kQueue).at(0).r[0], 12u);
}

TEST_F(Service, ASecondStartRegistersTheHandlersAgain) {
    start();
    ASSERT_TRUE(call(fn_8c03ad80, 0x8c140000, 0x8c148000));
    EXPECT_EQ(mem.get32(kVblankInHandle), 4u);
    u32 in_chain = 0;
    for (u32 p = mem.get32(kIrqChainHeads + 4 * 0x93); p != 0; p = mem.get32(p + kIrqNext))
        ++in_chain;
    EXPECT_EQ(in_chain, 2u) << "each vertical blank now runs the handler twice";
}

TEST_F(Service, DmaEndServicesThenCallsTheHooksOrSkipsAGunTransfer) {
    start();
    mem.put32(kDmaEndHooks + 4 * 2, kHook + 0x200);
    mem.put32(kDmaEndHooks + 4 * 0, kHook + 0x100);
    mem.put32(kDmaStartTick, 100);
    mem.queue_reads(kTcnt0, {0xffffffff - 250});
    ASSERT_TRUE(call(fn_8c03a9e4, 0xa00));
    EXPECT_EQ(mem.get32(kDmaEndTick), 250u);
    EXPECT_EQ(mem.get32(kDmaTicks), 150u);
    EXPECT_EQ(mem.get32(kDmaEndCount), 1u);
    EXPECT_EQ(count(kTake), 1u);
    std::vector<u32> hooks_called;
    for (const StubCall& c : stubs.calls)
        if (c.target >= kHook) hooks_called.push_back(c.target);
    EXPECT_EQ(hooks_called, (std::vector<u32>{kHook + 0x100, kHook + 0x200}));
    EXPECT_TRUE(wrote(kSbIstnrm, 0x1000));
    EXPECT_EQ(imask(), 6u);

    stubs.calls.clear();
    mem.clear_logs();
    mem.put32(kSkipDmaEnd, 1);
    ASSERT_TRUE(call(fn_8c03a9e4, 0xa00));
    EXPECT_EQ(mem.get32(kSkippedDmaEnd), 1u);
    EXPECT_EQ(mem.get32(kSkipDmaEnd), 0u);
    EXPECT_EQ(count(kTake), 0u);
    EXPECT_EQ(count(kHook + 0x100), 0u);
    EXPECT_TRUE(wrote(kSbIstnrm, 0x1000));

    ASSERT_TRUE(call(fn_8c03ab7c));
    EXPECT_EQ(mem.get32(kVblankOverCount), 1u);
    EXPECT_EQ(mem.get16(kOverCount + 2), 1u) << "the element of the current buffer index";
    EXPECT_TRUE(wrote(kSbIstnrm, 0x2000));
}

}  // namespace
}  // namespace orvex::gen::test
