#include "runtime/machine/system.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/guest_calls.h"
#include "runtime/interpreter.h"
#include "runtime/sh4_exceptions.h"
#include "runtime/sh4_ops.h"

namespace orvex {

namespace {

bool trace_nonlocal() {
    static const bool on = std::getenv("ORVEX_TRACE_NONLOCAL") != nullptr;
    return on;
}

// Exception handlers in interpret mode: only the BIOS hook addresses go to native code.
constexpr devinterp::Options kHandlerOptions{false, 0x8C001000, 0x8C00100C, false, 0};
// Untranslated code and resumptions: every translated function may take over.
constexpr devinterp::Options kFallbackOptions{true, 0, 0, false, 0};

// Sets a flag for the life of a scope, clearing it on every way out.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
private:
    bool& flag_;
};

}  // namespace

System::System() : tmu(scheduler, intc), holly_intc(intc), spg(scheduler, holly_intc) {
    memory.map_p4(0xFFD00000, 0xFFD00010, &intc);
    memory.map_p4(0xFFD80000, 0xFFD80030, &tmu);
    memory.map_mmio(0x005F6900, 0x005F6940, &holly_intc);
    memory.map_mmio(0x005F80C8, 0x005F80E4, &spg);
    memory.map_mmio(0x005F810C, 0x005F8110, &spg);
    reset();
}

System::~System() {
    if (sh4::hooks() == this) sh4::set_hooks(nullptr);
}

void System::reset() {
    ctx = sh4::Ctx{};
    ctx.sr = kResetSr;
    sh4::write_fpscr(ctx, kResetFpscr);
    ctx.deadline = 0;
    tmu.reset();
    holly_intc.reset();
    spg.reset();
    interrupts_delivered = 0;
    traps = 0;
    exception_depth = 0;
    max_exception_depth = 0;
}

void System::install() {
    sh4::set_hooks(this);
    memory.on_device_access = [this] { catch_up(); };
}

void System::catch_up() {
    if (syncing || scheduler.now >= ctx.cycles) return;
    FlagScope scope(syncing);  // cleared also when an event callback throws
    scheduler.advance_to(ctx.cycles);
}

void System::arm_next_poll(sh4::Ctx& c) {
    if (intc.select(c.architectural_sr()))
        c.deadline = c.cycles;
    else
        c.deadline = scheduler.next_deadline();
}

u32 System::deliver_pending(sh4::Ctx& c, Memory& mem) {
    u32 delivered = 0;
    while (delivered < kMaxDeliveriesPerPoll) {
        const auto irq = intc.select(c.architectural_sr());
        if (!irq) break;
        memory.intevt = irq->intevt;
        ++interrupts_delivered;
        ++delivered;
        enter_exception(c, mem, 0x600);
    }
    return delivered;
}

void System::on_poll(sh4::Ctx& c, Memory& mem) {
    if (scheduler.now < c.cycles) scheduler.advance_to(c.cycles);
    deliver_pending(c, mem);
    arm_next_poll(c);
}

void System::on_trapa(sh4::Ctx& c, Memory& mem, u32 imm) {
    memory.tra = (imm & 0xFF) << 2;
    memory.expevt = 0x160;
    ++traps;
    enter_exception(c, mem, 0x100);
    arm_next_poll(c);
}

void System::enter_exception(sh4::Ctx& c, Memory& mem, u32 offset) {
    const u32 s = c.architectural_sr();
    c.ssr = s;
    c.spc = c.pc;
    c.sgr = c.r[15];
    sh4::write_sr(c, s | 0x70000000u);  // MD, RB and BL; banks swap, a poll is forced
    c.pc = c.vbr + offset;

    ++exception_depth;
    if (exception_depth > max_exception_depth) max_exception_depth = exception_depth;
    exception_spc.push_back(c.spc);
    exception_sgr.push_back(c.sgr);

    const bool trace = trace_nonlocal();
    if (trace)
        std::fprintf(stderr, "irq: vector 0x%03x at pc 0x%08x pr 0x%08x r15 0x%08x nesting %u\n",
                     offset, c.spc, c.pr, c.r[15], exception_depth);
    const u32 pr_before = c.pr, r15_before = c.r[15];

    // Leaving the handler, normally or by an exception: the trace line and the stacks.
    struct Leave {
        System& sys;
        sh4::Ctx& c;
        bool trace;
        u32 pr_before, r15_before;
        ~Leave() {
            if (trace)
                std::fprintf(stderr, "irq done: pr 0x%08x -> 0x%08x, r15 0x%08x -> 0x%08x\n",
                             pr_before, c.pr, r15_before, c.r[15]);
            sys.exception_spc.pop_back();
            sys.exception_sgr.pop_back();
            --sys.exception_depth;
        }
    } leave{*this, c, trace, pr_before, r15_before};

    if (interpret_exceptions)
        devinterp::run(c, mem, 0, kHandlerOptions, nullptr);
    else
        sh4::call_indirect(c, mem, c.pc);
}

void System::on_rte(sh4::Ctx& c, Memory& mem) {
    const bool task_switch = !exception_spc.empty() &&
                             (c.spc != exception_spc.back() || c.r[15] != exception_sgr.back());
    const u32 from_pc = task_switch ? exception_spc.back() : 0;
    const u32 from_sp = task_switch ? exception_sgr.back() : 0;
    sh4::rte_registers(c);
    if (!task_switch) return;
    ++task_switch_rtes;
    if (task_switch_log.size() < kTaskSwitchLogSize)
        task_switch_log.push_back({from_pc, from_sp, c.pc, c.r[15]});
    sh4::nonlocal_return(c, mem, c.pc);
}

void System::interpret_from(sh4::Ctx& c, Memory& mem, u32 pc, u32 stop_pc) {
    c.pc = pc;
    devinterp::Stats stats;
    // The totals count also a run that ends by an exception.
    struct Add {
        InterpStats& total;
        devinterp::Stats& stats;
        ~Add() {
            total.runs += stats.runs;
            total.instructions += stats.instructions;
            total.translated_calls += stats.translated_calls;
        }
    } add{interp_stats, stats};
    devinterp::run(c, mem, stop_pc, kFallbackOptions, &stats);
}

void System::on_untranslated(sh4::Ctx& c, Memory& mem, u32 target) {
    untranslated_targets.record(target, 4, false);
    if (untranslated_log.size() < kUntranslatedLogSize) untranslated_log.push_back({target, c.pc});
    interpret_from(c, mem, target, c.pr);
}

void System::on_resume(sh4::Ctx& c, Memory& mem, u32 pc) {
    untranslated_targets.record(pc, 4, false);
    if (untranslated_log.size() < kUntranslatedLogSize) untranslated_log.push_back({pc, c.pc});
    interpret_from(c, mem, pc, 0xFFFFFFFFu);
}

}  // namespace orvex
