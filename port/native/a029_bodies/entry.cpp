#include "port/native/a029_bodies/entry.h"

#include "port/native/ram_view.h"

namespace tavun::a029_bodies {

namespace {

template <class Run>
void with_record(Ctx& ctx, Memory& mem, u32 address, bool entry_polls, Run run) {
    const u32 entry_pr = ctx.pr;
    view::enter(mem);
    if (entry_polls) entry_poll(ctx, mem, address);
    BridgeContext<UniSec4Regs> bc{&ctx, &mem, record_from(ctx, ctx.pc)};
    UniMemoryCalls memory = ExtraBridge::table(bc);
    run(bc, memory);
    hand_over(bc.regs, ctx);
    leave(ctx, mem, entry_pr);
}

}  // namespace

void run_body(Ctx& ctx, Memory& mem, u32 address, CallingBodyFn body, bool entry_polls) {
    with_record(ctx, mem, address, entry_polls, [&](BridgeContext<UniSec4Regs>& bc, UniMemoryCalls& memory) {
        UniSec4Calls calls{};
        calls.user = &bc;
        calls.invoke_regs = register_body_call;
        calls.poll = register_body_poll;
        body(&bc.regs, &calls, &memory);
    });
}

void run_leaf(Ctx& ctx, Memory& mem, u32 address, LeafBodyFn body) {
    with_record(ctx, mem, address, true,
                [&](BridgeContext<UniSec4Regs>& bc, UniMemoryCalls& memory) { body(&bc.regs, &memory); });
}

void run_fpu_body(Ctx& ctx, Memory& mem, FpuBodyFn body, FpuLoads loads) {
    const u32 entry_pr = ctx.pr;
    view::enter(mem);
    BridgeContext<UniExtraFpuRegs> bc{&ctx, &mem, fpu_record_from(ctx, ctx.pc)};
    UniMemoryCalls memory = ExtraFpuBridge::table(bc);
    if (loads == FpuLoads::read) {
        memory.read_plain = nullptr;
        memory.read_fast = nullptr;
        memory.write_plain = nullptr;
    }
    UniExtraFpuCalls calls{&bc, register_body_poll_fpu, register_body_call_fpu};
    body(&bc.regs, &calls, &memory);
    hand_over(bc.regs, ctx);
    leave(ctx, mem, entry_pr);
}

}  // namespace tavun::a029_bodies
