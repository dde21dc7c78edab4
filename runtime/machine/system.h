#pragma once

#include <vector>

#include "devices/holly_intc.h"
#include "devices/spg.h"
#include "runtime/ctx.h"
#include "runtime/dc_memory.h"
#include "runtime/fault_log.h"
#include "runtime/hooks.h"
#include "runtime/scheduler.h"
#include "runtime/sh4_intc.h"
#include "runtime/sh4_tmu.h"

namespace orvex {

// The machine: guest address map, scheduler, SH-4 interrupt controller and timers, Holly interrupt
// controller, sync generator and CPU context. As the runtime's hooks it brings devices up to date
// at polls, delivers interrupts and traps by running the guest handler to completion as a nested
// call, turns task-switching RTEs into non-local returns, and interprets code without translation.
class System : public sh4::Hooks {
public:
    struct TaskSwitch {
        u32 from_pc, from_sp, to_pc, to_sp;
    };
    struct UntranslatedTransfer {
        u32 target, pc;
    };
    struct InterpStats {
        u64 runs = 0, instructions = 0, translated_calls = 0;
    };

    static constexpr u32 kResetSr = 0x700000F0;
    static constexpr u32 kResetFpscr = 0x00040001;
    static constexpr u32 kMaxDeliveriesPerPoll = 65;
    static constexpr size_t kTaskSwitchLogSize = 8;
    static constexpr size_t kUntranslatedLogSize = 32;

    mem::DcMemory memory;
    sched::Scheduler scheduler;
    sh4::Intc intc;
    sh4::Tmu tmu;
    holly::Intc holly_intc;
    pvr::Spg spg;
    sh4::Ctx ctx{};

    u64 interrupts_delivered = 0;
    u64 traps = 0;
    u32 exception_depth = 0;
    u32 max_exception_depth = 0;
    u64 task_switch_rtes = 0;
    bool interpret_exceptions = false;  // run exception handlers in the interpreter
    bool syncing = false;               // a catch-up started by the address map is running
    std::vector<u32> exception_spc;     // SPC at each active exception entry, innermost last
    std::vector<u32> exception_sgr;     // R15 at each active exception entry
    std::vector<TaskSwitch> task_switch_log;             // the first 8
    std::vector<UntranslatedTransfer> untranslated_log;  // the first 32
    mem::FaultLog untranslated_targets;                  // every target, with its count
    InterpStats interp_stats;  // interpreter runs started by on_untranslated and on_resume

    System();
    ~System() override;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // Power-on state of the context, the timers, the Holly controller and the sync generator.
    void reset();
    // Makes this machine the runtime's hooks and the address map's device-access catch-up.
    void install();
    // Brings the scheduler up to the context's cycle count unless a catch-up is already running.
    void catch_up();

    // Takes an exception at vbr + offset and runs its handler to completion.
    void enter_exception(sh4::Ctx& ctx, Memory& mem, u32 offset);
    // Delivers pending interrupts (at most 65); answers how many.
    u32 deliver_pending(sh4::Ctx& ctx, Memory& mem);
    // Sets the deadline: now when an interrupt is selectable, else the scheduler's next event.
    void arm_next_poll(sh4::Ctx& ctx);

    void on_poll(sh4::Ctx& ctx, Memory& mem) override;
    void on_trapa(sh4::Ctx& ctx, Memory& mem, u32 imm) override;
    void on_rte(sh4::Ctx& ctx, Memory& mem) override;
    void on_untranslated(sh4::Ctx& ctx, Memory& mem, u32 target) override;
    void on_resume(sh4::Ctx& ctx, Memory& mem, u32 pc) override;
    bool in_exception_frame() const override { return exception_depth != 0; }

private:
    void interpret_from(sh4::Ctx& ctx, Memory& mem, u32 pc, u32 stop_pc);
};

}  // namespace orvex
