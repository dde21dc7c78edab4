#pragma once

// The per-side one-time effects of a fight (flashes and the like): an active byte per side, a
// busy byte shared by all sides, and one 36-byte SideEffectRecord per side.

#include "gen/guest.h"

namespace orvex::gen::side_effect {

inline constexpr u32 kActive = 0x8c35bde4;   // side_effect_active: s8 per side, above 0 = running
inline constexpr u32 kBusy = 0x8c35bde8;     // one_time_effect_busy: u8
inline constexpr u32 kRecords = 0x8c35bdec;  // SideEffectRecord[4]
inline constexpr u32 kRecordSize = 36;
constexpr u32 record(u32 side) { return kRecords + kRecordSize * side; }

// SideEffectRecord.
inline constexpr u32 kState = 0x00;      // u8
inline constexpr u32 kValue = 0x04;      // f32
inline constexpr u32 kFlashType = 0x08;  // u8: colour of the full-screen flash, 0 to 2
inline constexpr u32 kWord10 = 0x10;     // u32: 271 after a defeat of the other side

static_assert(record(0) + kFlashType == 0x8c35bdf4);

}  // namespace orvex::gen::side_effect
