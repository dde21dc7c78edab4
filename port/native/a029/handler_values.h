#pragma once

// Value-level forms of the a029 dispatcher (guest 0x8c0c6338) and of the flash-pair handler
// (guest 0x8c0c3b34) with its per-effect set-up: guest RAM through the RAM view (stores with the
// routine's own address as pc), guest routines through the call table's `invoke` (target,
// argument count, r4, r5, r6; the result is r0). They make none of the guest's stack stores and
// add no cycles. A missing call table or `invoke` throws std::logic_error naming the address.

#include <cstdint>

#include "port/native/records.h"

extern "C" {

// `block`: the caller's three words {target task, operand 1 slot, operand 2 slot}. Answers the
// handler's task or 0.
std::uint32_t uni_a029_0c6338(std::uint32_t request, std::uint32_t block, const UniSec4Calls* calls);
// Answers the first effect's task, or 0.
std::uint32_t uni_a029_0c3b34(std::uint32_t index, std::uint32_t target_task, std::uint32_t operands,
                              const UniSec4Calls* calls);
// Sets up effect `part` (0 or 1) of the pair at (x, y); answers the creation offset it stores
// at the new actor's +0x04.
float uni_a029_resource_effect_setup(std::uint32_t actor, std::uint32_t target_actor,
                                     std::uint32_t index, std::uint32_t part, std::int16_t x,
                                     std::int16_t y, const UniSec4Calls* calls);

}  // extern "C"
