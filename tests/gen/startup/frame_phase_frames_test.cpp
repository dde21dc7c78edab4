// The frame-phase scheduler over several frames on the kernel's real threads and thread switch:
// a test main thread calls the graphics frame hook once per frame, V-blank-in interrupts restart
// the cycle, and the host hooks fire at their fixed addresses.
#include <gtest/gtest.h>

#include <algorithm>

#include "gen/records/frame_phase.h"
#include "gen/tavun_part_01/frame_phase.h"
#include "gen/tavun_part_01/kernel_threads.h"
#include "gen/tavun_part_02/kernel_exceptions.h"
#include "gen/units.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kernel/kernel_test.h"
#include "tests/gen/kernel/machine_hooks.h"
#include "tests/gen/startup/hook_recorder.h"

namespace orvex::gen::test {
namespace {

using namespace frame_phase;

constexpr u32 kSlotTable = 0x8c188fa0;
constexpr u32 kFrames = 0x8c600000;        // frames the test main thread has finished
constexpr u32 kFramesWanted = 0x8c600004;
constexpr u32 kPhaseAtResume = 0x8c600010;  // current_phase each time the main thread resumed

// The test main thread: calls the graphics frame hook until the wanted frame count.
TAVUN_FUNCTION(fn_8c7b0000) {
    Fn f(ctx, mem, resume_pc, 0x8c7b0000);
    switch (f.at()) {
    case 0x8c7b0000: goto entry;
    case 0x8c7b0008: goto frame;
    case 0x8c7b0014: goto resumed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
frame:
    f.call(kGfxFrameHook, fn_8c02315c, 0x8c7b0014);
resumed:
    f.st32(kPhaseAtResume + 4 * f.ld32(kFrames), f.ld32(kCurrentPhase));
    f.st32(kFrames, f.ld32(kFrames) + 1);
    if (f.ld32(kFrames) < f.ld32(kFramesWanted)) {
        f.loop_head(0x8c7b0008);
        goto frame;
    }
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(frame_phase_frames_test) = {
    TAVUN_ROW(0x8c7b0000, fn_8c7b0000, 0x8c7b0100),
};

class FramePhaseFrames : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        stubs.allow(0x8c7b0000);
        StubResult rte;  // the RTE at VBR+0x000 that ends an interrupt
        rte.action = [](sh4::Ctx& c, Memory& m) {
            if (!sh4::rte(c, m)) sh4::nonlocal_return(c, m, c.pc);
        };
        stubs.stub(kVbr, rte);
        stubs.script(kRegisterHandler, {returns(1), returns(2), returns(3)});
        mem.add_device(0xffd80000, 0xffd80100, 0x00100000);  // TCNT0
        machine.install();
        set_hook_memory(&mem);
        hook_calls().clear();

        // FramePhaseControl as the program image gives it: no graphics hook, no pre-frame hook,
        // restart at phase 0, both wakes on; the main thread starts in phase 2.
        mem.put_words(kVblankHandle, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 2});
        ctx.sr = 0x500000f0;
        ASSERT_TRUE(call(fn_8c02248a, kSlotTable, 16, kSlotTable, 0));
        ASSERT_TRUE(call(fn_8c039780, kernel::kExceptionStackMode, kSlotTable));
        set_imask(0);
        ASSERT_TRUE(call(fn_8c023308));
        mem.put32(kVbr + kernel::handler_slot(0x320), kVblankHandler);  // V-blank-in at IRL 6
        hook_calls().clear();
    }
    void TearDown() override {
        frame_point_action() = nullptr;
        set_hook_memory(nullptr);
        machine.uninstall();
        KernelTest::TearDown();
    }

