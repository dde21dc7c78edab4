#pragma once

// Static 20-byte `SoundRequest` blocks of the slot and part request builders and of the slot
// request routines, and the default ramp blocks they reset to.

#include "runtime/memory.h"

namespace orvex::gen::sound::request_blocks {

// Whole-slot builders.
inline constexpr u32 kRequest5 = 0x8c15b5c8;
inline constexpr u32 kRequest6 = 0x8c15b5a0;
inline constexpr u32 kRequest7 = 0x8c15b58c;
inline constexpr u32 kRequest8 = 0x8c15b5b4;
inline constexpr u32 kRequest24 = 0x8c15b618;
// Per-part builders.
inline constexpr u32 kRequest37 = 0x8c15b604;
inline constexpr u32 kRequest38 = 0x8c15b5dc;
inline constexpr u32 kRequest40 = 0x8c15b5f0;
// Slot request routines.
inline constexpr u32 kRequest1 = 0x8c14bea0;
inline constexpr u32 kRequest2 = 0x8c14beb4;
inline constexpr u32 kRequest14 = 0x8c14be8c;
inline constexpr u32 kRequest34 = 0x8c14bedc;
inline constexpr u32 kRequest46 = 0x8c14bec8;
// Stream part settings.
inline constexpr u32 kRequest41 = 0x8c15c238;
inline constexpr u32 kRequest43 = 0x8c15c224;
// Stream start.
inline constexpr u32 kRequest33 = 0x8c15be10;

// 32-byte default ramp blocks (program image).
inline constexpr u32 kSlotDefaults = 0x8c12215c;
inline constexpr u32 kPartDefaults = 0x8c12217c;

// Request 40's value limit (either sign).
inline constexpr s32 kRequest40Limit = 6399;

}  // namespace orvex::gen::sound::request_blocks
