// The machine object: interrupt and trap delivery with handlers run to completion, exception
// returns and task switches, untranslated code through the interpreter, and the catch-up.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>

#include "runtime/guest_calls.h"
#include "runtime/machine/system.h"
#include "runtime/sh4_exceptions.h"
#include "runtime/sh4_ops.h"
#include "tests/runtime/sh4/fixture.h"

namespace orvex::test {
namespace {

constexpr u32 kReturn = 0x8C00FF00;
constexpr u32 kStack = 0x8C800000;

void load(System& sys, const Fixture& f) {
    std::memcpy(sys.memory.ram.get() + (kFixtureBase & 0xFFFFFF), f.image.data(), f.image.size());
}

u32 ram32(System& sys, u32 addr) {
    u32 v;
    std::memcpy(&v, sys.memory.ram.get() + (addr & 0xFFFFFF), 4);
    return v;
}

TEST(System, CountsTimerInterruptsOfAnInterpretedProgram) {
    const Fixture f = load_fixture("irq_program");
    System sys;
    sys.install();
    sys.interpret_exceptions = true;
    load(sys, f);
    sys.ctx.r[4] = 5;
    sys.ctx.r[15] = kStack;
    sys.ctx.pr = kReturn;
    sh4::run_guest(sys.ctx, sys.memory, f.at("irq_main"));

    EXPECT_EQ(ram32(sys, f.at("irq_count")), 5u);
    EXPECT_EQ(sys.interrupts_delivered, 5u);
    EXPECT_EQ(sys.memory.intevt, 0x400u);  // timer 0 underflow
    EXPECT_EQ(sys.traps, 1u);
    EXPECT_EQ(ram32(sys, f.at("trap_tra")), 0x84u);
    EXPECT_EQ(sys.memory.expevt, 0x160u);
    EXPECT_EQ(sys.exception_depth, 0u);
    EXPECT_EQ(sys.max_exception_depth, 1u);
    EXPECT_TRUE(sys.exception_spc.empty());
    // Five underflows of a 1000-count period at 16 cycles a count, plus the set-up, the handlers
    // and the way out.
    EXPECT_GE(sys.ctx.cycles, 5u * 1000 * 16);
    EXPECT_LT(sys.ctx.cycles, 5u * 1000 * 16 + 400);
    EXPECT_EQ(sys.ctx.pr, kReturn);
    ASSERT_EQ(sys.untranslated_log.size(), 1u);
    EXPECT_EQ(sys.untranslated_log[0].target, f.at("irq_main"));
    EXPECT_EQ(sys.interp_stats.runs, 1u);
    EXPECT_GT(sys.interp_stats.instructions, 1000u);
}

// Native exception handlers, registered at the vectors of a VBR of 0x8C040000.
constexpr u32 kVbr = 0x8C040000;
std::function<void(sh4::Ctx&, Memory&)> g_irq_handler;
std::function<void(sh4::Ctx&, Memory&)> g_trap_handler;
void irq_entry(sh4::Ctx& c, Memory& m) { g_irq_handler(c, m); }
void trap_entry(sh4::Ctx& c, Memory& m) { g_trap_handler(c, m); }
const sh4::FunctionEntry kHandlerRows[] = {
    {kVbr + 0x100, trap_entry, nullptr, 0, kVbr + 0x104, nullptr},
    {kVbr + 0x600, irq_entry, nullptr, 0, kVbr + 0x604, nullptr},
};
struct RegisterHandlers {
    RegisterHandlers() { sh4::register_functions(kHandlerRows, 2); }
} g_register_handlers;

// The handler's RTE as translated code performs it: true means return to the native caller.
bool handler_rte(sh4::Ctx& c, Memory& m) {
    c.pc = kVbr + 0x602;
    return sh4::rte(c, m);
}

struct MachineTest : ::testing::Test {
    System sys;
    MachineTest() {
        sys.install();
        sys.ctx.vbr = kVbr;
        sys.ctx.r[15] = kStack;
    }
    ~MachineTest() override {
        g_irq_handler = nullptr;
        g_trap_handler = nullptr;
    }
    void unmask() { sh4::write_sr(sys.ctx, 0x40000000); }
};

TEST_F(MachineTest, TrapEntersTheHandlerWithTheTrapAddress) {
    u32 seen_spc = 0, seen_sr = 0;
    g_trap_handler = [&](sh4::Ctx& c, Memory& m) {
        seen_spc = c.spc;
        seen_sr = c.architectural_sr();
        c.pc = kVbr + 0x102;
        EXPECT_TRUE(sh4::rte(c, m));
    };
    unmask();
    sys.ctx.t = 1;
    sys.ctx.pc = 0x8C012340;
    sh4::trapa(sys.ctx, sys.memory, 0x121);
    EXPECT_EQ(sys.memory.tra, 0x84u);
    EXPECT_EQ(sys.memory.expevt, 0x160u);
    EXPECT_EQ(seen_spc, 0x8C012340u);
    EXPECT_EQ(seen_sr, 0x70000001u);           // MD, RB, BL set, T kept
    EXPECT_EQ(sys.ctx.architectural_sr(), 0x40000001u);  // restored by the RTE
    EXPECT_EQ(sys.ctx.pc, 0x8C012340u);
    EXPECT_EQ(sys.traps, 1u);
}

TEST_F(MachineTest, MaskedInterruptWaitsForTheNextEvent) {
    sys.intc.state.ipra = 0xF000;  // timer 0 at level 15
    sys.intc.set_pending(sh4::Irq::Tmu0, true);
    sys.ctx.sr = 0x400000F0;       // IMASK 15
    sys.ctx.cycles = 10;
    sh4::deliver_irq(sys.ctx, sys.memory);
    EXPECT_EQ(sys.interrupts_delivered, 0u);
    EXPECT_EQ(sys.ctx.deadline, sys.scheduler.next_deadline());
}

TEST_F(MachineTest, NestedInterruptsCompleteInnermostFirst) {
    sys.intc.state.ipra = 0x8000 | 0x0400;  // timer 0 at 8, timer 1 at 4
    sys.intc.set_pending(sh4::Irq::Tmu1, true);
    std::vector<u32> order;
    g_irq_handler = [&](sh4::Ctx& c, Memory& m) {
        const u32 code = sys.memory.intevt;
        if (code == 0x420) {  // timer 1: save SPC and SSR, let the higher level in, restore
            sys.intc.set_pending(sh4::Irq::Tmu1, false);
            const u32 spc = c.spc, ssr = c.ssr;
            sys.intc.set_pending(sh4::Irq::Tmu0, true);
            sh4::write_sr(c, 0x40000000 | 0x20000000);  // BL clear, IMASK 0, still bank 1
            sys.on_poll(c, m);
            sh4::write_sr(c, 0x70000000);
            c.spc = spc;
            c.ssr = ssr;
        } else {
            sys.intc.set_pending(sh4::Irq::Tmu0, false);
        }
        order.push_back(code);
        EXPECT_TRUE(handler_rte(c, m));
    };
    unmask();
    sys.ctx.pc = 0x8C012000;
    sys.on_poll(sys.ctx, sys.memory);
    EXPECT_EQ(order, (std::vector<u32>{0x400, 0x420}));
    EXPECT_EQ(sys.interrupts_delivered, 2u);
    EXPECT_EQ(sys.max_exception_depth, 2u);
    EXPECT_EQ(sys.exception_depth, 0u);
    EXPECT_EQ(sys.ctx.pc, 0x8C012000u);
}

TEST_F(MachineTest, DeliveriesStopAfter65InOnePoll) {
    sys.intc.state.ipra = 0x1000;
    sys.intc.set_pending(sh4::Irq::Tmu0, true);  // never cleared by the handler
    int calls = 0;
    g_irq_handler = [&](sh4::Ctx& c, Memory& m) {
        ++calls;
        handler_rte(c, m);
    };
    unmask();
    sys.ctx.cycles = 50;
    sys.on_poll(sys.ctx, sys.memory);
    EXPECT_EQ(calls, 65);
    EXPECT_EQ(sys.ctx.deadline, 50u);  // still pending: poll again at the next check
}

TEST_F(MachineTest, RteThatSwitchesTasksIsANonLocalReturn) {
    for (int i = 0; i < 10; ++i) {
        g_irq_handler = [&](sh4::Ctx& c, Memory& m) {
            sys.intc.set_pending(sh4::Irq::Tmu0, false);
            c.spc = 0x8C050000 + 0x10 * static_cast<u32>(i);  // another task's pc and stack
            c.r[15] = 0x8C700000;
            handler_rte(c, m);
            ADD_FAILURE() << "the rte returned";
        };
        sys.intc.state.ipra = 0x1000;
        sys.intc.set_pending(sh4::Irq::Tmu0, true);
        unmask();
        sys.ctx.pc = 0x8C012000;
        sys.ctx.r[15] = kStack;
        try {
            sys.on_poll(sys.ctx, sys.memory);
            ADD_FAILURE() << "no task switch";
        } catch (const sh4::NonLocalReturn& nl) {
            EXPECT_EQ(nl.target(), 0x8C050000 + 0x10 * static_cast<u32>(i));
        }
        EXPECT_EQ(sys.exception_depth, 0u);
    }
    EXPECT_EQ(sys.task_switch_rtes, 10u);
    ASSERT_EQ(sys.task_switch_log.size(), 8u);
    EXPECT_EQ(sys.task_switch_log[0].from_pc, 0x8C012000u);
    EXPECT_EQ(sys.task_switch_log[0].from_sp, kStack);
    EXPECT_EQ(sys.task_switch_log[0].to_pc, 0x8C050000u);
    EXPECT_EQ(sys.task_switch_log[0].to_sp, 0x8C700000u);
}

TEST_F(MachineTest, RteOutsideAFrameReturnsThroughTheInnermostGuardedCall) {
    sys.ctx.spc = 0x8C012008;
    sys.ctx.ssr = 0x40000000;
    sys.ctx.gbr = 0x8C000100;
    sh4::GuestCallFrame frame;
    frame.ctx = &sys.ctx;
    frame.pr = 0x8C012008;
    frame.r15 = kStack;
    frame.gbr = 0x8C000100;
    sh4::guest_call_frame = &frame;
    EXPECT_TRUE(sh4::rte(sys.ctx, sys.memory));
    EXPECT_TRUE(frame.rte_returned);
    sys.ctx.spc = 0x8C012010;  // elsewhere: a non-local return
    EXPECT_FALSE(sh4::rte(sys.ctx, sys.memory));
    sh4::guest_call_frame = nullptr;
}

TEST_F(MachineTest, UntranslatedLogKeepsTheFirst32) {
    // Each target holds "rts; nop", interpreted back to the caller.
    for (u32 i = 0; i < 40; ++i) {
        const u32 target = 0x8C060000 + 4 * i;
        sys.memory.write16(target, 0x000B);
        sys.memory.write16(target + 2, 0x0009);
        sys.ctx.pr = kReturn;
        sh4::call_indirect(sys.ctx, sys.memory, target);
    }
    EXPECT_EQ(sys.untranslated_log.size(), 32u);
    EXPECT_EQ(sys.untranslated_targets.records().size(), 40u);
    EXPECT_EQ(sys.interp_stats.runs, 40u);
    EXPECT_EQ(sys.interp_stats.instructions, 80u);
}

TEST_F(MachineTest, CatchUpFlagIsClearedWhenAnEventThrows) {
    const int ev = sys.scheduler.add("throws", [](u64, u64) { throw std::runtime_error("boom"); });
    sys.scheduler.request(ev, 10);
    sys.ctx.cycles = 100;
    EXPECT_THROW(sys.memory.read32(0xFFD80004), std::runtime_error);  // a device access catches up
    EXPECT_FALSE(sys.syncing);
    // A later access catches up again (the event is spent).
    sys.ctx.cycles = 200;
    sys.memory.read32(0xFFD80004);
    EXPECT_EQ(sys.scheduler.now, 200u);
}

TEST(SystemLifecycle, ResetStateAndHookInstallation) {
    {
        System sys;
        EXPECT_EQ(sys.ctx.sr, System::kResetSr);
        EXPECT_EQ(sys.ctx.fpscr, System::kResetFpscr);
        EXPECT_EQ(sys.ctx.deadline, 0u);
        EXPECT_EQ(sh4::hooks(), nullptr);
        sys.install();
        EXPECT_EQ(sh4::hooks(), &sys);
    }
    EXPECT_EQ(sh4::hooks(), nullptr);
    sh4::Ctx scratch{};
    sh4::write_fpscr(scratch, 0);  // back to the host's default mode
}

}  // namespace
}  // namespace orvex::test
