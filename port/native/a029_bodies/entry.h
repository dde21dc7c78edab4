#pragma once

// The native entry of an a029 register body: the record from the context, the body run with the
// guest-call and poll operations and the memory table of the register bodies, the record back,
// and a non-local return when the body returned elsewhere than to its caller. Guest calls go
// through the runtime's indirect call, so the override table decides which version runs.

#include "port/native/bridges.h"

namespace tavun::a029_bodies {

using CallingBodyFn = u32 (*)(UniSec4Regs*, const UniSec4Calls*, const UniMemoryCalls*);
using LeafBodyFn = u32 (*)(UniSec4Regs*, const UniMemoryCalls*);
using FpuBodyFn = u32 (*)(UniExtraFpuRegs*, const UniExtraFpuCalls*, const UniMemoryCalls*);

// The memory table of an FPU-record body: `read` and `write` only, or every operation of the
// FPU bridge (the bodies that load through `read_fast` and store float pairs plainly).
enum class FpuLoads { read, read_fast };

// `entry_polls`: the entry polls for the body (bodies that never poll themselves).
void run_body(Ctx& ctx, Memory& mem, u32 address, CallingBodyFn body, bool entry_polls);
void run_leaf(Ctx& ctx, Memory& mem, u32 address, LeafBodyFn body);
// The body polls at its entry itself, through the calls table.
void run_fpu_body(Ctx& ctx, Memory& mem, FpuBodyFn body, FpuLoads loads);

template <u32 Address, CallingBodyFn Body, bool EntryPolls = false>
void call_body(Ctx& ctx, Memory& mem) {
    run_body(ctx, mem, Address, Body, EntryPolls);
}
template <u32 Address, FpuBodyFn Body>
void call_fpu_body(Ctx& ctx, Memory& mem) {
    run_fpu_body(ctx, mem, Body, FpuLoads::read_fast);
}
template <u32 Address, LeafBodyFn Body>
void call_leaf(Ctx& ctx, Memory& mem) {
    run_leaf(ctx, mem, Address, Body);
}

}  // namespace tavun::a029_bodies
