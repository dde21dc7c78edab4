#pragma once

// The SH-4's cache and address-translation registers and arrays as the cache, MMU and
// data-cache range routines reach them (CCR and MMUCR themselves are kernel::kCcr, kMmucr).

#include "runtime/memory.h"

namespace orvex::gen::cache_control {

inline constexpr u32 kCcrOra = 0x20;   // half of the operand cache used as RAM
inline constexpr u32 kCcrOix = 0x80;   // index mode
inline constexpr u32 kCcrOci = 0x8;
inline constexpr u32 kCcrIci = 0x800;

// Operand-cache address array: one word per 32-byte line, offsets 0 to 0x3fe0.
inline constexpr u32 kOcAddressArray = 0xf4000000;
inline constexpr u32 kOcArrayBytes = 0x4000;
inline constexpr u32 kOcTagMask = 0x1ffffc00;

// UTLB address and data arrays, entry i at + i * 256 (i = 0-63).
inline constexpr u32 kUtlbAddressArray = 0xf6000000;
inline constexpr u32 kUtlbDataArray = 0xf7000000;
inline constexpr u32 kUtlbEntries = 64;
inline constexpr u32 kUtlbValid = 0x100;
inline constexpr u32 kUtlbFlags = 0x13e;  // V, PR = 01, C, D, SH, SZ0
inline constexpr u32 kMmucrOn = 0x40005;  // AT, TI, URB = 1

}  // namespace orvex::gen::cache_control
