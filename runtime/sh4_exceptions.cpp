#include "runtime/sh4_exceptions.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "runtime/hooks.h"
#include "runtime/sh4_ops.h"

namespace orvex::sh4 {

namespace {

bool rte_fast_path_enabled() {
    static const bool on = std::getenv("ORVEX_DISABLE_RTE_RETURN_FASTPATH") == nullptr;
    return on;
}

}  // namespace

void deliver_irq(Ctx& ctx, Memory& mem) {
    if (Hooks* h = hooks()) {
        h->on_poll(ctx, mem);
        return;
    }
    ctx.deadline = kNoDeadline;
}

void trapa(Ctx& ctx, Memory& mem, u32 imm) {
    if (Hooks* h = hooks()) {
        h->on_trapa(ctx, mem, imm);
        return;
    }
    char pc[16];
    std::snprintf(pc, sizeof pc, "0x%08x", ctx.pc);
    throw std::runtime_error("TRAPA #" + std::to_string(imm) + " at " + pc +
                             " (no exception model in the bare harness)");
}

void rte_registers(Ctx& ctx) {
    write_sr(ctx, ctx.ssr);
    ctx.pc = ctx.spc;
}

bool rte(Ctx& ctx, Memory& mem) {
    if (Hooks* h = hooks()) {
        const bool in_frame = h->in_exception_frame();
        h->on_rte(ctx, mem);
        if (in_frame) return true;
    } else {
        rte_registers(ctx);
    }
    GuestCallFrame* head = guest_call_frame;
    if (rte_fast_path_enabled() && head && head->ctx == &ctx && ctx.pc == head->pr &&
        ctx.r[15] == head->r15 && ctx.gbr == head->gbr) {
        head->rte_returned = true;
        return true;
    }
    return false;
}

void unimplemented(Ctx& ctx, u32 opcode, u32 pc) {
    char text[96];
    std::snprintf(text, sizeof text, "unimplemented instruction 0x%04x at 0x%08x", opcode, pc);
    ctx.pc = pc;
    throw std::runtime_error(text);
}

}  // namespace orvex::sh4
