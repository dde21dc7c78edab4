#pragma once

// The opt-in native entries of the per-character a029 handlers and of the three routines a029
// code calls by address: each runs its register-level body in place of the translated
// function. The logged entries count their calls in the family reports of the catalogue.

#include "port/native/a029_bodies/entry.h"

namespace tavun {

// The handler template: the body on the FPU record with every operation of the FPU bridge. The
// body makes the entry poll at `Address` itself; a second poll of the entry would be one more
// than the translated handler makes.
template <u32 Address, a029_bodies::FpuBodyFn Body>
void call_a029_ec94_body(Ctx& ctx, Memory& mem) {
    a029_bodies::run_fpu_body(ctx, mem, Body, a029_bodies::FpuLoads::read_fast);
}

// The indirect entries (the entry polls; the bodies do not).
void call_a029_0939b0(Ctx& ctx, Memory& mem);
void call_a029_0bf808(Ctx& ctx, Memory& mem);
void call_a029_0b1788(Ctx& ctx, Memory& mem);

void call_a029_4ace_logged(Ctx& ctx, Memory& mem);
void call_a029_4c32_logged(Ctx& ctx, Memory& mem);
void call_a029_5588_logged(Ctx& ctx, Memory& mem);
void call_a029_56f4_logged(Ctx& ctx, Memory& mem);
void call_a029_5854_logged(Ctx& ctx, Memory& mem);
void call_a029_5b42_logged(Ctx& ctx, Memory& mem);
void call_a029_5c38_logged(Ctx& ctx, Memory& mem);
void call_a029_5238_logged(Ctx& ctx, Memory& mem);
void call_a029_53e0_logged(Ctx& ctx, Memory& mem);
void call_a029_4f9c_logged(Ctx& ctx, Memory& mem);
void call_a029_59e0_logged(Ctx& ctx, Memory& mem);
void call_a029_4d9c_logged(Ctx& ctx, Memory& mem);
void call_a029_939b0_logged(Ctx& ctx, Memory& mem);
void call_a029_bf808_logged(Ctx& ctx, Memory& mem);
void call_a029_0b1788_logged(Ctx& ctx, Memory& mem);

}  // namespace tavun
