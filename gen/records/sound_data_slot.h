#pragma once

// `SoundDataSlot` (alias `SoundSlot`): the 112-byte record behind a sound handle of one kind
// ("MIDI", "SHOT", "PSTM"), in the slot area at `SoundRequestSystem` +0.

#include "runtime/memory.h"

namespace orvex::gen::sound::data_slot {

inline constexpr u32 kIndex = 0;    // u8, read signed: position within its kind's table
inline constexpr u32 kTarget = 4;   // i32[8]
inline constexpr u32 kValue = 36;   // i32[8], 1/256 units
inline constexpr u32 kStep = 68;    // i32[8]
inline constexpr u32 kKind = 100;
inline constexpr u32 kMode = 104;
inline constexpr u32 kInUse = 108;  // 1 = allocated
inline constexpr u32 kSlotSize = 112;
inline constexpr u32 kSlotCount = 90;

inline constexpr u32 kKindMidi = 0x4944494d;  // "MIDI"
inline constexpr u32 kKindShot = 0x544f4853;  // "SHOT"
inline constexpr u32 kKindStream = 0x4d545350;  // "PSTM"
inline constexpr u32 kKindGlobal = 0x4c424c47;  // "GLBL"
inline constexpr u32 kKindGdda = 0x41444447;    // "GDDA"

// Byte offsets of each kind's table in the slot area, and their counts.
inline constexpr u32 kMidiSlots = 224, kMidiCount = 8;
inline constexpr u32 kShotSlots = 1120, kShotCount = 64;
inline constexpr u32 kStreamSlots = 8288, kStreamCount = 16;

// The program image's default parameter block (eight words).
inline constexpr u32 kDefaultParameters = 0x8c118bb8;

}  // namespace orvex::gen::sound::data_slot
