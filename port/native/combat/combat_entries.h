#pragma once

// The native entries of the damage pipeline, the normal-attack range test and the contact-pair
// recorder: CPU contracts that leave what their translated twins leave (frames and stack stores
// with their pcs, polls, calls, every register and the cycles), with the developer traces and
// captures of the damage entries.

#include "runtime/ctx.h"

namespace tavun {
void call_normal_attack_is_far(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_record_contact_pair(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_combat_scaled_parameter(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_combat_receiver_scale(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_combat_damage_bucket_scale(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_combat_compute_damage_effect(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
}  // namespace tavun
