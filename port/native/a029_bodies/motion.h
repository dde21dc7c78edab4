#pragma once

// The motion step of the a029 step and its two-axis integrator as register-level bodies on the
// record with the FPU state, and their native entry.

#include "port/native/a029_bodies/entry.h"

extern "C" {
std::uint32_t uni_a029_0844fc_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls,
                                   const UniMemoryCalls* memory);
std::uint32_t uni_a029_084142_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls,
                                   const UniMemoryCalls* memory);
}

namespace tavun::a029_bodies {

template <u32 Address, FpuBodyFn Body>
void call_motion_body(Ctx& ctx, Memory& mem) {
    run_fpu_body(ctx, mem, Body, FpuLoads::read);
}

}  // namespace tavun::a029_bodies
