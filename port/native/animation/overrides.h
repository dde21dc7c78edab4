#pragma once

// The opt-in native entries of the animation extra-channel operations and the section-10
// record operations: each runs the register-level body in place of the translated function and
// leaves the guest as that function would. Nine extra-channel entries, each counted in its own
// report, and six observed-dispatch entries counted per row in one report.

#include "port/native/records.h"
#include "runtime/ctx.h"

namespace tavun {

using orvex::Memory;
using orvex::sh4::Ctx;

void call_extra_aux_noop_logged(Ctx& ctx, Memory& mem);
void call_extra_aux_reset_float1_logged(Ctx& ctx, Memory& mem);
void call_extra_scaled_pair_relative_logged(Ctx& ctx, Memory& mem);
void call_extra_raw_channel16_logged(Ctx& ctx, Memory& mem);
void call_extra_flag4_channel16_logged(Ctx& ctx, Memory& mem);
void call_extra_scaled_channel256_logged(Ctx& ctx, Memory& mem);
void call_extra_scaled_pair16_logged(Ctx& ctx, Memory& mem);
void call_extra_reset_channel_logged(Ctx& ctx, Memory& mem);
void call_extra_scaled_channel16_logged(Ctx& ctx, Memory& mem);

// The uncounted forms the logged ones wrap.
void call_extra_aux_reset_float1(Ctx& ctx, Memory& mem);
void call_extra_scaled_pair_relative(Ctx& ctx, Memory& mem);
// The 16.16 multiply (guest 0x8c0840fa): installed by no selection; the relative entry's guest
// call runs it when no override is installed for the multiply.
void call_extra_multiply_parts(Ctx& ctx, Memory& mem);

// What the integer entries do around their body, for a register-level body at `address`: the
// poll when due, the record from the context, a memory table with `read` and `write`, the
// record back, and a non-local return when the body left pr elsewhere. No counters.
using ExtraBody = orvex::u32 (*)(UniSec4Regs*, const UniSec4Calls*, const UniMemoryCalls*);
void run_extra_body(Ctx& ctx, Memory& mem, orvex::u32 address, ExtraBody body);

void call_observed_dispatch_0(Ctx& ctx, Memory& mem);  // 0x8c08394c
void call_observed_dispatch_1(Ctx& ctx, Memory& mem);  // 0x8c084e7c
void call_observed_dispatch_2(Ctx& ctx, Memory& mem);  // 0x8c084e96
void call_observed_dispatch_3(Ctx& ctx, Memory& mem);  // 0x8c084f4a
void call_observed_dispatch_4(Ctx& ctx, Memory& mem);  // 0x8c08506c
void call_observed_dispatch_5(Ctx& ctx, Memory& mem);  // 0x8c085234

}  // namespace tavun
