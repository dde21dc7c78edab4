#pragma once

// ActorRecord fields that the small status routines write beside the status machinery's own
// (records/status_bits.h): the variant, the borrowed character's descriptors, the reduction
// fields and the health field.

#include "gen/records/actor.h"
#include "gen/records/fighter_control.h"
#include "gen/records/fighter_gauges.h"

namespace orvex::gen::status_routines {

inline constexpr u32 kCharData9c = actor::kWord9c;       // u32: CharDataRecord of the character
inline constexpr u32 kDescriptorE0 = 0xe0;               // u32: descriptor whose slot gives the character
inline constexpr u32 kDescriptorE4 = actor::kDescriptorE4;  // u32
inline constexpr u32 kWordE8 = 0xe8;                     // u16: 205 once a borrowed character timed out
inline constexpr u32 kCharId = actor::kCharId;           // u16
inline constexpr u32 kVariantF7 = actor::kScriptByteF7;  // u8: variant of the character's tables
inline constexpr u32 kHealthField = fighter_gauges::kHealthAccumulator;  // u16
inline constexpr u32 kReductionFields[3] = {0x1bc, 0x1c4, 0x1dc};        // i16 each
inline constexpr u32 kReductionStep = 50;

// action_flags_498 bits.
inline constexpr u32 kVariantSet498 = 0x40;             // set whenever a routine writes the variant
inline constexpr u32 kSlotRequested498 = fighter_control::kSlotRequested498;  // cleared by one end
inline constexpr u32 kBorrowedCharacter498 = 0x08000000;
inline constexpr u32 kReduction498 = 0x80000000;

// The descriptor's computer-control bit.
inline constexpr u32 kComputerControl = 0x200;
inline constexpr u32 kBorrowTimedOut = 205;

}  // namespace orvex::gen::status_routines
