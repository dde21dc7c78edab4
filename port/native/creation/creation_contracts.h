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
// The same as the translated counter computes it, without the stages; the logged form counts
// its calls in the a029 callee-composition report.
void call_a029_08d170(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_a029_08d170_logged(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
// Effect allocation (guest 0x8c0b16d4) with its callees called through the runtime; the logged
// form counts its calls in the a029 callee-composition report.
void call_effect_allocation(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_a029_0b16d4_logged(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
// Fighter context of descriptor r4 (guest 0x8c0a377a): 24 cycles.
void call_descriptor_fighter_context(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
// Parent context r5 (its low byte) of descriptor r4's side (guest 0x8c0d0c60): 21 cycles.
void call_indexed_parent_context(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
// Its fighter actor, or 0 (guest 0x8c0a3806): 40 cycles with a context, 38 without, the
// context look-up included (run natively, polling at its own entry).
void call_parent_actor_context(orvex::sh4::Ctx& ctx, orvex::Memory& mem);

}  // namespace tavun

extern "C" {
// Create effect (guest 0x8c0967f0) and create projectile (guest 0x8c096ab0).
void uni_creation_effect_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void uni_creation_projectile_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
// Effect and projectile action updates (guest 0x8c06eddc, 0x8c06eae4).
void uni_effect_action_update_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void uni_projectile_action_update_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void uni_creation_counter_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void uni_descriptor_fighter_context_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void uni_parent_actor_context_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void uni_indexed_parent_context_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
}
