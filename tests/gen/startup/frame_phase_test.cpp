// The frame-phase scheduler's routines one by one: the mask pair, phase callbacks and their
// pass, the full-table message, set-up and teardown counting, the wake handlers, the phase-0
// time limit and the phase wait. Kernel services are stubs here.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/frame_phase.h"
#include "gen/tavun_part_01/frame_phase.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace frame_phase;

constexpr u32 kMemset = 0x8c0fc8a0;

class FramePhase : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(kMemset);
        for (u32 own : {0x8c022bec, 0x8c022c0c, 0x8c022ca4, 0x8c0230b4, 0x8c023040, 0x8c02302c})
            stubs.allow(own);
        ctx.sr = 0x40000000;
        stubs.stub(kTimerGetTicks, returns(0x1234));
        stubs.stub(kThreadSwitch);
        stubs.stub(kThreadSwitchAtReturn);
    }
    bool call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        return run(fn);
    }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
    u32 slot(u32 phase, u32 i) const { return mem.get32(kPhaseSlots + 128 * phase + 8 * i); }
};

TEST_F(FramePhase, MaskPairSavesRaisesAndRestores) {
    ctx.sr = 0x40000000 | (3 << 4);
    ctx.t = 1;
    ASSERT_TRUE(call(fn_8c022bec, 0x8c3f0000));
    EXPECT_EQ(mem.get32(0x8c3f0000), 3u);
    EXPECT_EQ(imask(), 15u);
    ASSERT_TRUE(call(fn_8c022bec, 0x8c3f0004));  // nested
    EXPECT_EQ(mem.get32(0x8c3f0004), 15u);
    ASSERT_TRUE(call(fn_8c022c0c, 0x8c3f0004));
    EXPECT_EQ(imask(), 15u);
    ASSERT_TRUE(call(fn_8c022c0c, 0x8c3f0000));
    EXPECT_EQ(imask(), 3u);
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(ctx.sr & ~0xf1u, 0x40000000u);
}

TEST_F(FramePhase, CallbacksFillTheLowestFreeSlotAndRemoveClearsEveryCopy) {
    ASSERT_TRUE(call(fn_8c022d2c, 1, 0x8c0b0000, 11));
    ASSERT_TRUE(call(fn_8c022d2c, 1, 0x8c0b0100, 22));
    ASSERT_TRUE(call(fn_8c022d2c, 1, 0x8c0b0000, 33));
    ASSERT_TRUE(call(fn_8c022db8, 1, 0x8c0b0000));
    EXPECT_EQ(slot(1, 0), 0u);
    EXPECT_EQ(mem.get32(kPhaseSlots + 128 + 4), 0u);
    EXPECT_EQ(slot(1, 1), 0x8c0b0100u);
    EXPECT_EQ(slot(1, 2), 0u);
    ASSERT_TRUE(call(fn_8c022d2c, 1, 0x8c0b0200, 44));
    EXPECT_EQ(slot(1, 0), 0x8c0b0200u) << "the lowest free slot";
    EXPECT_EQ(imask(), 0u) << "the caller's level comes back";
}

TEST_F(FramePhase, SeventeenthCallbackReportsThroughTheMessageHook) {
    constexpr u32 kHook = 0x8c0b0900;
    stubs.stub(kFormat, returns(7));
    stubs.stub(kHook, returns(99));
    ASSERT_TRUE(call(fn_8c022c70, kHook, 0x5150));
    for (u32 i = 0; i < 16; ++i) ASSERT_TRUE(call(fn_8c022d2c, 4, 0x8c0b0000 + 16 * i, i));
    EXPECT_TRUE(stubs.calls_to(kFormat).empty());
    const std::vector<u8> ram = mem.snapshot();
    ASSERT_TRUE(call(fn_8c022d2c, 4, 0x8c0b0f00, 0));
    const auto formats = stubs.calls_to(kFormat);
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats[0].r[0], kMessageBuffer);
    EXPECT_EQ(formats[0].r[1], kFullTableText);
    const auto hooked = stubs.calls_to(kHook);
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0].r[0], 0x5150u);
    EXPECT_EQ(hooked[0].r[1], kMessageBuffer);
    for (u32 i = 0; i < 16; ++i) EXPECT_NE(slot(4, i), 0x8c0b0f00u);
    // Without a hook the text is formatted and dropped.
    ASSERT_TRUE(call(fn_8c022c70, 0, 0));
    ASSERT_TRUE(call(fn_8c022d2c, 4, 0x8c0b0f00, 0));
    EXPECT_EQ(stubs.calls_to(kFormat).size(), 2u);
    EXPECT_EQ(stubs.calls_to(kHook).size(), 1u);
}

