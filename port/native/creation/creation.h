#pragma once

// Value-level versions of the object creation chain: script opcodes a002 (effect) and a003
// (projectile), the creation routines and their common body, the orientation step, the
// creation counter and its stages, the effect and projectile allocators with the projectile
// slot helpers, the owner initialisation, the placement beside the owner, and the per-frame
// ObjectTable registration. Guest RAM through the RAM view; guest routines through the bridge,
// or natively where the bridge's frame words name a frame (section-10 word: the section-10
// operation; look-up word: the action updates and the creation body).

#include <cstdint>

#include "port/native/records.h"

extern "C" {

std::uint32_t uni_script_a002(std::uint32_t operands, std::uint32_t actor, std::uint32_t ignored,
                              const UniSec4Calls* bridge);  // 5
std::uint32_t uni_script_a003(std::uint32_t operands, std::uint32_t actor, std::uint32_t ignored,
                              const UniSec4Calls* bridge);  // 6
std::uint32_t uni_script_creation(std::uint32_t operands, std::uint32_t actor,
                                  const UniSec4Calls* bridge, std::uint32_t count,
                                  std::uint32_t routine);

// Effect (six words) and projectile (seven words) creation argument blocks; 1 created, 0 not.
std::uint32_t uni_8c0967f0(const std::uint32_t* block, const UniSec4Calls* bridge);
std::uint32_t uni_8c096ab0(const std::uint32_t* block, const UniSec4Calls* bridge);
std::uint32_t uni_creation_body(const std::uint32_t* block, const UniSec4Calls* bridge,
                                std::uint32_t kind);  // 0 effect, 1 projectile
void uni_creation_orientation(std::uint32_t actor, std::uint32_t owner, std::uint32_t kind);

// The creation counter and its stages.
float uni_8c08d170(std::uint32_t descriptor, std::uint32_t kind_byte);
std::uint32_t uni_creation_offset_row(std::uint32_t descriptor, std::uint32_t kind);
std::uint32_t uni_creation_counter_take(std::uint32_t counter);
float uni_creation_offset_factor();
float uni_creation_offset_base(std::uint32_t row, std::uint32_t kind);
float uni_creation_offset_scale(std::uint32_t count, float factor);
float uni_creation_offset_combine(std::uint32_t subtract, float base, float step);

// Allocators: the effect's task or 0; a projectile's task B or 0.
std::uint32_t uni_8c0b16d4(const std::uint32_t* block, const UniSec4Calls* bridge);
std::uint32_t uni_8c0b13fc(const std::uint32_t* block, const UniSec4Calls* bridge);
std::uint32_t uni_projectile_slot_read(std::uint32_t side, std::uint32_t index);
std::uint32_t uni_8c0b114c(std::uint32_t descriptor);  // free projectile slots of the side
std::uint32_t uni_8c0b11a6(std::uint32_t descriptor);  // first free slot, or 0xffffffff

void uni_8c0b0ccc(std::uint32_t task, std::uint32_t owner, std::uint32_t class_bits,
                  const UniSec4Calls* bridge);
std::uint32_t uni_8c0b1370(std::uint32_t actor, std::uint32_t owner);
std::uint32_t uni_placement_orient_word(std::uint32_t offset, std::uint32_t flag);

std::uint32_t uni_8c08d738(std::uint32_t descriptor);  // 0 for exactly one class bit 8-24
std::uint32_t uni_8c08d898(std::uint32_t actor, const UniSec4Calls* bridge);

}  // extern "C"
