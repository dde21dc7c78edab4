#pragma once

// Value-level versions of the actor context look-ups (the fighter context and actor of a
// descriptor's side and slot, the opponent's active context and actor, a team slot's character
// byte), the character-data getters, the accumulator add, the fighter task step, and two
// register-level bodies (team-slot health, external-parameter element). Guest RAM through the
// RAM view; guest calls through the bridge.

#include <cstdint>

#include "port/native/records.h"

extern "C" {

// The guest cycle count of the last fighter-actor look-up: 40 with a context, 38 without.
extern std::int32_t uni_8c0a3806_cycles;

std::uint32_t uni_8c0a377a(std::uint32_t descriptor);  // fighter context
std::uint32_t uni_8c0a3806(std::uint32_t descriptor);  // fighter actor, or 0
// PlayerRecord.parent_context[index] of the descriptor's side (guest 0x8c0d0c60).
std::uint32_t uni_8c0d0c60(std::uint32_t descriptor, std::uint32_t index);
std::uint32_t uni_descriptor_opponent_context(std::uint32_t descriptor);
std::uint32_t uni_8c0a3836(std::uint32_t descriptor);  // opponent actor, or 0
std::uint32_t uni_8c0a4a38(std::uint32_t descriptor);  // team slot character byte
std::uint32_t uni_8c0bca62(std::uint32_t selector);    // CharDataRecord address
void uni_8c0a5e94(std::uint32_t player, std::uint32_t amount);
std::uint32_t uni_8c0bc6d4();
std::uint32_t uni_8c0bc714();
std::uint32_t uni_8c0bc734();
std::uint32_t uni_8c0bcee8(std::uint32_t selector);  // external-parameter table
std::uint32_t uni_8c0bc748(std::uint32_t selector);  // action attribute table
std::uint32_t uni_8c0bcf20(std::uint32_t selector, std::uint32_t entry);
std::uint32_t uni_8c0bd2ba(std::uint32_t selector, std::uint32_t index);
std::uint32_t uni_8c0bd116(std::uint32_t descriptor, std::uint32_t selector, std::uint32_t variant,
                           std::uint32_t element, std::uint32_t part);
std::uint32_t uni_8c0bcfee(std::uint32_t selector, std::uint32_t row, std::uint32_t column);
// The fighter's per-frame task step and its tail call; guest callees through `bridge->invoke`.
std::uint32_t uni_8c075a2c(std::uint32_t task, const UniSec4Calls* bridge);
std::uint32_t uni_8c075952(std::uint32_t actor, const UniSec4Calls* bridge);

// Register level: r0 = the health of r4's team slot (20-byte frame, 30 cycles).
std::uint32_t uni_8c0a3a18(UniSec4Regs* regs);
// Register level: r0 = the element byte r6 of external-parameter entry 1 of selector r5, the
// low or high byte by bit 8 of the flags word r4; the look-up through `bridge->invoke_regs`.
std::uint32_t uni_8c0bcf8c(UniSec4Regs* regs, const UniSec4Calls* bridge);

}  // extern "C"