TEST_F(FramePhase, APassOrsTheResultsAndSeesSlotChanges) {
    stubs.stub(0x8c0b0000, returns(0x10));
    StubResult remover;  // removes the callback of slot 2 during the pass
    remover.r0 = 0x01;
    remover.action = [](sh4::Ctx&, Memory& m) { m.write32(kPhaseSlots + 128 * 0 + 16, 0); };
    stubs.stub(0x8c0b0100, remover);
    stubs.stub(0x8c0b0200, returns(0x100));
    mem.put_words(kPhaseSlots, {0x8c0b0100, 5, 0, 0, 0x8c0b0200, 6, 0x8c0b0000, 7});
    ASSERT_TRUE(call(fn_8c022e22, 0));
    EXPECT_EQ(ctx.r[0], 0x11u);
    EXPECT_TRUE(stubs.calls_to(0x8c0b0200).empty());
    EXPECT_EQ(stubs.calls_to(0x8c0b0000)[0].r[0], 7u);
    // The fixed twins read the tables of phases 3 and 4.
    mem.put_words(kPhaseSlots + 128 * 3, {0x8c0b0200, 1});
    mem.put_words(kPhaseSlots + 128 * 4 + 8 * 15, {0x8c0b0000, 2});
    ASSERT_TRUE(call(fn_8c022e8c));
    EXPECT_EQ(ctx.r[0], 0x100u);
    ASSERT_TRUE(call(fn_8c022ee8));
    EXPECT_EQ(ctx.r[0], 0x10u);
    ASSERT_TRUE(call(fn_8c022e22, 2));
    EXPECT_EQ(ctx.r[0], 0u) << "an empty table";
}

TEST_F(FramePhase, SetUpAndTeardownAreCounted) {
    stubs.script(kThreadCreate, {returns(0x8c188fa8), returns(0x8c188fb0), returns(0x8c188fb8),
                                 returns(0x8c188fc0)});
    stubs.stub(kThreadStartup, returns(0x8c188fa0));
    stubs.script(kRegisterHandler, {returns(7), returns(0), returns(9)});
    stubs.stub(kGfxSetPhaseSlot12);
    stubs.stub(kRemoveHandler);
    stubs.stub(kThreadDelete);
    mem.put32(kGfxHookEnabled, 1);
    mem.put32(kMessageHook, 0x8c0b0900);
    mem.put32(kPhaseSlots, 0x8c0b0000);
    ASSERT_TRUE(call(fn_8c023308));
    EXPECT_EQ(mem.get32(kMessageHook), 0u) << "cleared by the first set-up";
    EXPECT_EQ(mem.get32(kPhaseSlots), 0x8c0b0000u) << "slots stay";
    EXPECT_EQ(mem.get8(kPhaseStacks), 0x7a);
    EXPECT_EQ(mem.get8(kPhaseStacks + 0x7fff), 0x7a);
    std::vector<u32> threads;
    for (u32 i = 0; i < 5; ++i) threads.push_back(mem.get32(kPhaseThread + 4 * i));
    EXPECT_EQ(threads,
              (std::vector<u32>{0x8c188fa8, 0x8c188fb0, 0x8c188fa0, 0x8c188fb8, 0x8c188fc0}));
    const auto created = stubs.calls_to(kThreadCreate);
    ASSERT_EQ(created.size(), 4u);
    const u32 stacks[] = {kPhaseStacks, kPhaseStacks + 0x2000, kPhaseStacks + 0x4000,
                          kPhaseStacks + 0x6000};
    const u32 phases[] = {0, 1, 3, 4};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(created[i].r[0], stacks[i]);
        EXPECT_EQ(created[i].r[1], 0x2000u);
        EXPECT_EQ(created[i].r[2], kThreadBody);
        EXPECT_EQ(created[i].r[3], phases[i]);
    }
    const auto registered = stubs.calls_to(kRegisterHandler);
    ASSERT_EQ(registered.size(), 3u);
    EXPECT_EQ(registered[0].r[0], 0x900u);
    EXPECT_EQ(registered[0].r[1], kVblankHandler);
    EXPECT_EQ(registered[0].r[2], 112u);
    EXPECT_EQ(registered[1].r[0], 0x960u);
    EXPECT_EQ(registered[2].r[0], 0x9c0u);
    EXPECT_EQ(registered[2].r[2], 255u);
    EXPECT_EQ(stubs.calls_to(kGfxSetPhaseSlot12)[0].r[0], kGfxFrameHook);
    EXPECT_EQ(mem.get32(kSetupCount), 1u);

    ASSERT_TRUE(call(fn_8c023308));
    EXPECT_EQ(mem.get32(kSetupCount), 2u);
    EXPECT_EQ(stubs.calls_to(kThreadCreate).size(), 4u) << "a second set-up only counts";
    ASSERT_TRUE(call(fn_8c0234a0));
    EXPECT_TRUE(stubs.calls_to(kRemoveHandler).empty());
    ASSERT_TRUE(call(fn_8c0234a0));
    std::vector<u32> removed;
    for (const StubCall& c : stubs.calls_to(kRemoveHandler)) removed.push_back(c.r[0]);
    EXPECT_EQ(removed, (std::vector<u32>{7, 9})) << "a handle of 0 is skipped";
    EXPECT_EQ(mem.get32(kVblankHandle), 0u);
    EXPECT_EQ(mem.get32(kCh2EndHandle), 0u);
    EXPECT_EQ(stubs.calls_to(kGfxSetPhaseSlot12).back().r[0], 0u);
    std::vector<u32> deleted;
    for (const StubCall& c : stubs.calls_to(kThreadDelete)) deleted.push_back(c.r[0]);
    EXPECT_EQ(deleted, (std::vector<u32>{0x8c188fa8, 0x8c188fb0, 0x8c188fb8, 0x8c188fc0}));
    EXPECT_EQ(mem.get32(kPhaseThread + 8), 0x8c188fa0u);
}

