#include "port/native/a029/handlers.h"

#include "port/native/bridges.h"
#include "port/native/ram_view.h"

namespace tavun {

namespace {

using FpuBody = u32 (*)(UniExtraFpuRegs*, const UniExtraFpuCalls*, const UniMemoryCalls*);

// The entry poll is the body's, through the call table, so it is made once, at the guest
// address, as the translated function makes it.
void run_handler(Ctx& ctx, Memory& mem, u32 address, FpuBody body) {
    const u32 entry_pr = ctx.pr;
    view::enter(mem);
    BridgeContext<UniExtraFpuRegs> bc{&ctx, &mem, fpu_record_from(ctx, 0)};
    const UniMemoryCalls memory = ExtraFpuBridge::table(bc);
    const UniExtraFpuCalls calls{&bc, register_body_poll_fpu, register_body_call_fpu};
    body(&bc.regs, &calls, &memory);
    hand_over(bc.regs, ctx);
    leave(ctx, mem, entry_pr);
}

}  // namespace

void call_a029_0c6338(Ctx& ctx, Memory& mem) {
    run_handler(ctx, mem, 0x8c0c6338, uni_a029_0c6338_regs);
}
void call_a029_0c3b34(Ctx& ctx, Memory& mem) {
    run_handler(ctx, mem, 0x8c0c3b34, uni_a029_0c3b34_regs);
}

}  // namespace tavun
