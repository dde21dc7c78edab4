#include "port/native/contract_frame.h"

#include <cstdio>

#include "port/native/probe_notes.h"
#include "port/native/ram_view.h"
#include "runtime/sh4_exceptions.h"

namespace tavun {

namespace {
constexpr u32 kImask = 0xf0;
}

ContractFrame::ContractFrame(Ctx& c, Memory& m, u32 address, const char* name, bool& entered)
    : ctx(c), mem(m), r(c.r), address_(address), name_(name) {
    view::enter(mem);
    if (!entered) {
        entered = true;
        std::fprintf(stderr, "tavun C override entered: 0x%08x %s\n", address, name);
    }
    entry_poll(ctx, mem, address);
    entry_pr_ = ctx.pr;
}

void ContractFrame::push(u32 pc, u32 value) {
    r[15] -= 4;
    view::st32(pc, r[15], value);
}

u32 ContractFrame::pop() {
    const u32 value = view::ld32(r[15]);
    r[15] += 4;
    return value;
}

void ContractFrame::call(u32 target, u32 return_pc, const char* caller) {
    tavun_uni_probe_note_callee(target, caller);
    call_guest(ctx, mem, target, return_pc - 4, return_pc);
}

void ContractFrame::poll(u32 pc) {
    if (ctx.cycles < ctx.deadline) return;
    ctx.pc = pc;
    orvex::sh4::deliver_irq(ctx, mem);
}

u32 ContractFrame::mask_interrupts() {
    const u32 sr = ctx.architectural_sr();
    write_sr(ctx, sr | kImask);
    return (sr & kImask) >> 4;
}

void ContractFrame::restore_interrupt_level(u32 level) {
    write_sr(ctx, (ctx.architectural_sr() & ~kImask) | ((level << 4) & kImask));
}

void ContractFrame::close(u32 return_instruction_pc) {
    ctx.pc = return_instruction_pc;
    tavun_uni_probe_note_entry(address_, name_);
    leave(ctx, mem, entry_pr_);
}

}  // namespace tavun