    MachineHooks machine;
};

TEST_F(FramePhaseFrames, PhasesAdvanceOnVblankAndTheMainThreadResumesAtPhaseTwo) {
    constexpr u32 kWanted = 4;
    mem.put32(kFramesWanted, kWanted);
    machine.poll_every_check = true;
    machine.poll_budget = 2000000;
    ctx.deadline = 0;
    u64 idle_passes = 0;
    u32 vblanks = 0;
    // A V-blank-in after the idle phase has spun a few passes.
    machine.want_interrupt = [&](sh4::Ctx& c) {
        if (c.pc != kHookIdleHead || mem.get32(kCurrentPhase) != 4) return false;
        if (++idle_passes % 5 != 0) return false;
        ++vblanks;
        return true;
    };
    ASSERT_TRUE(run_guest(fn_8c7b0000));

    EXPECT_EQ(mem.get32(kFrames), kWanted);
    for (u32 i = 0; i < kWanted; ++i) EXPECT_EQ(mem.get32(kPhaseAtResume + 4 * i), 2u) << i;
    EXPECT_EQ(vblanks, kWanted) << "each frame after the first call waits for one V-blank";
    EXPECT_EQ(ctx.r[15], kStackTop) << "the main thread's stack is balanced";
    EXPECT_EQ(ctx.pr, kCallerPr);
    EXPECT_TRUE(machine.resumed.empty()) << "no pc fell to the interpreter";
    EXPECT_TRUE(machine.untranslated.empty());

    // The hooks, at their fixed addresses.
    u32 main_points = 0, phase_points = 0;
    std::vector<u32> head_phases, stamped;
    u32 timed_reads = 0;
    for (const HookCall& h : hook_calls()) {
        switch (h.kind) {
        case HookCall::frame_point:
            EXPECT_EQ(h.pc, kHookFramePoint);
            EXPECT_TRUE(h.pr == kReturnFromGfxHook || h.pr == kReturnFromPhaseThread) << h.pr;
            (h.pr == kReturnFromGfxHook ? main_points : phase_points) += 1;
            break;
        case HookCall::idle_unmask:
            EXPECT_EQ(h.pc, kHookIdleUnmask);
            break;
        case HookCall::idle_tick:
            EXPECT_EQ(h.pc, kHookIdleTick);
            EXPECT_EQ(h.r0, 0xffffffffu - 0x00100000u) << "the tick count just read";
            stamped.push_back((h.r8 - kPhaseStamp) / 4);
            break;
        case HookCall::idle_tick_time:
            if (h.pr == kReturnFromTickRead) ++timed_reads;
            break;
        case HookCall::idle_head:
            EXPECT_EQ(h.pc, kHookIdleHead);
            head_phases.push_back(h.stack_word_4);
            break;
        }
    }
    EXPECT_EQ(main_points, kWanted);
    EXPECT_GE(machine.task_switches, kWanted) << "switches at the interrupt returns";
    EXPECT_GT(phase_points, 0u);
    EXPECT_EQ(timed_reads, stamped.size()) << "a timed read before every stamped tick";
    // Thread-level entries: 3, 4 (then 4 again while idle), and after a V-blank 1, 2, 3, 4...
    ASSERT_GE(stamped.size(), 4u);
    EXPECT_EQ(stamped[0], 3u);
    EXPECT_EQ(stamped[1], 4u);
    EXPECT_NE(std::find(stamped.begin(), stamped.end(), 1u), stamped.end());
    EXPECT_NE(std::find(stamped.begin(), stamped.end(), 2u), stamped.end());
    for (u32 phase : head_phases) EXPECT_TRUE(phase == 0 || phase == 1 || phase == 3 || phase == 4);
    for (u32 phase : {0u, 1u, 3u, 4u})
        EXPECT_NE(std::find(head_phases.begin(), head_phases.end(), phase), head_phases.end())
            << "phase " << phase << " ran its thread";
    EXPECT_EQ(mem.get32(kPhaseStamp + 4 * 0), 0xffffffffu - 0x00100000u)
        << "the V-blank stamps phase 0 from interrupt level";
}

TEST_F(FramePhaseFrames, FramePointMayResumeTheFrameRoutineAtItsEntry) {
    // As a snapshot load does: the hook resumes the guest at the frame routine's entry, once per
    // main-thread frame point, with the state it was called with.
    mem.put32(kFramesWanted, 3);
    machine.poll_every_check = true;
    machine.poll_budget = 2000000;
    ctx.deadline = 0;
    u64 idle_passes = 0;
    machine.want_interrupt = [&](sh4::Ctx& c) {
        return c.pc == kHookIdleHead && mem.get32(kCurrentPhase) == 4 && ++idle_passes % 5 == 0;
    };
    bool resumed = false;
    u32 resumes = 0;
    frame_point_action() = [&](sh4::Ctx& c, Memory& m) {
        if (c.pr != kReturnFromGfxHook) return;
        if (resumed) {
            resumed = false;  // the re-entered hook returns at once
            return;
        }
        resumed = true;
        ++resumes;
        sh4::nonlocal_return(c, m, kFrameRoutine);
    };
    ASSERT_TRUE(run_guest(fn_8c7b0000));
    EXPECT_EQ(resumes, 3u);
    EXPECT_EQ(mem.get32(kFrames), 3u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(mem.get32(kPhaseAtResume + 4 * i), 2u) << i;
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.pr, kCallerPr);
    EXPECT_TRUE(machine.resumed.empty());
}

}  // namespace
}  // namespace orvex::gen::test

TAVUN_UNIT(frame_phase_frames_test)