// A guest thread switch at a loop head resumes the loop with the pass it had reached: r8 and
// the pushed r8 and pr are as the interrupted run left them.
TEST_F(FramePhase, SetUpAndTeardownLoopsResumeAtTheirHeads) {
    stubs.script(kThreadCreate, {returns(0x8c188fb8), returns(0x8c188fc0)});
    stubs.script(kRegisterHandler, {returns(7), returns(8), returns(9)});
    stubs.stub(kRemoveHandler);
    stubs.stub(kThreadDelete);
    auto resume = [&](sh4::ResumeFn fn, u32 pc, u32 r8) {
        ctx.r[15] = kStackTop - 8;
        mem.put32(kStackTop - 4, 0x88);
        mem.put32(kStackTop - 8, kCallerPr);
        ctx.r[8] = r8;
        fn(ctx, mem, pc);
        EXPECT_EQ(ctx.r[8], 0x88u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    };
    resume(fn_8c023308__resume, 0x8c023384, 3);  // creating the thread of phase 3
    std::vector<u32> phases;
    for (const StubCall& c : stubs.calls_to(kThreadCreate)) phases.push_back(c.r[3]);
    EXPECT_EQ(phases, (std::vector<u32>{3, 4}));
    EXPECT_EQ(mem.get32(kPhaseThread + 12), 0x8c188fb8u);
    EXPECT_EQ(mem.get32(kPhaseThread + 16), 0x8c188fc0u);
    EXPECT_EQ(stubs.calls_to(kRegisterHandler).size(), 3u);
    EXPECT_EQ(mem.get32(kSetupCount), 1u);

    // Teardown: resumed while removing the YUV-end handler, then while deleting phase 3's thread.
    mem.put32(kYuvEndHandle, 8);
    resume(fn_8c0234a0__resume, 0x8c0234bc, kYuvEndHandle);
    std::vector<u32> removed;
    for (const StubCall& c : stubs.calls_to(kRemoveHandler)) removed.push_back(c.r[0]);
    EXPECT_EQ(removed, (std::vector<u32>{8, 9}));
    stubs.calls.clear();
    resume(fn_8c0234a0__resume, 0x8c0234f6, 3);
    std::vector<u32> deleted;
    for (const StubCall& c : stubs.calls_to(kThreadDelete)) deleted.push_back(c.r[0]);
    EXPECT_EQ(deleted, (std::vector<u32>{0x8c188fb8, 0x8c188fc0}));
    EXPECT_TRUE(hooks.resumed.empty()) << "every loop head is a resume point";
}

TEST_F(FramePhase, WakeHandlersReturnToPhaseTwoOnlyFromThreeOrFour) {
    mem.put32(kPhaseThread + 8, 0x8c188fa0);
    struct Case {
        sh4::GuestFn handler;
        u32 wake_word, wake, phase;
        bool switches;
    };
    const Case cases[] = {
        {fn_8c0231b4, kCh2Wake, 1, 3, true},   {fn_8c0231b4, kCh2Wake, 1, 2, false},
        {fn_8c0231b4, kCh2Wake, 2, 4, false},  {fn_8c023184, kYuvWake, 1, 4, true},
        {fn_8c023184, kYuvWake, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        stubs.calls.clear();
        mem.put32(kCh2Wake, 0);
        mem.put32(kYuvWake, 0);
        mem.put32(c.wake_word, c.wake);
        mem.put32(kCurrentPhase, c.phase);
        ASSERT_TRUE(call(c.handler, 0x12345));
        const auto requests = stubs.calls_to(kThreadSwitchAtReturn);
        EXPECT_EQ(requests.size(), c.switches ? 1u : 0u);
        if (c.switches) {
            EXPECT_EQ(requests[0].r[0], 0x8c188fa0u);
            EXPECT_EQ(mem.get32(kCurrentPhase), 2u);
            EXPECT_EQ(mem.get32(kPhaseStamp + 8), 0x1234u);
        } else {
            EXPECT_EQ(mem.get32(kCurrentPhase), c.phase);
        }
    }
}

TEST_F(FramePhase, VblankRestartsAtTheConfiguredPhase) {
    mem.put32(kRestartPhase, 1);
    mem.put32(kPhaseThread + 4, 0x8c188fb0);
    mem.put32(kCurrentPhase, 4);
    ASSERT_TRUE(call(fn_8c0231e4));
    EXPECT_EQ(mem.get32(kCurrentPhase), 1u);
    EXPECT_EQ(stubs.calls_to(kThreadSwitchAtReturn)[0].r[0], 0x8c188fb0u);
    EXPECT_TRUE(stubs.calls_to(kThreadSwitch).empty());
}

TEST_F(FramePhase, PhaseZeroLimitStartsTheTimerOnlyWhenSet) {
    stubs.stub(kMicrosecondsToTicks, returns(5000));
    stubs.stub(kTimer1Start, returns(0xffffffff));
    mem.put_float(kLimitFactor, 1000.0f);
    ctx.fr[4] = 16.5f;
    ASSERT_TRUE(run(fn_8c022fcc));
    EXPECT_EQ(mem.get_float(kPhase0Limit), 16.5f);
    ASSERT_EQ(stubs.calls_to(kMicrosecondsToTicks).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kMicrosecondsToTicks)[0].r[0], 16500u);
    EXPECT_EQ(stubs.calls_to(kMicrosecondsToTicks)[0].r[1], 2u);
    EXPECT_EQ(mem.get32(kPhase0LimitTicks), 5000u);

    mem.put32(kPhaseThread, 0x8c188fa8);
    ASSERT_TRUE(call(fn_8c023040, 0));
    const auto started = stubs.calls_to(kTimer1Start);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].r[0], 5000u);
    EXPECT_EQ(started[0].r[1], kLimitCallback);
    EXPECT_EQ(stubs.calls_to(kThreadSwitch)[0].r[0], 0x8c188fa8u);
    EXPECT_EQ(mem.get32(kPhaseStamp), 0x1234u);

    mem.put32(kPhase0LimitTicks, 0);
    ASSERT_TRUE(call(fn_8c023040, 0));
    EXPECT_EQ(stubs.calls_to(kTimer1Start).size(), 1u);
}

