#pragma once

// CPU contracts of the creation chain that TAVUN_C_CREATION_CHAIN installs: native entries that
// leave the context and memory exactly as the guest routine does (frame stores with their pcs,
// registers, cycles, return path) while shared value-level stages compute the values. Each
// `_cpu` entry writes its "tavun C override entered: " line the first time a call of it
// completes normally.

#include "runtime/ctx.h"

namespace tavun {

// Creation counter (guest 0x8c08d170): FR0 = the creation value of descriptor r4, kind byte r5.
void call_creation_counter(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
// Fighter context of descriptor r4 (guest 0x8c0a377a): 24 cycles.
void call_descriptor_fighter_context(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
// Its fighter actor, or 0 (guest 0x8c0a3806): 40 cycles with a context, 38 without, the
// context look-up included (run natively, polling at its own entry).
void call_parent_actor_context(orvex::sh4::Ctx& ctx, orvex::Memory& mem);

}  // namespace tavun

extern "C" {
void uni_creation_counter_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void uni_descriptor_fighter_context_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void uni_parent_actor_context_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
}