TEST_F(FramePhase, LimitCallbackAdvancesOnePhaseAtMostToFour) {
    stubs.stub(kTimer1Stop);
    for (u32 phase : {0u, 3u, 4u}) {
        mem.put32(kCurrentPhase, phase);
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c023200));
        EXPECT_EQ(stubs.calls_to(kTimer1Stop).size(), 1u);
        EXPECT_EQ(mem.get32(kCurrentPhase), phase < 4 ? phase + 1 : 4);
        EXPECT_EQ(imask(), 0u);
    }
}

TEST_F(FramePhase, WaitForAPhaseThatIsNotBusyReturnsAtOnce) {
    stubs.stub(kThreadCurrent, returns(0x8c188fb8));
    ASSERT_TRUE(call(fn_8c022f46, 1));
    EXPECT_EQ(mem.get32(kPhaseWaiter + 4), 0x8c188fb8u);
    EXPECT_EQ(mem.get32(kPhaseWait + 4), 0u);
    EXPECT_TRUE(stubs.calls_to(kThreadSwitch).empty());
    // While busy, the waiter switches to the phase's thread until the flag drops.
    mem.put32(kPhaseBusy + 4, 1);
    mem.put32(kPhaseThread + 4, 0x8c188fb0);
    StubResult done;
    done.action = [](sh4::Ctx&, Memory& m) { m.write32(kPhaseBusy + 4, 0); };
    stubs.stub(kThreadSwitch, done);
    ASSERT_TRUE(call(fn_8c022f46, 1));
    EXPECT_EQ(stubs.calls_to(kThreadSwitch).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kThreadSwitch)[0].r[0], 0x8c188fb0u);
}

}  // namespace
}  // namespace orvex::gen::test
